// SPDX-License-Identifier: GPL-3.0-or-later
// Where a run keeps its settings and finds its shipped files: the build tree's copy, an
// installed copy (<prefix>/bin beside <prefix>/share/vexor), and --home.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "app/program_folder.h"
#include "app_fixture.h"

namespace vexor::app::test {
namespace {

namespace fs = std::filesystem;

// A prefix with bin/ and, when installed, share/vexor/device.ini.
struct Prefix {
    explicit Prefix(const TempFolder& folder, bool installed) : root(folder.file("usr")) {
        fs::create_directories(root / "bin");
        if (installed) {
            fs::create_directories(root / "share" / "vexor");
            std::ofstream(root / "share" / "vexor" / "device.ini") << "installed\n";
        }
    }
    std::string bin() const { return (root / "bin").string(); }
    std::string data() const { return (root / "share" / "vexor").string(); }
    fs::path root;
};

TEST(ProgramFolders, FollowTheWayTheCopyIsPlaced) {
    TempFolder folder;
    const std::string user = folder.file("user");
    const std::string config = folder.file("config");
    struct Case {
        const char* name;
        bool installed;
        std::optional<std::string> home;
        std::string executableFolder; // empty: the prefix's bin
        std::string configHome;
        std::string program;
        bool data;
    };
    const Case cases[] = {
        {"build tree", false, std::nullopt, "", config, "", false},
        {"folder that cannot be written", false, std::nullopt, folder.file("gone"), config, config + "/vexor", false},
        {"installed", true, std::nullopt, "", config, config + "/vexor", true},
        {"installed, no XDG_CONFIG_HOME", true, std::nullopt, "", "", user + "/.config/vexor", true},
        {"installed, relative XDG_CONFIG_HOME", true, std::nullopt, "", "cfg", user + "/.config/vexor", true},
        {"installed, --home", true, folder.file("home"), "", config, folder.file("home"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(folder.file("usr"));
        fs::remove_all(config);
        fs::remove_all(user);
        const Prefix prefix(folder, c.installed);
        FolderPlace place;
        place.home = c.home;
        place.executableFolder = c.executableFolder.empty() ? prefix.bin() : c.executableFolder;
        place.configHome = c.configHome;
        place.userHome = user;
        const ProgramFolders chosen = ChooseFolders(place);
        EXPECT_EQ(chosen.program, c.program.empty() ? prefix.bin() : c.program);
        EXPECT_EQ(chosen.data, c.data ? fs::path(prefix.data()).lexically_normal().string() : "");
        if (!c.home) {
            EXPECT_TRUE(fs::is_directory(chosen.program));
        }
    }
}

TEST(ProgramFolders, ShippedFileComesFromTheSettingsFolderOnlyWhenNewer) {
    TempFolder folder;
    const Prefix prefix(folder, true);
    const ProgramFolders installed{folder.path(), prefix.data()};
    const std::string own = folder.file("device.ini"); // TempFolder holds a catalogue
    const std::string shipped = prefix.data() + "/device.ini";

    fs::last_write_time(own, fs::last_write_time(shipped) - std::chrono::hours(1));
    EXPECT_EQ(ShippedFile(installed, "device.ini"), shipped);
    fs::last_write_time(own, fs::last_write_time(shipped) + std::chrono::hours(1));
    EXPECT_EQ(ShippedFile(installed, "device.ini"), own);
    // Only one of the two copies there: that one.
    EXPECT_EQ(ShippedFile(installed, "vexor2.hlp"), folder.file("vexor2.hlp"));
    std::ofstream(prefix.data() + "/ok.wav") << "RIFF";
    EXPECT_EQ(ShippedFile(installed, "ok.wav"), prefix.data() + "/ok.wav");
    // Not installed: the program folder's.
    EXPECT_EQ(ShippedFile({folder.path(), ""}, "device.ini"), own);
}

TEST(ProgramFolders, InstalledCopyReadsItsShippedCatalogueAndWritesItsSettingsApart) {
    TempFolder data;
    TempFolder settings;
    fs::remove(settings.file("device.ini"));
    session::ScriptedFrontend frontend;
    Platform platform;
    platform.programFolder = settings.path();
    platform.dataFolder = data.path();
    platform.portPaths = {settings.file("proc"), settings.file("dev")};
    platform.clock = std::make_unique<StepClock>();
    platform.openPort = [&frontend](std::uint32_t) {
        return hardware::PortChoice{std::make_unique<EventPort>(frontend), true, {}};
    };
    Application app({}, frontend, std::move(platform));
    app.Form_Load();
    app.Form_Activate();
    EXPECT_TRUE(frontend.messages.empty()) << frontend.messages.front().text;
    EXPECT_FALSE(app.window().MList3.items.empty());   // the device list came from the data folder
    EXPECT_NE(app.context().DeviceRecord.PinCount, 0); // the saved device was applied
    EXPECT_TRUE(settings.exists("vexor2.ini"));
    EXPECT_FALSE(data.exists("vexor2.ini"));
}

} // namespace
} // namespace vexor::app::test
