// Serialization in the Program command against the simulated board: the number laid into the
// image as return-literal words and programmed, the advance, the indicator and the serial file
// after a success; the families that keep their image; the numbers the command refuses to give;
// and a serial file that cannot be rewritten.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "operations/insert_serial.h"
#include "operations/program_command.h"
#include "session/exit_status.h"
#include "session/program_end.h"
#include "session/serial_file.h"
#include "sim/icsp_chip.h"
#include "support/pic_rig.h"

namespace vexor::test {
namespace {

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

std::uint32_t Cell(PicRig& rig, std::uint32_t address) {
    auto* chip = dynamic_cast<sim::IcspChip*>(&rig.chip());
    EXPECT_NE(chip, nullptr);
    return chip ? chip->cell(address) : 0;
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
    EXPECT_EQ(ReadText(rig.folder.file("board.SQT")), " 1001 \r\n 1008 \r\n 2 \r\n 1 \r\n");
    EXPECT_EQ(c.window.ledSQTP.caption, "1001");
    EXPECT_EQ(c.MemoryImage.ProgramWords[1008], 0x34E9) << "the next device's number is in the image";
    EXPECT_EQ(c.window.MList1.items[126].substr(0, 20), "03F0: 34E9 3403 3FFF") << "the list shows it";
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

TEST(Serialization, ReturnLiteralWordsByFamilyOthersKeepTheirImage) {
    struct FamilyCase {
        std::int16_t core;
        std::int32_t low, high; // words at 0x3FE and 0x3FF afterwards
    };
    const FamilyCase cases[] = {
        {catalogue::CoreOtp14a, 0x3434, 0x3412}, {catalogue::CoreFlash1, 0x3434, 0x3412},
        {catalogue::CoreOtp12, 0x834, 0x812},    {catalogue::CoreOtp14b, 0x1111, 0x1111},
        {catalogue::CoreFlash6, 0x1111, 0x1111}, {catalogue::CoreFlash8, 0x1111, 0x1111},
        {catalogue::CoreFlash9, 0x1111, 0x1111}, {catalogue::CoreEeprom, 0x1111, 0x1111},
    };
    for (const auto& f : cases) {
        PicRig rig("16F84A");
        auto& c = *rig.context;
        c.DeviceRecord.CoreType = f.core;
        c.MemoryImage.ProgramWords[0x3FE] = c.MemoryImage.ProgramWords[0x3FF] = 0x1111;
        c.sqtp = {0x1234, 0x3FE, 2, 1, 0};
        EXPECT_EQ(operations::SerialRefusal(c), std::nullopt) << f.core;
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
        EXPECT_FALSE(std::filesystem::exists(rig.folder.file("board.SQT")));
    }
}

TEST(Serialization, ANumberItCannotGiveStopsTheCommandBeforeTheDevice) {
    struct RefusalCase {
        const char* name;
        session::Serialization values;
        bool programFile = true;
    };
    const RefusalCase cases[] = {
        {"too large for one byte: 256 would read as 0", {256, 1008, 1, 1, 0}},
        {"beyond 32 bits", {2147483648.0, 1008, 4, 1, 0}},
        {"below 0", {-1, 1008, 2, -1, 0}},
        {"table past the last address", {5, 1023, 2, 1, 0}},
        {"table past the last address in random mode", {5, 1023, 2, 1, 1}},
        {"no program file to keep the number in", {5, 1008, 2, 1, 0}, false},
    };
    for (const auto& r : cases) {
        for (const bool quiet : {false, true}) {
            PicRig rig("16F84A");
            auto& c = *rig.context;
            Serialized(rig, r.values);
            if (!r.programFile) c.MemoryImage.ImageFile.clear();
            c.QuietMode = quiet;
            const auto before = rig.clock->nowNs();
            try {
                operations::cmdWrite_Click(c);
                EXPECT_FALSE(quiet) << r.name << ": the quiet run did not end";
            } catch (const session::ProgramEnd& end) {
                EXPECT_TRUE(quiet) << r.name;
                EXPECT_EQ(end.status(), session::ExitWriteDataError) << r.name;
                EXPECT_EQ(ReadText(c.file(session::ErrorLogFileName)), "Erro gravando dados\r\n") << r.name;
            }
            EXPECT_EQ(rig.frontend.messages.size(), 1u) << r.name;
            EXPECT_EQ(rig.clock->nowNs(), before) << r.name << ": no port access";
            EXPECT_NE(c.window.Statusbar.caption, "Operation OK") << r.name;
            EXPECT_EQ(c.MemoryImage.ProgramWords[1008], 0x3FFF) << r.name;
            EXPECT_FALSE(std::filesystem::exists(rig.folder.file("board.SQT"))) << r.name;
        }
    }
}

TEST(Serialization, ASerialFileThatCannotBeWrittenIsNoSuccess) {
    for (const bool quiet : {false, true}) {
        PicRig rig("16F84A");
        auto& c = *rig.context;
        Serialized(rig, {7, 1008, 1, 1, 0});
        c.MemoryImage.ImageFile = rig.folder.file("gone/board.HEX");
        c.QuietMode = quiet;
        try {
            operations::cmdWrite_Click(c);
            EXPECT_FALSE(quiet) << "the quiet run did not end";
        } catch (const session::ProgramEnd& end) {
            EXPECT_EQ(end.status(), session::ExitWriteDataError);
        }
        EXPECT_EQ(Cell(rig, 1008), 0x3407u) << "the device itself was programmed";
        ASSERT_EQ(rig.frontend.messages.size(), 1u);
        EXPECT_EQ(rig.frontend.messages[0].title, "Vexor 2 error");
        if (!quiet) {
            EXPECT_EQ(c.window.Statusbar.caption, "Writing error");
        }
        EXPECT_EQ(c.sqtp.SerialNumber, 8) << "this session never gives 7 again";
        EXPECT_TRUE(rig.boardOff());
    }
}

TEST(Serialization, RandomModeShowsTheNumberInsertedIntoTheNextDevice) {
    EXPECT_EQ(operations::SerialFromDraw(0.0, 2), 1);
    const double highest = std::nextafter(1.0, 0.0);
    EXPECT_EQ(operations::SerialFromDraw(highest, 2), 100);
    EXPECT_EQ(operations::SerialFromDraw(highest, 8), 100000000);

    PicRig rig("16F84A");
    auto& c = *rig.context;
    Serialized(rig, {0, 1008, 2, 1, 1});
    std::string shownAtStart;
    rig.frontend.onEvents = [&] {
        if (shownAtStart.empty()) shownAtStart = c.window.ledSQTP.caption;
    };
    operations::cmdWrite_Click(c);
    ASSERT_EQ(c.window.Statusbar.caption, "Operation OK");
    const auto programmed = static_cast<double>((Cell(rig, 1008) & 0xFF) | (Cell(rig, 1009) & 0xFF) << 8);
    EXPECT_EQ(session::SerialNumberText(programmed, 2), shownAtStart);
    const auto next =
        static_cast<double>((c.MemoryImage.ProgramWords[1008] & 0xFF) | (c.MemoryImage.ProgramWords[1009] & 0xFF) << 8);
    EXPECT_EQ(session::SerialNumberText(next, 2), c.window.ledSQTP.caption);
    for (const double n : {programmed, next, c.sqtp.SerialNumber}) {
        EXPECT_GE(n, 1);
        EXPECT_LE(n, 100);
    }
    const auto file = session::ReadSerialFile(rig.folder.file("board.SQT"));
    EXPECT_EQ(file.values.SerialNumber, c.sqtp.SerialNumber);
}

} // namespace
} // namespace vexor::test
