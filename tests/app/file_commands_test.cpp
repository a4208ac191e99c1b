// SPDX-License-Identifier: GPL-3.0-or-later
// The file commands of the main window on a context with a scripted frontend: Open, Save, the
// calibration files and HEX16 to 8, with real files from gpasm.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/device_selection.h"
#include "app/image_utility_commands.h"
#include "app/program_file_commands.h"
#include "app_fixture.h"
#include "hardware/recording_port.h"
#include "image/buffer_view_lines.h"
#include "session/buffer_views.h"
#include "session/context.h"
#include "session/program_end.h"
#include "session/program_file_load.h"
#include "session/scripted_frontend.h"
#include "session/settings_file.h"

namespace vexor::app::test {
namespace {

using session::Answer;
using session::Icon;
using session::ShownMessage;

// A scripted frontend that also notes what the progress bar and status text show each time the
// user interface is let run.
class WatchingFrontend : public session::ScriptedFrontend {
public:
    struct Seen {
        bool barVisible;
        int percent;
        bool statusVisible;
        std::string status;
    };
    void processEvents() override {
        ScriptedFrontend::processEvents();
        if (window)
            seen.push_back(
                {window->Barra.visible, window->Barra.percent, window->txtStatus.visible, window->txtStatus.caption});
    }
    const session::WindowModel* window = nullptr;
    std::vector<Seen> seen;
};

// A context in a temporary program folder with the shipped catalogue and one device applied.
struct FileRig {
    explicit FileRig(const std::string& device = "16F628A") {
        context = std::make_unique<session::Context>(
            folder.path(), frontend, std::make_unique<hardware::RecordingPort>(), std::make_unique<StepClock>());
        frontend.window = &context->window;
        select(device);
    }
    void select(const std::string& device) {
        context->window.panelDevice.caption = device;
        ApplyDevice(*context);
        frontend.messages.clear();
        frontend.seen.clear();
    }
    // Assembles examples/SOURCE with gpasm into the temporary folder; the file's path.
    std::string assemble(const std::string& source, const std::string& name) const {
        const std::string out = folder.file(name);
        const std::string command = "gpasm -q -a inhx8m -o '" + out + "' '" + std::string(VEXOR_SOURCE_DIR) +
                                    "/examples/" + source + "' >/dev/null 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        return out;
    }
    image::MemoryImage& image() { return context->MemoryImage; }
    session::WindowModel& window() { return context->window; }

