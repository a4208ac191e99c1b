// SPDX-License-Identifier: GPL-3.0-or-later
// The LVP bit of the key-entry parts, a chip that does not enter, and the supply of the LF
// parts. A configuration that clears LVP is asked about before anything is written (a quiet run
// ends unless --yes); written all the same, the part keeps LVP on and the verify says why. A
// part with LVP off, or a board whose MCLR floats, is told with those causes. A production level
// above an LF part's 3.6 V is refused before the part is powered.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/application.h"
#include "app/command_line.h"
#include "key_entry_support.h"
#include "operations/compare_command.h"
#include "operations/device_identity.h"
#include "operations/enhanced_compare.h"
#include "operations/enhanced_fuses.h"
#include "operations/program_command.h"
#include "operations/read_operation.h"
#include "operations/write_fuses_command.h"
#include "session/exit_status.h"
#include "session/headless_frontend.h"
#include "session/program_end.h"

namespace vexor::test {
namespace {

constexpr std::uint16_t LvpOff = 0x1FFF; // configuration word 2 with LVP cleared

// A 16F1827 with a small program whose configuration word 2 is config2.
struct Bench {
    explicit Bench(std::uint16_t config2, const sim::FaultSpec& faults = {}) : rig("16F1827", faults) {
        hex = Assemble(rig.folder, KeyEntrySource(rig.folder, "16f1827", 64, 3, 0x3FE4, config2, 0), "inhx32");
        rig.load(hex);
    }
    session::Context& c() { return *rig.context; }
    bool programWordsWritten() { return rig.chip().exportMemory().count(0) != 0; }
    bool lvpOnInChip() {
        const auto memory = rig.chip().exportMemory();
        const auto high = memory.find(0x10011); // 8008h, high byte
        return high == memory.end() || (high->second & 0x20) != 0;
    }
    PicRig rig;
    std::string hex;
};

TEST(KeyEntryLvp, ProgramAsksFirstAndNoWritesNothing) {
    Bench b(LvpOff);
    b.rig.frontend.answers = {session::Answer::No};
    operations::cmdWrite_Click(b.c());
    ASSERT_EQ(b.rig.frontend.messages.size(), 1u);
    EXPECT_EQ(b.rig.frontend.messages[0].text, operations::LvpQuestion("16F1827"));
    EXPECT_EQ(b.rig.frontend.messages[0].buttons, session::Buttons::YesNo);
    EXPECT_EQ(b.c().window.Statusbar.caption, operations::LvpCancelledStatus);
    EXPECT_FALSE(b.programWordsWritten());
    EXPECT_TRUE(b.rig.boardOff());
}

TEST(KeyEntryLvp, WrittenAllTheSameThePartKeepsLvpAndTheVerifySaysWhy) {
    for (const bool fusesOnly : {false, true}) {
        SCOPED_TRACE(fusesOnly ? "Write Fuses" : "Program");
        Bench b(LvpOff);
        b.rig.frontend.answers = {session::Answer::Yes};
        if (fusesOnly)
            operations::cmdWriteFuse_Click(b.c());
        else
            operations::cmdWrite_Click(b.c());
        const auto& shown = b.rig.frontend.messages;
        ASSERT_EQ(shown.size(), 2u);
        EXPECT_EQ(shown[1].cause, operations::LvpKeptMessage) << shown[1].text;
        EXPECT_EQ(b.c().window.Statusbar.caption, fusesOnly ? "Fuse error" : "Writing error");
        EXPECT_TRUE(b.lvpOnInChip());
        // The part still enters by its key.
        operations::Session s(b.c());
        EXPECT_EQ(operations::ReadDeviceIdentity(s).outcome, operations::IdentityOutcome::Match);
    }
}

TEST(KeyEntryLvp, ConfigurationThatKeepsLvpAsksNothing) {
    Bench b(0x3FFF);
    operations::cmdWrite_Click(b.c());
    EXPECT_TRUE(b.rig.frontend.messages.empty()) << b.rig.frontend.messages.front().text;
    EXPECT_EQ(b.c().window.Statusbar.caption, "Operation OK");
}

// A quiet run without a display, as a script starts it.
struct Quiet {
    int status = -1;
    std::string err;
};

Quiet RunQuiet(const TempFolder& home, std::vector<std::string> words) {
    std::filesystem::copy_file(CataloguePath(), home.file("device.ini"), std::filesystem::copy_options::skip_existing);
    words.insert(words.begin(), {"--home", home.path()});
    const auto parsed = app::ParseCommandLine(words);
    EXPECT_EQ(parsed.error, "");
    std::ostringstream err;
    session::HeadlessFrontend frontend(err);
    app::Platform platform;
    platform.err = &err;
    app::Application application(parsed.options, frontend, std::move(platform));
    Quiet quiet;
    try {
        application.Form_Load();
        application.Form_Activate();
    } catch (const session::ProgramEnd& end) {
        quiet.status = end.status();
    }
    quiet.err = err.str();
    return quiet;
}

TEST(KeyEntryLvp, QuietRunIsRefusedUnlessYesAndThenTellsWhyTheVerifyFails) {
    TempFolder home;
    const std::string hex = Assemble(home, KeyEntrySource(home, "16f1827", 64, 3, 0x3FE4, LvpOff, 0), "inhx32");
    const std::string chip = home.file("chip.hex");
    const std::vector<std::string> words{"--simulate=16F1827", "--chip-file", chip, "/Q",
                                         "/D:16F1827",         "/F:" + hex,   "/W"};
    const Quiet refused = RunQuiet(home, words);
    EXPECT_EQ(refused.status, session::ExitNoAnswer);
    EXPECT_NE(refused.err.find("turns LVP off"), std::string::npos) << refused.err;
    EXPECT_NE(refused.err.find("--yes answers"), std::string::npos) << refused.err;
    EXPECT_FALSE(std::filesystem::exists(chip) && ReadHex(chip).count(0) != 0) << "nothing programmed";

    auto yes = words;
    yes.push_back("--yes");
    const Quiet written = RunQuiet(home, yes);
    EXPECT_EQ(written.status, session::ErrorLineStatus(session::ErrorLine::CompareFusesError));
    EXPECT_NE(written.err.find(operations::LvpKeptMessage), std::string::npos) << written.err;
}

// A chip that does not enter by its key answers with all ones: the message names the causes.
TEST(KeyEntryLvp, AChipThatDoesNotEnterIsToldWithTheCausesOfTheKeyEntry) {
    for (const char* fault : {"lvp-off", "mclr-floating"}) {
        SCOPED_TRACE(fault);
        sim::FaultSpec faults;
        std::string error;
        ASSERT_TRUE(sim::parseFault(fault, faults, error)) << error;
        Bench b(0x3FFF, faults);
        b.rig.frontend.answers = {session::Answer::No};
        operations::cmdWrite_Click(b.c());
        ASSERT_FALSE(b.rig.frontend.messages.empty());
        const std::string& text = b.rig.frontend.messages.front().text;
        EXPECT_NE(text.find("LVP is on in its configuration"), std::string::npos) << text;
        EXPECT_NE(text.find("MCLR"), std::string::npos) << text;
        EXPECT_EQ(b.c().window.Statusbar.caption, "Operation cancelled");
        EXPECT_FALSE(b.programWordsWritten());
    }
    TempFolder home;
    const Quiet quiet = RunQuiet(
        home, {"--simulate=16F1827", "--sim-fault", "lvp-off", "/Q", "/D:16F1827", "--read", home.file("out.hex")});
    EXPECT_EQ(quiet.status, session::ErrorLineStatus(session::ErrorLine::NoChip));
    EXPECT_NE(quiet.err.find("LVP is on"), std::string::npos) << quiet.err;
}

// Production mode reads at VDD min and max: a maximum typed above an LF part's range is refused
// before the part is powered, and nothing above 3.6 V reaches it.
TEST(KeyEntrySupply, ALevelOutsideAnLfPartsRangeIsRefused) {
    PicRig rig("16LF1827");
    auto& c = *rig.context;
    SocketWatch watch(*rig.board);
    c.lines.setPort(watch);
    rig.production();
    c.VddMax = 5.0f;
    operations::cmdCompare_Click(c);
    EXPECT_TRUE(c.VerifyFailed);
    bool told = false;
    for (const auto& m : rig.frontend.messages)
        told = told || m.text == "Supply level 5.00 V is outside the 16LF1827's range of 2.10-3.60 V";
    EXPECT_TRUE(told);
    EXPECT_LE(watch.highestVdd, 3.6);
    EXPECT_GT(watch.highestVdd, 2.0) << "the other compares ran at VDD min";
    EXPECT_EQ(watch.vppWrites, 0);
    EXPECT_TRUE(rig.boardOff());
}

} // namespace
} // namespace vexor::test
