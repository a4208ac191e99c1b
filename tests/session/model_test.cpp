// SPDX-License-Identifier: GPL-3.0-or-later
// The error log, the headless frontend and the settings-file primitives.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>

#include "hardware/recording_port.h"
#include "session/context.h"
#include "session/error_log.h"
#include "session/headless_frontend.h"
#include "session/program_end.h"
#include "session/scripted_frontend.h"
#include "session/settings_file.h"
#include "support/still_clock.h"

namespace vexor::session {
namespace {

struct Folder {
    Folder() {
        std::random_device random;
        path = std::filesystem::temp_directory_path() / ("vexor-model-test-" + std::to_string(random()));
        std::filesystem::create_directories(path);
    }
    ~Folder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::string read(const std::string& name) const {
        std::ifstream in(path / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::filesystem::path path;
};

std::unique_ptr<Context> MakeContext(const std::string& folder, Frontend& frontend) {
    return std::make_unique<Context>(folder, frontend, std::make_unique<hardware::RecordingPort>(),
                                     std::make_unique<test::StillClock>());
}

struct LogCase {
    ErrorLine line;
    const char* text;
    int status;
};

TEST(ErrorLog, WritesOneLineReplacingTheFileAndEndsWithTheLinesStatus) {
    const LogCase cases[] = {
        {ErrorLine::EraseError, "Erro de apagamento", 3},
        {ErrorLine::WriteDataError, "Erro gravando dados", 4},
        {ErrorLine::WriteFusesError, "Erro gravando fuses", 5},
        {ErrorLine::CompareDataError, "Erro de compara\xc3\xa7\xc3\xa3o de dados", 6},
        {ErrorLine::CompareIdError, "Erro comparando IDs", 7},
        {ErrorLine::CompareFusesError, "Erro comparando fuses", 8},
        {ErrorLine::FileNotFound, "Arquivo n\xc3\xa3o encontrado", 1},
    };
    Folder folder;
    ScriptedFrontend frontend;
    auto context = MakeContext(folder.path.string(), frontend);
    std::ofstream(folder.path / "vexor2.err") << "an older, much longer line from an earlier run\r\nand more\r\n";
    for (const LogCase& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            WriteErrorLog(*context, c.line);
            FAIL() << "WriteErrorLog returned";
        } catch (const ProgramEnd& end) {
            EXPECT_EQ(end.status(), c.status);
        }
        EXPECT_EQ(folder.read("vexor2.err"), std::string(c.text) + "\r\n");
    }
    EXPECT_TRUE(frontend.messages.empty());
}

TEST(HeadlessFrontend, TellsOkMessagesAndEndsTheRunOnAnythingThatNeedsAnAnswer) {
    std::ostringstream err;
    HeadlessFrontend frontend(err);
    EXPECT_EQ(frontend.message("Operation OK", "Vexor 2", Icon::Information, Buttons::Ok), Answer::Ok);
    EXPECT_EQ(err.str(), "Vexor 2: Operation OK\n");

    const auto endsWithStatus1 = [&](auto call) {
        err.str("");
        try {
            call();
            ADD_FAILURE() << "the run went on";
        } catch (const ProgramEnd& end) {
            EXPECT_EQ(end.status(), 1);
        }
        EXPECT_NE(err.str().find("no display"), std::string::npos);
    };
    endsWithStatus1([&] { frontend.message("Program anyway?", "Vexor 2 Alert", Icon::Question, Buttons::YesNo); });
    endsWithStatus1([&] { frontend.input("Enter the new VDD Max", "", ""); });
    endsWithStatus1([&] { frontend.openFile(FileDialog{}); });
    endsWithStatus1([&] { frontend.saveFile(FileDialog{}); });
}

TEST(SettingsFile, PortLineCarriesTheLastFourDigitsOfTheTypedAddress) {
    EXPECT_EQ(PortLine(PortKey::Lpt1, 0), "LPT10");
    EXPECT_EQ(PortLine(PortKey::Lpt1, 0x3BC), "LPT13BC");
    EXPECT_EQ(PortLine(PortKey::Lpt2, 0x378), "LPT2378");
    EXPECT_EQ(PortLine(PortKey::Custom, 0x12345), "LPT 2345");
    EXPECT_EQ(PortKeyFor(0x378), PortKey::Lpt1);
    EXPECT_EQ(PortKeyFor(0x278), PortKey::Lpt2);
    EXPECT_EQ(PortKeyFor(0x3BC), PortKey::Custom);
}

TEST(SettingsFile, HexValueReadsLeadingDigitsSkippingBlanks) {
    EXPECT_EQ(HexValue("3bc"), 0x3BCu);
    EXPECT_EQ(HexValue(" 3 BC"), 0x3BCu);
    EXPECT_EQ(HexValue("378h"), 0x378u);
    EXPECT_EQ(HexValue("xyz"), 0u);
    EXPECT_EQ(HexValue(""), 0u);
    EXPECT_EQ(HexValue("123456789ABC"), 0xFFFFFFFFu);
}

TEST(SettingsFile, FieldsAreReadOnePerLineAsCommaDelimitedText) {
    EXPECT_EQ(ReadSettingsFields("LPT1378\r\nPROT\r\n16F84\r\nC:\\Vexor2\r\n"),
              (std::vector<std::string>{"LPT1378", "PROT", "16F84", "C:\\Vexor2"}));
    EXPECT_EQ(ReadSettingsFields("  a , b\n\"c,d\" e\r\r\n"), (std::vector<std::string>{"a", "c,d", ""}));
    EXPECT_EQ(ReadSettingsFields("\"unterminated"), (std::vector<std::string>{"unterminated"}));
    EXPECT_TRUE(ReadSettingsFields("").empty());
}

TEST(SettingsFile, WritersFollowThePortLineRule) {
    Folder folder;
    ScriptedFrontend frontend;
    auto context = MakeContext(folder.path.string(), frontend);
    context->settings.CustomPort = 0x3BC;
    context->settings.LastFolder = "/home/ann";
    ASSERT_TRUE(context->lines.setPortBase(0x278));
    ASSERT_TRUE(WriteSettingsWithoutFolder(*context));
    EXPECT_EQ(folder.read("vexor2.ini"), "LPT23BC\r\nPROT\r\n16F84\r\n");
    ASSERT_TRUE(context->lines.setPortBase(0x3BC));
    context->window.mnuProd.checked = true;
    ASSERT_TRUE(WriteSettingsModeFromMenu(*context));
    EXPECT_EQ(folder.read("vexor2.ini"), "LPT 3BC\r\nPROD\r\n16F84\r\n/home/ann\r\n");
    EXPECT_TRUE(frontend.messages.empty());
}

} // namespace
} // namespace vexor::session