    TempFolder folder;
    WatchingFrontend frontend;
    std::unique_ptr<session::Context> context;
};

// A program image that no load would produce by itself, to see what a command leaves alone.
void FillPattern(image::MemoryImage& image) {
    for (std::size_t i = 0; i < image.ProgramWords.size(); ++i)
        image.ProgramWords[i] = static_cast<std::int32_t>((i * 37 + 5) & 0x3FFF);
    for (std::size_t i = 0; i < image.DataBytes.size(); ++i) image.DataBytes[i] = static_cast<std::int16_t>(i & 0xFF);
    image.IdWords = {1, 2, 3, 4};
    image.ConfigWord = 0x3F21;
}

bool SameContents(const image::MemoryImage& a, const image::MemoryImage& b) {
    return a.ProgramWords == b.ProgramWords && a.DataBytes == b.DataBytes && a.IdWords == b.IdWords &&
           a.ConfigWord == b.ConfigWord && a.ImageFile == b.ImageFile && a.ImageFileTime == b.ImageFileTime;
}

TEST(OpenCommand, CancelledDialogChangesNothing) {
    FileRig rig;
    rig.context->settings.LastFolder = "/no/such/folder";
    FillPattern(rig.image());
    const auto before = std::make_unique<image::MemoryImage>(rig.image());
    const auto settingsBefore = rig.folder.read("vexor2.ini");
    rig.frontend.fileAnswers = {std::nullopt, std::string()};
    cmdOpen_Click(*rig.context);
    mnuOpen_Click(*rig.context);

    ASSERT_EQ(rig.frontend.dialogs.size(), 2u);
    EXPECT_EQ(rig.frontend.dialogs[0].filter, "Microchip HEX file|*.HEX|Paralax Object file|*.OBJ|Binary file|*.BIN");
    EXPECT_EQ(rig.frontend.dialogs[0].initialFolder, "/no/such/folder"); // the frontend opens the home folder
    EXPECT_TRUE(SameContents(rig.image(), *before));
    EXPECT_EQ(rig.context->settings.LastFolder, "/no/such/folder");
    EXPECT_EQ(rig.folder.read("vexor2.ini"), settingsBefore);
    EXPECT_TRUE(rig.frontend.messages.empty());
    EXPECT_FALSE(rig.window().Barra.visible);
}

// A 16F88X part shows its second configuration word (2008h) on the fuse panel after the first.
TEST(OpenCommand, BothConfigurationWordsOfA16F886FileAreShown) {
    FileRig rig("16F886");
    const std::string path = rig.assemble("blink_16f886.asm", "blink.hex");
    rig.frontend.fileAnswers = {path};
    mnuOpen_Click(*rig.context);
    EXPECT_TRUE(rig.frontend.messages.empty());
    EXPECT_EQ(rig.image().ConfigWord, 0x20C4);
    EXPECT_EQ(rig.image().ConfigWord2, 0x3EFF);
    EXPECT_EQ(rig.window().txtFuses.caption, " Fuse=20C4 2008h=3EFF");
    // A part with one configuration word shows that one alone.
    FileRig one("12F683");
    EXPECT_EQ(one.window().txtFuses.caption.find("2008h"), std::string::npos);
}

// "Write EE Data" follows the file loaded: ticked for a file with data-EEPROM content, as the
// command line decides, and cleared for one without.
TEST(OpenCommand, WriteEeDataFollowsTheLoadedFilesDataEeprom) {
    FileRig rig;
    const std::string withData = rig.assemble("button_16f628a.asm", "button.hex");
    const std::string program = rig.folder.file("program.hex");
    std::ofstream(program) << ":020000000528D1\n:00000001FF\n";
    rig.window().opEEdata.checked = true;
    rig.frontend.fileAnswers = {program, withData};
    mnuOpen_Click(*rig.context);
    EXPECT_EQ(rig.image().ProgramWords[0], 0x2805);
    EXPECT_FALSE(rig.window().opEEdata.checked);
    mnuOpen_Click(*rig.context);
    EXPECT_TRUE(rig.window().opEEdata.checked);
    EXPECT_TRUE(rig.window().opEEdata.visible);
}

TEST(OpenCommand, GpasmFileFillsTheImageLabelFolderAndSettings) {
    FileRig rig;
    const std::string path = rig.assemble("button_16f628a.asm", "button.hex");
    rig.frontend.fileAnswers = {path};
    mnuOpen_Click(*rig.context);

    EXPECT_TRUE(rig.frontend.messages.empty());
    auto& image = rig.image();
    EXPECT_EQ(image.ImageFile, path);
    EXPECT_FALSE(image.ImageFileTime.empty());
    EXPECT_EQ(rig.window().lblArq.caption, "button.hex");
    EXPECT_EQ(rig.context->settings.LastFolder, rig.folder.path());
    const auto fields = session::ReadSettingsFields(rig.folder.read("vexor2.ini").value_or(""));
    ASSERT_EQ(fields.size(), 4u);
    EXPECT_EQ(fields[2], "16F628A");
    EXPECT_EQ(fields[3], rig.folder.path());
    // What the assembler placed: the ID word 0x628A as four nibbles, data bytes 0..7 and FE FF.
    EXPECT_EQ(image.IdWords, (std::array<std::int32_t, 4>{6, 2, 8, 0xA}));
    EXPECT_EQ(image.DataBytes[7], 7);
    EXPECT_EQ(image.DataBytes[9], 0xFF);
    EXPECT_NE(image.ConfigWord, 0x3FFF);
    // The lists and the fuse panel show the loaded image.
    ASSERT_FALSE(rig.window().MList1.items.empty());
    EXPECT_NE(rig.window().MList1.items[0].find("0000:"), std::string::npos);
    EXPECT_EQ(rig.window().MList1.items[0].find("3FFF 3FFF 3FFF 3FFF 3FFF 3FFF 3FFF 3FFF"), std::string::npos);
    ASSERT_FALSE(rig.window().MList2.items.empty());
    EXPECT_EQ(rig.window().MList2.items[0], "00: 00 01 02 03 04 05 06 07 ");
    EXPECT_EQ(rig.window().txtID0.text, "6");
    EXPECT_NE(rig.window().txtFuses.caption.find(image::PaddedHex(static_cast<std::uint32_t>(image.ConfigWord), 4)),
              std::string::npos);
    // "reading..." with the bar at 0 while the file is read; both hidden afterwards.
    ASSERT_FALSE(rig.frontend.seen.empty());
    EXPECT_TRUE(rig.frontend.seen.front().barVisible);
    EXPECT_EQ(rig.frontend.seen.front().percent, 0);
    EXPECT_EQ(rig.frontend.seen.front().status, "reading...");
    EXPECT_FALSE(rig.window().Barra.visible);
    EXPECT_FALSE(rig.window().txtStatus.visible);
}

TEST(OpenCommand, MissingFileIsToldAndChangesNothing) {
    FileRig rig;
    FillPattern(rig.image());
    rig.image().ImageFile = rig.folder.file("earlier.hex");
    rig.window().lblArq.caption = "earlier.hex";
    rig.context->settings.LastFolder = rig.folder.path();
    const auto before = std::make_unique<image::MemoryImage>(rig.image());
    const auto settingsBefore = rig.folder.read("vexor2.ini");
    rig.frontend.fileAnswers = {"/gone/away.hex"};
    mnuOpen_Click(*rig.context);

    EXPECT_EQ(rig.frontend.messages, (std::vector<ShownMessage>{{"file not found", "Vexor 2", Icon::Exclamation}}));
    EXPECT_TRUE(SameContents(rig.image(), *before)); // nothing blanked either
    EXPECT_EQ(rig.window().lblArq.caption, "earlier.hex");
    EXPECT_EQ(rig.context->settings.LastFolder, rig.folder.path());
    EXPECT_EQ(rig.folder.read("vexor2.ini"), settingsBefore);
    EXPECT_FALSE(rig.window().Barra.visible);
    EXPECT_FALSE(rig.window().txtStatus.visible);
}

TEST(OpenCommand, MissingFileInQuietModeLogsAndEndsWithStatus1) {
    FileRig rig;
    rig.context->QuietMode = true;
    FillPattern(rig.image());
    const auto before = std::make_unique<image::MemoryImage>(rig.image());
    try {
        session::LoadProgramFile(*rig.context, rig.folder.file("missing.hex"));
        FAIL() << "the program goes on";
    } catch (const session::ProgramEnd& end) {
        EXPECT_EQ(end.status(), 1);
    }
    EXPECT_EQ(rig.folder.read("vexor2.err"), "Arquivo n\xc3\xa3o encontrado\r\n");
    EXPECT_TRUE(rig.frontend.messages.empty());
    EXPECT_TRUE(SameContents(rig.image(), *before));
}

// A file with a malformed record is told with its line and fault; the window keeps the buffer,
// its lists and its file label as they were. A quiet run ends with its own status.
TEST(OpenCommand, MalformedFileIsToldAndKeepsTheBuffer) {
    FileRig rig;
    rig.frontend.fileAnswers = {rig.assemble("button_16f628a.asm", "button.hex")};
    mnuOpen_Click(*rig.context);
    ASSERT_TRUE(rig.frontend.messages.empty());
    const auto before = std::make_unique<image::MemoryImage>(rig.image());
    const auto lines = rig.window().MList1.items;
    std::string text = rig.folder.read("button.hex").value_or("");
    text.insert(text.find('\n') + 1, ":0400000001280228A8\r\n"); // line 2: the checksum is A9h
    rig.folder.write("bad.hex", text);
    rig.frontend.fileAnswers = {rig.folder.file("bad.hex")};
    mnuOpen_Click(*rig.context);
    EXPECT_EQ(rig.frontend.messages,
              (std::vector<ShownMessage>{{"bad.hex was not loaded. Line 2: checksum A9h expected, A8h found",
                                          "Vexor 2 error", Icon::Exclamation}}));
    EXPECT_TRUE(SameContents(rig.image(), *before));
    EXPECT_EQ(rig.window().MList1.items, lines);
    EXPECT_EQ(rig.window().lblArq.caption, "button.hex");
    EXPECT_FALSE(rig.window().Barra.visible);
    EXPECT_FALSE(rig.window().txtStatus.visible);

    rig.context->QuietMode = true;
    try {
        session::LoadProgramFile(*rig.context, rig.folder.file("bad.hex"));
        FAIL() << "the program goes on";
    } catch (const session::ProgramEnd& end) {
        EXPECT_EQ(end.status(), 20);
    }
    EXPECT_EQ(rig.folder.read("vexor2.err"), "Arquivo HEX inv\xc3\xa1lido\r\n");
    EXPECT_TRUE(SameContents(rig.image(), *before));
}

TEST(OpenCommand, FileWithoutConfigurationAsksForTheFuses) {
    FileRig rig;
    rig.folder.write("plain.hex", ":0400000001280228A9\r\n:00000001FF\r\n");
    rig.frontend.fileAnswers = {rig.folder.file("plain.hex")};
    mnuOpen_Click(*rig.context);
    EXPECT_EQ(rig.frontend.messages,
              (std::vector<ShownMessage>{
                  {"This file has no configuration bits, please set the fuses", "Configuration missing"}}));
    EXPECT_EQ(rig.image().ConfigWord, 0x3FFF);
    EXPECT_EQ(rig.image().ProgramWords[1], 0x2802);
    EXPECT_EQ(rig.window().lblArq.caption, "plain.hex");

    // The same file as a calibration file: laid over the image, no question about the fuses.
    rig.frontend.messages.clear();
    rig.frontend.fileAnswers = {rig.folder.file("plain.hex")};
    rig.image().ProgramWords[5] = 0x1234;
    mnuLoadCal_Click(*rig.context);
    EXPECT_TRUE(rig.frontend.messages.empty());
    EXPECT_EQ(rig.image().ProgramWords[5], 0x1234);
}

TEST(OpenCommand, LargeFileMovesTheProgressBarForward) {
    FileRig rig("24LC515");
    for (std::size_t i = 0; i <= 0xFFFF; ++i) rig.image().ProgramWords[i] = static_cast<std::int32_t>(i & 0xFF);
    rig.frontend.fileAnswers = {rig.folder.file("big")};
    mnuSave_Click(*rig.context);
    ASSERT_TRUE(rig.folder.exists("big.HEX"));
    rig.frontend.seen.clear();
    rig.frontend.fileAnswers = {rig.folder.file("big.HEX")};
    mnuOpen_Click(*rig.context);
    int last = -1;
    for (const auto& s : rig.frontend.seen) {
        if (!s.barVisible) continue;
        EXPECT_GE(s.percent, last);
        last = s.percent;
    }
    EXPECT_GE(last, 90);
    EXPECT_EQ(rig.image().ProgramWords[0xFFFE], 0xFE);
}

struct RoundTrip {
    const char* Device;
    const char* Source;
};

// Save appends ".HEX", asks the ID question, and the saved file loads back to the same image:
// program words, ID words, configuration word and data EEPROM (the 16F628A's and the 12C508A's
// records included).
TEST(SaveCommand, SavedFileReloadsToTheSameImage) {
    for (const RoundTrip& row : {RoundTrip{"16F628A", "button_16f628a.asm"}, RoundTrip{"12C508A", "blink_12c508a.asm"},
                                 RoundTrip{"12F675", "blink_12f675.asm"}, RoundTrip{"16F84A", "count_16f84a.asm"}}) {
        SCOPED_TRACE(row.Device);
        FileRig rig(row.Device);
        rig.frontend.fileAnswers = {rig.assemble(row.Source, "prog.hex")};
        mnuOpen_Click(*rig.context);
        ASSERT_TRUE(rig.frontend.messages.empty());
        // The last program word is saved too (on the 12-bit and 8-pin parts it holds the
        // calibration word).
        rig.image().ProgramWords[rig.context->DeviceRecord.LastProgramAddress] = 0x0C5A;
        const auto loaded = std::make_unique<image::MemoryImage>(rig.image());

        rig.frontend.fileAnswers = {rig.folder.file("copy")};
        rig.frontend.answers = {Answer::Yes};
        cmdSave_Click(*rig.context);
        ASSERT_EQ(rig.frontend.dialogs.size(), 2u);
        EXPECT_EQ(rig.frontend.dialogs[1].filter, "Data file|*.HEX");
        EXPECT_EQ(rig.frontend.dialogs[1].initialFolder, rig.folder.path());
        EXPECT_EQ(rig.frontend.messages, (std::vector<ShownMessage>{{"Save ID and FUSES information?", "Vexor 2",
                                                                     Icon::Question, session::Buttons::YesNo}}));
        const std::string saved = rig.folder.file("copy.HEX");
        EXPECT_EQ(rig.image().ImageFile, saved);
        EXPECT_EQ(rig.image().ImageFileTime, loaded->ImageFileTime);
        EXPECT_EQ(rig.window().lblArq.caption, "copy.HEX");

        FileRig back(row.Device);
        back.frontend.fileAnswers = {saved};
        mnuOpen_Click(*back.context);
        EXPECT_TRUE(back.frontend.messages.empty());
        const std::uint32_t last = back.context->DeviceRecord.LastProgramAddress;
        for (std::uint32_t w = 0; w <= last; ++w)
            ASSERT_EQ(back.image().ProgramWords[w], loaded->ProgramWords[w]) << "word " << w;
        EXPECT_EQ(back.image().IdWords, loaded->IdWords);
        EXPECT_EQ(back.image().ConfigWord, loaded->ConfigWord);
        EXPECT_EQ(back.image().DataBytes, loaded->DataBytes);
    }
}

TEST(SaveCommand, NameEndingInHexIsKeptAndNoAnswerWritesNoIdRecords) {
    FileRig rig;
    rig.frontend.fileAnswers = {rig.folder.file("mine.hex")};
    rig.frontend.answers = {Answer::No};
    mnuSave_Click(*rig.context);
    const auto text = rig.folder.read("mine.hex");
    ASSERT_TRUE(text.has_value());
    EXPECT_FALSE(rig.folder.exists("mine.hex.HEX"));
    EXPECT_EQ(text->find(":02400E00"), std::string::npos);
    EXPECT_NE(text->find(":10420000"), std::string::npos); // the 16F628A's data EEPROM
}

TEST(SaveCommand, SerialEepromIsNotAskedAboutIds) {
    FileRig rig("24C16");
    rig.frontend.fileAnswers = {rig.folder.file("eeprom")};
    mnuSave_Click(*rig.context);
    EXPECT_TRUE(rig.frontend.messages.empty());
    const auto text = rig.folder.read("eeprom.HEX");
    ASSERT_TRUE(text.has_value());
    EXPECT_TRUE(text->ends_with(":00000001FF\r\n"));
    EXPECT_EQ(text->find(":024000"), std::string::npos);
    // A byte image of the whole part, its last byte included.
    EXPECT_TRUE(text->starts_with(":10000000FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF00\r\n"));
    EXPECT_NE(text->find(":1007F000FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF09\r\n"), std::string::npos);
    EXPECT_EQ(text->find(":100800"), std::string::npos);
}

TEST(SaveCommand, WideWordsAreToldOnTheStatusLine) {
    FileRig rig;
    rig.image().ProgramWords[3] = 0x12345;
    rig.frontend.fileAnswers = {rig.folder.file("wide")};
    rig.frontend.answers = {Answer::No};
    mnuSave_Click(*rig.context);
    EXPECT_EQ(rig.window().Statusbar.caption, "Saved; 1 word wider than 16 bits written as low 16 bits (first at 3h)");
}

TEST(SaveCommand, FileThatCannotBeWrittenIsToldAndChangesNothing) {
    FileRig rig;
    rig.image().ImageFile = "earlier.hex";
    rig.window().lblArq.caption = "earlier.hex";
    rig.frontend.fileAnswers = {rig.folder.file("no/such/folder/out")};
    rig.frontend.answers = {Answer::No};
    mnuSave_Click(*rig.context);
    ASSERT_EQ(rig.frontend.messages.size(), 2u);
    EXPECT_EQ(rig.frontend.messages[1].title, "Vexor 2 error");
    EXPECT_EQ(rig.frontend.messages[1].icon, Icon::Critical);
    EXPECT_EQ(rig.image().ImageFile, "earlier.hex");
    EXPECT_EQ(rig.window().lblArq.caption, "earlier.hex");
    EXPECT_NE(rig.context->settings.LastFolder, rig.folder.file("no/such/folder"));
}

TEST(CalibrationCommands, SaveAndLoadTouchOnlyTheCalibrationArea) {
    FileRig rig("14000");
    for (int i = 0; i < 64; ++i) rig.image().ProgramWords[static_cast<std::size_t>(4032 + i)] = 0x3401 + i;
    rig.frontend.fileAnswers = {rig.folder.file("chip.cal")};
    mnuSaveCal_Click(*rig.context);
    EXPECT_TRUE(rig.frontend.messages.empty());
    EXPECT_EQ(rig.frontend.dialogs[0].filter, "Calibration file|*.CAL");
    const auto text = rig.folder.read("chip.cal"); // the name as typed, nothing appended
    ASSERT_TRUE(text.has_value());
    EXPECT_TRUE(text->starts_with(":101F80000134023403340434"));
    EXPECT_EQ(rig.image().ImageFile, "");
    EXPECT_EQ(rig.context->settings.LastFolder, rig.folder.path());

    FillPattern(rig.image());
    const auto before = std::make_unique<image::MemoryImage>(rig.image());
    rig.frontend.fileAnswers = {rig.folder.file("chip.cal")};
    mnuLoadCal_Click(*rig.context);
    EXPECT_TRUE(rig.frontend.messages.empty());
    for (std::size_t i = 0; i < rig.image().ProgramWords.size(); ++i) {
        const bool calibration = i >= 4032 && i <= 4095;
        ASSERT_EQ(rig.image().ProgramWords[i],
                  calibration ? 0x3401 + static_cast<std::int32_t>(i - 4032) : before->ProgramWords[i])
            << i;
    }
    EXPECT_EQ(rig.image().DataBytes, before->DataBytes);
    EXPECT_EQ(rig.image().IdWords, before->IdWords);
    EXPECT_EQ(rig.image().ImageFile, before->ImageFile);

    // Cancelled dialogs change nothing.
    const auto loaded = std::make_unique<image::MemoryImage>(rig.image());
    rig.context->settings.LastFolder = "/elsewhere";
    mnuSaveCal_Click(*rig.context);
    mnuLoadCal_Click(*rig.context);
    EXPECT_TRUE(SameContents(rig.image(), *loaded));
    EXPECT_EQ(rig.context->settings.LastFolder, "/elsewhere");
    EXPECT_EQ(rig.frontend.dialogs.back().initialFolder, "/elsewhere");
}

TEST(Hex16To8Command, SplitsWordsIntoBytesAndRebuildsTheList) {
    FileRig rig("24C16");
    rig.image().ProgramWords[0] = 0x1234;
    rig.image().ProgramWords[1] = 0xABCD;
    session::ShowBufferSource(*rig.context, "dump.hex");
    cmdHex16to8_Click(*rig.context);
    EXPECT_EQ(rig.window().MList1.items.at(0).substr(0, 26), "0000: 0034 0012 00CD 00AB ");
    // The buffer no longer holds what its file holds.
    EXPECT_TRUE(rig.window().buffer.edited);
    EXPECT_EQ(rig.window().lblArq.caption, "dump.hex *");
    cmdHex16to8_Click(*rig.context);
    EXPECT_EQ(rig.window().MList1.items.at(0).substr(0, 26), "0000: 0034 0000 0012 0000 ");
}

} // namespace
} // namespace vexor::app::test
