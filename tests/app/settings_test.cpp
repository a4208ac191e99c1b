// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file at start-up and through the port and mode commands.
#include <gtest/gtest.h>

#include "app_fixture.h"
#include "session/settings_file.h"

namespace vexor::app::test {
namespace {

constexpr const char* Ini = "vexor2.ini";

TEST(Settings, FirstStartCreatesTheDefaultsAndPrototypeModeRewritesThem) {
    TempFolder folder;
    AppRun run(folder);
    run.app->Form_Load();
    EXPECT_EQ(folder.read(Ini), "LPT10\r\nPROT\r\n16F84\r\n\r\n");
    EXPECT_EQ(run.context().lines.PortBase(), 0x378u);
    EXPECT_EQ(run.context().settings.DeviceName, "16F84");
    EXPECT_EQ(run.context().settings.LastFolder, "");
    EXPECT_TRUE(run.window().mnuLpt1.checked);
    EXPECT_FALSE(run.window().mnuLpt2.checked || run.window().mnuLpt.checked);
    EXPECT_TRUE(run.window().mnuProt.checked);
    EXPECT_FALSE(run.window().mnuProd.checked);
}

struct ReadCase {
    const char* name;
    std::string contents;
    std::uint32_t portBase;
    std::uint32_t customPort;
    bool production;
    std::string rewritten;
};

class SettingsRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(SettingsRead, IsReadAsSavedAndRepairedAtStart) {
    const ReadCase& c = GetParam();
    TempFolder folder;
    folder.write(Ini, c.contents);
    AppRun run(folder);
    run.app->Form_Load();
    EXPECT_EQ(run.context().lines.PortBase(), c.portBase);
    EXPECT_EQ(run.context().settings.CustomPort, c.customPort);
    EXPECT_EQ(run.window().mnuProd.checked, c.production);
    EXPECT_EQ(run.window().mnuProt.checked, !c.production);
    EXPECT_EQ(run.context().settings.OperatingMode, c.production ? "PROD" : "PROT");
    EXPECT_EQ(folder.read(Ini), c.rewritten);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsRead,
    ::testing::Values(ReadCase{"Complete", "LPT2378\r\nPROT\r\n16F628\r\n/home/ann/pic\r\n", 0x278, 0x378, false,
                               "LPT2378\r\nPROT\r\n16F628\r\n/home/ann/pic\r\n"},
                      ReadCase{"LowerCaseMode", "LPT1378\r\nprod\r\n16F84\r\nC:\\X\r\n", 0x378, 0x378, true,
                               "LPT1378\r\nPROD\r\n16F84\r\nC:\\X\r\n"},
                      ReadCase{"CommaInFolder", "LPT10\r\nPROT\r\n16F84\r\n/home/a,b\r\n", 0x378, 0, false,
                               "LPT10\r\nPROT\r\n16F84\r\n/home/a\r\n"},
                      ReadCase{"QuotedFieldKeepsItsComma", "LPT10\r\nPROT\r\n  \"16F84\"\r\n\"/x,y\"\r\n", 0x378, 0,
                               false, "LPT10\r\nPROT\r\n16F84\r\n/x,y\r\n"},
                      ReadCase{"ShortFile", "LPT2", 0x278, 0, true, "LPT20\r\nPROD\r\n16F84\r\nC:\\Vexor2\r\n"},
                      ReadCase{"ThreeLinesFromDeviceSelection", "LPT 3BC\nPROT\n12C508\n", 0x3BC, 0x3BC, false,
                               "LPT 3BC\r\nPROT\r\n12C508\r\nC:\\Vexor2\r\n"},
                      ReadCase{"EmptyDeviceLine", "LPT1\r\nPROT\r\n\r\nF\r\n", 0x378, 0, false,
                               "LPT10\r\nPROT\r\n16F84\r\nF\r\n"},
                      ReadCase{"UnknownKeyFallsBackToLpt1", "COM1\r\nPROT\r\n16F84\r\nF\r\n", 0x378, 0, false,
                               "LPT10\r\nPROT\r\n16F84\r\nF\r\n"},
                      ReadCase{"HighCustomAddressIsKept", "LPT D010\r\nPROT\r\n16F84\r\nF\r\n", 0xD010, 0xD010, false,
                               "LPT D010\r\nPROT\r\n16F84\r\nF\r\n"},
                      ReadCase{"CustomAddressPastTheIoSpace", "LPT 12345\r\nPROT\r\n16F84\r\nF\r\n", 0x378, 0x12345,
                               false, "LPT12345\r\nPROT\r\n16F84\r\nF\r\n"},
                      ReadCase{"EmptyFile", "", 0x378, 0, true, "LPT10\r\nPROD\r\n16F84\r\nC:\\Vexor2\r\n"},
                      ReadCase{"Damaged", std::string("\xff\x01L\0PT", 6) + "\r\n\x7f", 0x378, 0, true,
                               "LPT10\r\nPROD\r\n16F84\r\nC:\\Vexor2\r\n"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(Settings, ChangeAddressThenLpt1KeepsTheTypedAddressForTheNextStart) {
    TempFolder folder;
    {
        AppRun run(folder);
        run.app->Form_Load();
        run.frontend.inputs.push_back("3BC");
        run.app->mnuchangeadd_Click();
        EXPECT_EQ(run.frontend.prompts.back(), "Enter new porta address (hex format)");
        EXPECT_EQ(run.context().lines.PortBase(), 0x3BCu);
        EXPECT_EQ(run.context().settings.CustomPort, 0x3BCu);
        EXPECT_EQ(run.window().mnuLpt.caption, "LPT? on 3BCh");
        EXPECT_TRUE(run.window().mnuLpt.checked);
        EXPECT_FALSE(run.window().mnuLpt1.checked);
        EXPECT_EQ(folder.read(Ini), "LPT 3BC\r\nPROT\r\n16F84\r\n\r\n");
        EXPECT_EQ(run.bases.back(), 0x3BCu); // the port back-end follows the address

        run.app->mnuLpt1_Click();
        EXPECT_EQ(run.context().lines.PortBase(), 0x378u);
        EXPECT_TRUE(run.window().mnuLpt1.checked);
        EXPECT_FALSE(run.window().mnuLpt.checked);
        EXPECT_EQ(folder.read(Ini), "LPT13BC\r\nPROT\r\n16F84\r\n\r\n");
    }
    AppRun next(folder);
    next.app->Form_Load();
    EXPECT_EQ(next.context().settings.CustomPort, 0x3BCu);
    EXPECT_EQ(next.context().lines.PortBase(), 0x378u);
    EXPECT_TRUE(next.window().mnuLpt1.checked);
    EXPECT_EQ(next.window().mnuLpt.caption, "LPT? on 3BCh");
    EXPECT_TRUE(next.window().mnuLpt.enabled);
}

TEST(Settings, Address378ThenProductionWritesOnePortLine) {
    TempFolder folder;
    AppRun run(folder);
    run.app->Form_Load();
    run.frontend.inputs.push_back("378");
    run.app->mnuchangeadd_Click();
    run.app->mnuProd_Click();
    EXPECT_EQ(folder.read(Ini), "LPT1378\r\nPROD\r\n16F84\r\n\r\n");
}

TEST(Settings, Lpt2AndTheCustomItem) {
    TempFolder folder;
    AppRun run(folder);
    run.app->Form_Load();
    // No address typed in yet: the custom item cannot be chosen.
    EXPECT_FALSE(run.window().mnuLpt.enabled);
    run.app->mnuLpt_Click();
    EXPECT_EQ(run.context().lines.PortBase(), 0x378u);
    EXPECT_TRUE(run.window().mnuLpt1.checked);

    run.app->mnuLpt2_Click();
    EXPECT_EQ(run.context().lines.PortBase(), 0x278u);
    EXPECT_TRUE(run.window().mnuLpt2.checked);
    EXPECT_FALSE(run.window().mnuLpt1.checked);
    EXPECT_EQ(folder.read(Ini), "LPT20\r\nPROT\r\n16F84\r\n\r\n");
}

struct AddressCase {
    std::optional<std::string> typed;
    bool accepted;
    bool message;
    std::uint32_t address;
};

class ChangeAddress : public ::testing::TestWithParam<AddressCase> {};

TEST_P(ChangeAddress, AcceptsOnlyPortAddresses) {
    const AddressCase& c = GetParam();
    TempFolder folder;
    AppRun run(folder);
    run.app->Form_Load();
    std::filesystem::remove(folder.file(Ini));
    run.frontend.messages.clear();
    run.frontend.inputs.push_back(c.typed);
    run.app->mnuchangeadd_Click();
    EXPECT_EQ(folder.exists(Ini), c.accepted);
    EXPECT_EQ(run.frontend.messages.size(), c.message ? 1u : 0u);
    if (c.message) {
        EXPECT_EQ(run.frontend.messages[0].title, "Vexor 2 error");
        EXPECT_EQ(run.frontend.messages[0].icon, session::Icon::Critical);
    }
    EXPECT_EQ(run.context().lines.PortBase(), c.accepted ? c.address : 0x378u);
    EXPECT_EQ(run.context().settings.CustomPort, c.accepted ? c.address : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChangeAddress,
    ::testing::Values(AddressCase{std::nullopt, false, false, 0}, AddressCase{"", false, false, 0},
                      AddressCase{"   ", false, false, 0}, AddressCase{"xyz", false, true, 0},
                      AddressCase{"3BCx", false, true, 0}, AddressCase{"0", false, true, 0},
                      AddressCase{"000h", false, true, 0}, AddressCase{"10000", false, true, 0},
                      AddressCase{"h", false, true, 0}, AddressCase{"0x378", false, true, 0},
                      AddressCase{" 3bc ", true, false, 0x3BC}, AddressCase{"2F8h", true, false, 0x2F8},
                      AddressCase{"00378", true, false, 0x378}, AddressCase{"8000", true, false, 0x8000},
                      AddressCase{"d010H", true, false, 0xD010}, AddressCase{"0000E000", true, false, 0xE000},
                      AddressCase{"FFFF", true, false, 0xFFFF}));

// A fake kernel tree in the program folder: parport0 on a PCI Express card at D010h, parport1
// on the board at 378h.
void KernelPorts(const TempFolder& folder) {
    std::filesystem::create_directories(folder.file("proc/parport0"));
    std::filesystem::create_directories(folder.file("proc/parport1"));
    folder.write("proc/parport0/base-addr", "53264\t53272\n");
    folder.write("proc/parport0/modes", "PCSPP,TRISTATE,EPP\n");
    folder.write("proc/parport1/base-addr", "888\t1912\n");
}

TEST(Settings, KernelPortsAreListedAndChosenLikeTypedAddresses) {
    TempFolder folder;
    KernelPorts(folder);
    {
        AppRun run(folder);
        run.app->Form_Load();
        const auto& items = run.window().mnuParport;
        ASSERT_EQ(items.size(), 2u);
        EXPECT_EQ(items[0].caption, "parport0 on D010h (PCSPP,TRISTATE,EPP)");
        EXPECT_EQ(items[1].caption, "parport1 on 378h");
        EXPECT_FALSE(items[0].checked);
        EXPECT_TRUE(items[1].checked); // LPT1, the first start's port, is parport1

        run.app->mnuParport_Click(0);
        EXPECT_EQ(run.context().lines.PortBase(), 0xD010u);
        EXPECT_EQ(run.bases.back(), 0xD010u);
        EXPECT_TRUE(run.window().mnuLpt.checked);
        EXPECT_FALSE(run.window().mnuLpt1.checked);
        EXPECT_EQ(run.window().mnuLpt.caption, "LPT? on D010h");
        EXPECT_TRUE(items[0].checked);
        EXPECT_FALSE(items[1].checked);
        EXPECT_EQ(folder.read(Ini), "LPT D010\r\nPROT\r\n16F84\r\n\r\n");

        run.app->mnuParport_Click(1); // at 378h: LPT1, the typed-in address kept
        EXPECT_EQ(run.context().lines.PortBase(), 0x378u);
        EXPECT_TRUE(run.window().mnuLpt1.checked);
        EXPECT_FALSE(run.window().mnuLpt.checked);
        EXPECT_EQ(folder.read(Ini), "LPT1D010\r\nPROT\r\n16F84\r\n\r\n");
        run.app->mnuParport_Click(0);
    }
    AppRun next(folder);
    next.app->Form_Load();
    EXPECT_EQ(next.context().lines.PortBase(), 0xD010u);
    EXPECT_EQ(next.bases.back(), 0xD010u);
    EXPECT_TRUE(next.window().mnuParport[0].checked);
}

TEST(Settings, UnwritableFolderIsToldOnceAndStartUpGoesOn) {
    TempFolder folder;
    // A program folder inside a file cannot hold the settings file.
    folder.write("plain", "x");
    Platform platform;
    session::ScriptedFrontend frontend;
    platform.programFolder = folder.file("plain");
    platform.clock = std::make_unique<StepClock>();
    platform.openPort = [&frontend](std::uint32_t) {
        return hardware::PortChoice{std::make_unique<EventPort>(frontend), true, {}};
    };
    Application app({}, frontend, std::move(platform));
    app.Form_Load();
    app.Form_Activate();
    app.mnuProd_Click();
    // The folder holds no catalogue either: that is told next, at the device start.
    ASSERT_EQ(frontend.messages.size(), 2u);
    EXPECT_NE(frontend.messages[0].text.find(folder.file("plain") + "/vexor2.ini"), std::string::npos);
    EXPECT_EQ(frontend.messages[0].title, "Vexor 2 error");
    EXPECT_NE(frontend.messages[1].text.find("device.ini"), std::string::npos);
    EXPECT_TRUE(app.window().mnuProd.checked);
}

} // namespace
} // namespace vexor::app::test
