// SPDX-License-Identifier: GPL-3.0-or-later
// Without a programmer port, and through a port that fails, no device command reports success:
// the whole application started on a machine with no parallel port (as most laptops are)
// refuses every device command at once with the reason and its fix, in quiet runs with status
// 16, and a port whose status reads fail is not taken as an answering chip.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "app/application.h"
#include "app/command_line.h"
#include "hardware/open_port.h"
#include "operations/read_operation.h"
#include "session/exit_status.h"
#include "session/program_end.h"
#include "session/scripted_frontend.h"
#include "support/pic_rig.h"
#include "support/step_clock.h"

namespace vexor::test {
namespace {

// A port that opens and takes writes but whose every status read fails.
class DeafPort : public hardware::Port {
public:
    bool open() override { return true; }
    bool close() override { return true; }
    bool write(std::uint16_t, std::uint8_t) override { return true; }
    bool read(std::uint16_t, std::uint8_t& value) override {
        value = 0x00; // what a failed read leaves: the line low, an EEPROM's acknowledge
        return false;
    }
};

struct PortRun {
    int status = -1;
    std::vector<std::string> messages;
    std::string statusLine;
    bool readResult = true;
    std::string record; // the production record's text
};

// Start-up and first activation with these words; with deaf, the port opens but cannot be read,
// otherwise no port exists at all. A run left open (no /Q) then gets the window's Read.
PortRun RunWithoutPort(const std::vector<std::string>& words, bool deaf = false) {
    TempFolder folder;
    std::filesystem::copy_file(CataloguePath(), folder.file("device.ini"));
    const auto parsed = app::ParseCommandLine(words);
    EXPECT_EQ(parsed.error, "");
    session::ScriptedFrontend frontend;
    std::ostringstream err;
    app::Platform platform;
    platform.programFolder = folder.path();
    platform.err = &err;
    platform.clock = std::make_unique<StepClock>();
    // A machine without parallel ports: nothing under the kernel's paths, no direct I/O.
    platform.portPaths.procRoot = folder.file("no-proc");
    platform.portPaths.devRoot = folder.file("no-dev");
    platform.openPort = [deaf, paths = platform.portPaths](std::uint32_t base) {
        if (deaf) return hardware::PortChoice{std::make_unique<DeafPort>(), true, {}};
        hardware::PortOptions options;
        options.paths = paths;
        options.allowDirectIo = false;
        return hardware::OpenPort(base, options);
    };
    app::Application application(parsed.options, frontend, std::move(platform));
    PortRun run;
    try {
        application.Form_Load();
        application.Form_Activate();
        frontend.messages.clear();
        run.readResult = operations::cmdRead_MouseUp(application.context(), 0);
    } catch (const session::ProgramEnd& end) {
        run.status = end.status();
    }
    for (const auto& m : frontend.messages) run.messages.push_back(m.text);
    run.statusLine = application.context().window.Statusbar.caption;
    run.record = ReadText(folder.file("vexor-record.csv"));
    const std::string log = ReadText(folder.file("vexor2.err"));
    if (run.status > 0) {
        EXPECT_EQ(log, run.status == session::ExitNoPort ? "Porta do programador indisponível\r\n" : log);
    }
    return run;
}

bool Says(const PortRun& run, const std::string& start) {
    for (const auto& m : run.messages)
        if (m.rfind(start, 0) == 0) return true;
    return false;
}

TEST(NoPort, EveryQuietDeviceCommandRefusesWithItsOwnStatus) {
    const std::vector<std::vector<std::string>> commands = {
        {"/D:24C16", "/W"},          {"/D:16F84A", "--read", "out.hex"}, {"/D:16F877A", "--erase"},
        {"/D:16F877A", "--blank"},   {"/D:16F84A", "--verify"},          {"/D:16F84A", "--fuses"},
        {"/D:18F452", "--read", "x"}};
    for (auto words : commands) {
        SCOPED_TRACE(words[1]);
        words.insert(words.begin(), "/Q");
        const PortRun run = RunWithoutPort(words);
        EXPECT_EQ(run.status, session::ExitNoPort);
        // The reason and what to do about it.
        ASSERT_FALSE(run.messages.empty());
        EXPECT_TRUE(Says(run, "No programmer port: no kernel parallel port at base address 378h")) << run.messages[0];
        EXPECT_NE(run.messages.back().find("load the parport_pc and ppdev kernel modules"), std::string::npos)
            << run.messages.back();
        // The record's line: the port, the log line and the status.
        EXPECT_NE(run.record.find(",378h,"), std::string::npos) << run.record;
        EXPECT_NE(run.record.find(",Porta do programador indisponível,,,16,"), std::string::npos) << run.record;
    }
}

// The window's Read: refused without a port; through a port that cannot be read, what it read
// is no data (and never "Read OK").
TEST(NoPort, TheWindowsReadSaysSoAndKeepsTheBuffer) {
    for (const bool deaf : {false, true}) {
        SCOPED_TRACE(deaf ? "deaf port" : "no port");
        const PortRun run = RunWithoutPort({"/D:16F84A"}, deaf);
        EXPECT_FALSE(run.readResult);
        EXPECT_EQ(run.statusLine, "No programmer port");
        ASSERT_FALSE(run.messages.empty());
        EXPECT_EQ(run.messages.back().rfind(deaf ? "No programmer port: the parallel port at 378h failed"
                                                 : "No programmer port: no kernel parallel port",
                                            0),
                  0u)
            << run.messages.back();
        if (!deaf) {
            EXPECT_EQ(run.messages.size(), 1u) << "refused at once";
        }
    }
}

// Status reads that fail read as no answer: an EEPROM write through such a port is no write.
TEST(NoPort, APortThatCannotBeReadIsNoAcknowledge) {
    const PortRun run = RunWithoutPort({"/Q", "/D:24C16", "--erase"}, true);
    EXPECT_EQ(run.status, session::ExitNoPort);
    EXPECT_TRUE(Says(run, "No programmer port: the parallel port at 378h failed 1 call during the operation"))
        << (run.messages.empty() ? "" : run.messages.back());
    for (const auto& m : run.messages) EXPECT_EQ(m.find("Erased"), std::string::npos) << m;
}

} // namespace
} // namespace vexor::test
