// SPDX-License-Identifier: GPL-3.0-or-later
// Serialization in the Program command against the simulated board: the number taken from the
// serial file and the file moved on before the part is written, the return-literal words of
// every family, the numbers and files the command refuses before touching the device, and a
// part that fails after its number was written keeping it.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "files/file_lock.h"
#include "operations/insert_serial.h"
#include "operations/program_command.h"
#include "session/exit_status.h"
#include "session/program_end.h"
#include "session/serial_file.h"
#include "sim/fault_spec.h"
#include "sim/make_chip.h"
#include "support/pic_rig.h"

namespace vexor::test {
namespace {

using namespace std::chrono_literals;

// A few words of code, and serialization switched on with values for the program file
// board.HEX in the rig's folder.
void Serialized(PicRig& rig, session::Serialization values) {
    auto& c = *rig.context;
    for (std::size_t a = 0; a < 8; ++a) c.MemoryImage.ProgramWords[a] = static_cast<std::int32_t>(0x2800 + a);
    c.MemoryImage.ConfigWord = 0x3FF1;
    c.MemoryImage.ImageFile = rig.folder.file("board.HEX");
    c.window.mnuSQTP.checked = true;
    c.sqtp = values;
}

// The word the chip holds at a word address (chip-file layout, every family; a word the chip
// file leaves out is blank).
std::uint32_t Cell(PicRig& rig, std::uint32_t address) {
    const auto memory = rig.chip().exportMemory();
    if (!memory.count(2 * address))
        return static_cast<std::uint32_t>(image::SelectionBlankWord(rig.context->DeviceRecord));
    return memory.at(2 * address) | memory.at(2 * address + 1) << 8;
}

// Runs the Program command; the status it ended the program with (quiet mode), or nullopt.
std::optional<int> Program(session::Context& c) {
    try {
        operations::cmdWrite_Click(c);
    } catch (const session::ProgramEnd& end) {
        return end.status();
    }
    return std::nullopt;
}

TEST(Serialization, EachSuccessAdvancesTheNumberIntoTheFileAndTheNextImage) {
    PicRig rig("16F84A");
    auto& c = *rig.context;
    Serialized(rig, {1000, 1008, 2, 1, 0}); // 1000 = 03E8h

    operations::cmdWrite_Click(c);

    EXPECT_EQ(c.window.Statusbar.caption, "Operation OK");
    EXPECT_TRUE(rig.frontend.messages.empty());
    EXPECT_EQ(Cell(rig, 1008), 0x34E8u) << "least significant byte first";
    EXPECT_EQ(Cell(rig, 1009), 0x3403u);
    EXPECT_EQ(c.GivenSerialNumber, 1000);
    EXPECT_EQ(ReadText(rig.folder.file("board.SQT")), " 1001 \r\n 1008 \r\n 2 \r\n 1 \r\n");
    EXPECT_EQ(c.window.ledSQTP.caption, "1001");
    EXPECT_EQ(c.MemoryImage.ProgramWords[1008], 0x34E9) << "the next device's number is in the image";
    EXPECT_EQ(c.window.MList1.items[126].substr(0, 20), "03F0: 34E9 3403 3FFF") << "the list shows it";
}

// The number is spent before the part is touched: while the first word is written the file
// already holds the next number and no lock is held, so another station can take it.
TEST(Serialization, TheFileMovesOnAndIsFreeBeforeTheFirstWordIsWritten) {
    PicRig rig("16F84A");
    auto& c = *rig.context;
    Serialized(rig, {1000, 1008, 2, 1, 0});
    const std::string file = rig.folder.file("board.SQT");
    ASSERT_EQ(session::WriteSerialFile(file, {1000, 1008, 2, 1}), "");
    std::string whileWriting;
    bool lockFree = false;
    rig.frontend.onEvents = [&] {
        if (!whileWriting.empty() || c.window.txtStatus.caption != "Writing data...") return;
        whileWriting = ReadText(file);
        lockFree = files::FileLock::Take(file, 0ms).locked();
    };
    operations::cmdWrite_Click(c);
    ASSERT_EQ(c.window.Statusbar.caption, "Operation OK");
    EXPECT_EQ(whileWriting, " 1001 \r\n 1008 \r\n 2 \r\n 1 \r\n");
    EXPECT_TRUE(lockFree);
}

// A second click while the first run lays its number in (the window catches up there) finds the
// commands disabled: the part is programmed once and the number advances once.
TEST(Serialization, ASecondClickDuringTheNumbersInsertionDoesNothing) {
    PicRig rig("16F84A");
    auto& c = *rig.context;
    Serialized(rig, {1000, 1008, 2, 1, 0});
    bool enabledInside = false;
    rig.frontend.onEvents = [&] {
        enabledInside = enabledInside || !c.window.operationRunning;
        operations::cmdWrite_Click(c);
    };

    operations::cmdWrite_Click(c);

    EXPECT_FALSE(enabledInside);
    EXPECT_EQ(c.window.Statusbar.caption, "Operation OK");
    EXPECT_EQ(rig.afterOperations, 1);
    EXPECT_EQ(c.sqtp.SerialNumber, 1001);
    EXPECT_EQ(Cell(rig, 1008), 0x34E8u);
}

// The return-literal of each family; a family whose memory cannot hold the number is refused,
// never skipped.
TEST(Serialization, EveryFamilyThatCanHoldTheNumberGetsItsReturnLiterals) {
    struct FamilyCase {
        std::int16_t core;
        std::int32_t low, high; // words at 0x3FE and 0x3FF afterwards (0x1111: refused, unchanged)
    };
    const FamilyCase cases[] = {
        {catalogue::CoreOtp12, 0x834, 0x812},       {catalogue::CoreBaseline, 0x834, 0x812},
        {catalogue::CoreFlash1, 0x3434, 0x3412},    {catalogue::CoreOtp14a, 0x3434, 0x3412},
        {catalogue::CoreOtp14b, 0x3434, 0x3412},    {catalogue::CoreFlash6, 0x3434, 0x3412},
        {catalogue::CoreFlash8, 0x3434, 0x3412},    {catalogue::CoreFlash9, 0x3434, 0x3412},
        {catalogue::CoreFlash87xA, 0x3434, 0x3412}, {catalogue::CoreFlashMid, 0x3434, 0x3412},
        {catalogue::CorePic18, 0x0C34, 0x0C12},     {catalogue::CoreEeprom, 0x1111, 0x1111},
    };
    for (const auto& f : cases) {
        PicRig rig("16F84A");
        auto& c = *rig.context;
        c.DeviceRecord.CoreType = f.core;
        c.MemoryImage.ProgramWords[0x3FE] = c.MemoryImage.ProgramWords[0x3FF] = 0x1111;
        c.sqtp = {0x1234, 0x3FE, 2, 1, 0};
        EXPECT_EQ(operations::SerialRefusal(c).has_value(), f.low == 0x1111) << f.core;
        operations::InsertSerial(c);
        EXPECT_EQ(c.MemoryImage.ProgramWords[0x3FE], f.low) << f.core;
        EXPECT_EQ(c.MemoryImage.ProgramWords[0x3FF], f.high) << f.core;
        EXPECT_EQ(c.MemoryImage.ProgramWords[0x400], 0x3FFF) << "nothing past the table";
    }
}

TEST(Serialization, SizeOrIncrementZeroInsertsNothingAndNeverAdvances) {
    for (const auto& [size, increment] : {std::pair<std::int16_t, std::int16_t>{0, 1}, {2, 0}}) {
        PicRig rig("16F84A");
        auto& c = *rig.context;
        Serialized(rig, {1000, 1008, size, increment, 0});
        operations::cmdWrite_Click(c);
        EXPECT_EQ(c.window.Statusbar.caption, "Operation OK");
        EXPECT_EQ(Cell(rig, 1008), 0x3FFFu);
        EXPECT_EQ(c.sqtp.SerialNumber, 1000);
        EXPECT_FALSE(c.GivenSerialNumber);
        EXPECT_FALSE(std::filesystem::exists(rig.folder.file("board.SQT")));
    }
}

TEST(Serialization, ANumberItCannotGiveStopsTheCommandBeforeTheDevice) {
    struct RefusalCase {
        const char* name;
        session::Serialization values;
        const char* device = "16F84A";
        bool programFile = true;
    };
    const RefusalCase cases[] = {
        {"too large for one byte: 256 would read as 0", {256, 1008, 1, 1, 0}},
        {"beyond 32 bits", {2147483648.0, 1008, 4, 1, 0}},
        {"below 0", {-1, 1008, 2, -1, 0}},
        {"table past the last address", {5, 1023, 2, 1, 0}},
        {"table past the last address in random mode", {5, 1023, 2, 1, 1}},
        {"table over the calibration word", {5, 1022, 2, 1, 0}, "12F675"},
        {"a serial EEPROM holds no return-literal table", {5, 16, 2, 1, 0}, "24C16"},
        {"no program file to keep the number in", {5, 1008, 2, 1, 0}, "16F84A", false},
    };
    for (const auto& r : cases) {
        for (const bool quiet : {false, true}) {
            PicRig rig(r.device);
            auto& c = *rig.context;
            Serialized(rig, r.values);
            if (!r.programFile) c.MemoryImage.ImageFile.clear();
            c.QuietMode = quiet;
            const auto before = rig.clock->nowNs();
            const auto status = Program(c);
            if (quiet) {
                EXPECT_EQ(status, session::ExitSerialFileError) << r.name;
                EXPECT_EQ(ReadText(c.file(session::ErrorLogFileName)), "Arquivo de série inválido\r\n") << r.name;
            } else {
                EXPECT_FALSE(status) << r.name;
            }
            EXPECT_EQ(rig.frontend.messages.size(), 1u) << r.name;
            EXPECT_EQ(rig.clock->nowNs(), before) << r.name << ": no port access";
            EXPECT_NE(c.window.Statusbar.caption, "Operation OK") << r.name;
            EXPECT_EQ(c.MemoryImage.ProgramWords[1008],
                      c.DeviceRecord.CoreType == catalogue::CoreEeprom ? 0xFF : 0x3FFF)
                << r.name;
            EXPECT_FALSE(std::filesystem::exists(rig.folder.file("board.SQT"))) << r.name << ": no file written";
        }
    }
}

// A serial file that cannot be moved on stops the command before the part is touched: the
// number is not spent, the file is as it was, and the next attempt meets the same.
TEST(Serialization, AReadOnlySerialFileStopsTheCommandBeforeTheDevice) {
    for (const bool quiet : {false, true}) {
        PicRig rig("16F84A");
        auto& c = *rig.context;
        Serialized(rig, {7, 1008, 1, 1, 0});
        const std::string file = rig.folder.file("board.SQT");
        ASSERT_EQ(session::WriteSerialFile(file, {7, 1008, 1, 1}), "");
        std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
        c.QuietMode = quiet;
        for (int attempt = 0; attempt < 2; ++attempt) {
            const auto before = rig.clock->nowNs();
            const auto status = Program(c);
            EXPECT_EQ(rig.clock->nowNs(), before) << "no port access";
            if (quiet) {
                EXPECT_EQ(status, session::ExitFileWriteError);
                EXPECT_EQ(ReadText(c.file(session::ErrorLogFileName)), "Erro gravando arquivo de série\r\n");
            } else {
                EXPECT_EQ(c.window.Statusbar.caption, "Serial file error");
            }
            EXPECT_EQ(ReadText(file), " 7 \r\n 1008 \r\n 1 \r\n 1 \r\n");
            EXPECT_EQ(c.sqtp.SerialNumber, 7) << "no number spent";
            EXPECT_FALSE(c.GivenSerialNumber);
        }
        EXPECT_EQ(Cell(rig, 1008), 0x3FFFu);
        ASSERT_EQ(rig.frontend.messages.size(), 2u);
        EXPECT_NE(rig.frontend.messages[0].text.find("could not be advanced"), std::string::npos);
        EXPECT_TRUE(rig.boardOff());
    }
}

// A part that fails after its number was written keeps it: the file has moved past it, and the
// next good part gets the next number. Gaps are allowed; doubles never.
TEST(Serialization, APartThatFailsKeepsItsNumberAndTheNextPartGetsTheNext) {
    sim::FaultSpec faults;
    std::string error;
    ASSERT_TRUE(sim::parseFault("hard-word:0x3F1", faults, error)) << error;
    PicRig rig("16F84A", faults);
    auto& c = *rig.context;
    Serialized(rig, {1000, 1008, 2, 1, 0});
    c.MemoryImage.ProgramWords[0x3F1] = 0x1234;

    operations::cmdWrite_Click(c);
    EXPECT_EQ(c.window.Statusbar.caption, "Writing error");
    EXPECT_EQ(c.GivenSerialNumber, 1000) << "spent on the reject";
    EXPECT_EQ(Cell(rig, 1008), 0x34E8u) << "written before the failing word";
    EXPECT_EQ(ReadText(rig.folder.file("board.SQT")), " 1001 \r\n 1008 \r\n 2 \r\n 1 \r\n");
    EXPECT_EQ(c.failure.address, 0x3F1u);

    rig.board->insertChip(sim::makeChip("16F84A", 8, {}), {});
    operations::cmdWrite_Click(c);
    EXPECT_EQ(c.window.Statusbar.caption, "Operation OK");
    EXPECT_EQ(c.GivenSerialNumber, 1001);
    EXPECT_EQ(Cell(rig, 1008), 0x34E9u);
    EXPECT_EQ(ReadText(rig.folder.file("board.SQT")), " 1002 \r\n 1008 \r\n 2 \r\n 1 \r\n");
}

TEST(Serialization, RandomModeGivesEachPartADrawAndKeepsAnotherInTheFile) {
    EXPECT_EQ(operations::SerialFromDraw(0.0, 2), 1);
    const double highest = std::nextafter(1.0, 0.0);
    EXPECT_EQ(operations::SerialFromDraw(highest, 2), 100);
    EXPECT_EQ(operations::SerialFromDraw(highest, 8), 100000000);

    PicRig rig("16F84A");
    auto& c = *rig.context;
    Serialized(rig, {0, 1008, 2, 1, 1});
    operations::cmdWrite_Click(c);
    ASSERT_EQ(c.window.Statusbar.caption, "Operation OK");
    const auto programmed = static_cast<double>((Cell(rig, 1008) & 0xFF) | (Cell(rig, 1009) & 0xFF) << 8);
    EXPECT_EQ(c.GivenSerialNumber, programmed);
    for (const double n : {programmed, c.sqtp.SerialNumber}) {
        EXPECT_GE(n, 1);
        EXPECT_LE(n, 100);
    }
    EXPECT_EQ(session::SerialNumberText(c.sqtp.SerialNumber, 2), c.window.ledSQTP.caption);
    const auto file = session::ReadSerialFile(rig.folder.file("board.SQT"));
    EXPECT_EQ(file.values.SerialNumber, c.sqtp.SerialNumber);
}

} // namespace
} // namespace vexor::test
