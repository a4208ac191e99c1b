// SPDX-License-Identifier: GPL-3.0-or-later
// Serial EEPROMs end to end on the simulated board: a full random image, loaded from a BIN file
// or from a HEX file of one byte per address (as srec_cat and EEPROM readers write it), is written by the Program
// command, compared, read back, erased and blank-checked; the chip's memory is checked byte for byte. Then the faults:
// an empty socket, an EEPROM that stops acknowledging, a write cycle that never ends, a page size that cannot be right,
// each with the lines off afterwards. (The trace of a write is in the command-line tests.)

#include <gtest/gtest.h>

#include <fstream>
#include <random>

#include "operations/blank_check.h"
#include "operations/compare_command.h"
#include "operations/device_identity.h"
#include "operations/erase_operation.h"
#include "operations/program_command.h"
#include "operations/read_operation.h"
#include "operations/result_status.h"
#include "session/program_end.h"
#include "sim/fault_spec.h"
#include "support/pic_rig.h"

namespace vexor::test {
namespace {

std::vector<std::uint8_t> RandomBytes(std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::vector<std::uint8_t> bytes(size);
    for (auto& b : bytes) b = static_cast<std::uint8_t>(random());
    return bytes;
}

std::string WriteBin(const TempFolder& folder, const std::vector<std::uint8_t>& bytes) {
    const std::string path = folder.file("image.bin");
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
}

// The BIN file as Intel HEX, written by srec_cat.
std::string WriteHex(const TempFolder& folder, const std::string& bin) {
    const std::string hex = folder.file("image.hex");
    EXPECT_EQ(Run("srec_cat " + Quote(bin) + " -binary -o " + Quote(hex) + " -intel -obs=16", folder.file("srec.log")),
              0)
        << ReadText(folder.file("srec.log"));
    return hex;
}

// The chip's bytes 0..size-1 (an address the chip does not export counts as a mismatch).
std::string FirstChipDifference(PicRig& rig, const std::vector<std::uint8_t>& bytes) {
    const auto memory = rig.chip().exportMemory();
    for (std::uint32_t a = 0; a < bytes.size(); ++a) {
        const auto found = memory.find(a);
        if (found == memory.end() || found->second != bytes[a]) {
            std::ostringstream out;
            out << "chip differs at " << std::hex << a;
            return out.str();
        }
    }
    return {};
}

class EepromRoundTrip : public ::testing::TestWithParam<std::tuple<const char*, bool>> {};

TEST_P(EepromRoundTrip, WritesComparesReadsErasesAndBlankChecksTheWholeArray) {
    const auto& [device, fromHex] = GetParam();
    PicRig rig(device);
    auto& c = *rig.context;
    const std::size_t size = c.DeviceRecord.LastProgramAddress + 1u;
    const auto bytes = RandomBytes(size, static_cast<unsigned>(size));
    const std::string bin = WriteBin(rig.folder, bytes);
    rig.load(fromHex ? WriteHex(rig.folder, bin) : bin);
    for (std::size_t a = 0; a < size; ++a) ASSERT_EQ(c.MemoryImage.ProgramWords[a], bytes[a]) << "image at " << a;

    operations::cmdWrite_Click(c);
    EXPECT_EQ(rig.messageTexts(), std::vector<std::string>{});
    EXPECT_EQ(c.window.Statusbar.caption, "Operation OK");
    EXPECT_TRUE(rig.boardOff());
    EXPECT_FALSE(c.window.operationRunning);
    EXPECT_FALSE(c.window.Barra.visible);
    EXPECT_EQ(FirstChipDifference(rig, bytes), "");

    operations::cmdCompare_Click(c);
    EXPECT_EQ(rig.messageTexts(), std::vector<std::string>{});
    EXPECT_TRUE(rig.boardOff());

    c.MemoryImage.ProgramWords.fill(0);
    ASSERT_TRUE(operations::cmdRead_MouseUp(c, 0));
    EXPECT_FALSE(c.window.Barra.visible);
    EXPECT_TRUE(rig.boardOff());
    for (std::size_t a = 0; a < size; ++a) ASSERT_EQ(c.MemoryImage.ProgramWords[a], bytes[a]) << "read at " << a;

    if (fromHex) return; // erasing does not depend on where the image came from
    EXPECT_TRUE(operations::cmdFill_MouseUp(c, 0));
    EXPECT_EQ(rig.messageTexts(), std::vector<std::string>{});
    EXPECT_EQ(FirstChipDifference(rig, std::vector<std::uint8_t>(size, 0xFF)), "");
    EXPECT_EQ(operations::cmdBlank_Click(c), operations::BlankResult::Blank);
    EXPECT_EQ(rig.messageTexts(), std::vector<std::string>{});
    EXPECT_TRUE(rig.boardOff());
    EXPECT_EQ(rig.afterOperations, 5);
}

INSTANTIATE_TEST_SUITE_P(Parts, EepromRoundTrip,
                         ::testing::Combine(::testing::Values("24C02", "24C04", "24C16", "24C64", "AT24C256", "ST24256",
                                                              "24LC515"),
                                            ::testing::Bool()),
                         [](const ::testing::TestParamInfo<EepromRoundTrip::ParamType>& param) {
                             return std::string(std::get<0>(param.param)) +
                                    (std::get<1>(param.param) ? "_hex" : "_bin");
                         });

sim::FaultSpec Fault(const std::string& text) {
    sim::FaultSpec faultSet;
    std::string error;
    EXPECT_TRUE(sim::parseFault(text, faultSet, error)) << error;
    return faultSet;
}

// A 24C16 (pages of 16) with a random image.
struct FaultRig : PicRig {
    explicit FaultRig(const std::string& fault, const std::string& chip = {})
        : PicRig("24C16", fault.empty() ? sim::FaultSpec{} : Fault(fault), chip), bytes(RandomBytes(2048, 16)) {
        for (std::size_t a = 0; a < bytes.size(); ++a) context->MemoryImage.ProgramWords[a] = bytes[a];
    }
    std::vector<std::uint8_t> bytes;
};

TEST(EepromFaults, WriteAndEraseStopAtTheFailureWithTheLinesOff) {
    struct Row {
        const char* fault;
        const char* chip;
        bool erase;
        const char* message;
        const char* title;
    };
    for (const Row& row : {
             Row{"", sim::EmptySocketName, false, "Writing error at 0h", "Vexor 2 error"},
             Row{"eeprom-nack:123", "", false, "Writing error at 123h", "Vexor 2 error"},
             Row{"eeprom-nack:100", "", false, "Writing error at 100h", "Vexor 2 error"}, // the first of a page
             Row{"eeprom-busy", "", false, "Writing error at  15", "Vexor 2 error"},
             Row{"", sim::EmptySocketName, true, "erasing error at 0h", "Vexor 2"},
             Row{"eeprom-busy", "", true, "Erasing error at  15", "Vexor 2"},
         }) {
        SCOPED_TRACE(std::string(row.fault) + " " + row.chip + (row.erase ? " erase" : " write"));
        FaultRig rig(row.fault, row.chip);
        if (row.erase)
            operations::cmdFill_MouseUp(*rig.context, 0);
        else
            operations::cmdWrite_Click(*rig.context);
        ASSERT_EQ(rig.frontend.messages.size(), 1u);
        EXPECT_EQ(rig.frontend.messages[0].text, row.message);
        EXPECT_EQ(rig.frontend.messages[0].title, row.title);
        EXPECT_NE(rig.context->window.Statusbar.caption, "Operation OK");
        if (!row.erase) {
            EXPECT_EQ(rig.context->window.Statusbar.caption, "Writing error");
        }
        EXPECT_TRUE(rig.boardOff());
        EXPECT_FALSE(rig.context->window.Barra.visible);
        EXPECT_FALSE(rig.context->window.operationRunning);
    }
}

TEST(EepromFaults, PagesBeforeTheFailingOneStayWritten) {
    FaultRig rig("eeprom-nack:123");
    operations::cmdWrite_Click(*rig.context);
    EXPECT_EQ(FirstChipDifference(rig, std::vector<std::uint8_t>(rig.bytes.begin(), rig.bytes.begin() + 0x120)), "");
}

TEST(EepromFaults, CompareAndBlankReportTheFirstDifferingByte) {
    FaultRig rig("");
    auto& c = *rig.context;
    // After byte 0 the EEPROM goes on sending byte 1; with its top bit clear it holds the data
    // line low, and a second random read of byte 0 at that point would read garbage.
    c.MemoryImage.ProgramWords[1] = 0x12;
    operations::cmdWrite_Click(c);
    ASSERT_TRUE(rig.frontend.messages.empty());
    c.MemoryImage.ProgramWords[0x12C] ^= 0x40;
    operations::cmdCompare_Click(c);
    EXPECT_TRUE(c.VerifyFailed);
    EXPECT_EQ(operations::cmdBlank_Click(c), operations::BlankResult::NotBlank);
    c.MemoryImage.ProgramWords[0] ^= 0x01;
    operations::cmdCompare_Click(c);
    EXPECT_EQ(rig.messageTexts(), (std::vector<std::string>{"EEPROM not equal at 12Ch", "EEPROM not blank at 0h",
                                                            "EEPROM not equal at 0h"}));
    EXPECT_TRUE(rig.boardOff());
}

// An absent EEPROM acknowledges nothing: Compare and Read say that no chip answers, and the
// buffer stays.
TEST(EepromFaults, EmptySocketIsNoChipForCompareAndRead) {
    FaultRig rig("", sim::EmptySocketName);
    auto& c = *rig.context;
    c.MemoryImage.ProgramWords[0] = 0xFF;
    c.MemoryImage.ProgramWords[1] = 0x00;
    operations::cmdCompare_Click(c);
    EXPECT_TRUE(c.VerifyFailed);
    EXPECT_EQ(rig.messageTexts(), std::vector<std::string>{operations::NoChipMessage});
    EXPECT_FALSE(operations::cmdRead_MouseUp(c, 0));
    EXPECT_EQ(c.MemoryImage.ProgramWords[0], 0xFF);
    EXPECT_EQ(c.MemoryImage.ProgramWords[1], 0x00);
    EXPECT_EQ(c.window.Statusbar.caption, operations::NoChipAnswersStatus);
    EXPECT_TRUE(rig.boardOff());
}

TEST(EepromFaults, PageSizeThatCannotBeRightIsRefusedBeforePowerUp) {
    for (const std::int16_t page : {std::int16_t{0}, std::int16_t{-16}, std::int16_t{4096}}) {
        FaultRig rig("");
        auto& c = *rig.context;
        c.DeviceRecord.PageSize = page;
        std::uint64_t before = rig.clock->nowNs();
        operations::cmdWrite_Click(c);
        EXPECT_FALSE(operations::cmdFill_MouseUp(c, 0));
        EXPECT_EQ(rig.frontend.messages.size(), 2u) << page;
        EXPECT_EQ(rig.frontend.messages[0].text,
                  "Page size " + std::to_string(page) + " does not fit 24C16 (2048 bytes)");
        EXPECT_LT(rig.clock->nowNs() - before, 1'000'000u) << "no settle wait: nothing was powered";
        EXPECT_TRUE(rig.boardOff());
        EXPECT_EQ(FirstChipDifference(rig, std::vector<std::uint8_t>(2048, 0xFF)), "");
    }
}

// A quiet failure: its log line, and on standard error (the end's text) its step and address.
TEST(EepromFaults, QuietFailuresLogTheirLineAndEndTheProgram) {
    struct Row {
        const char* fault;
        void (*command)(session::Context&);
        const char* line;
        const char* told;
    };
    const auto write = [](session::Context& c) { operations::cmdWrite_Click(c); };
    for (const Row& row : {
             Row{"eeprom-busy", write, "Erro gravando dados", "(Writing EE data, address Fh)"},
             Row{"eeprom-nack:100", write, "Erro gravando dados", "(Writing EE data, address 100h)"},
             Row{"hard-word:7", write, "Erro de comparação de dados", "(Comparing EE data, address 7h)"},
             Row{"eeprom-busy", [](session::Context& c) { operations::cmdFill_MouseUp(c, 0); }, "Erro de apagamento",
                 "(Erasing EE data, address Fh)"},
             Row{"", [](session::Context& c) { operations::cmdCompare_Click(c); }, "Erro de comparação de dados",
                 "(Comparing EE data, address 0h)"},
             Row{"", [](session::Context& c) { operations::cmdBlank_Click(c); }, "Erro de apagamento",
                 "(Testing EE data, address 5h)"},
         }) {
        SCOPED_TRACE(std::string(row.fault) + " " + row.line);
        FaultRig rig(row.fault);
        auto& c = *rig.context;
        rig.chip().importMemory({{5, 0x00}}); // differs from the image and is not blank
        c.QuietMode = true;
        std::string told;
        try {
            row.command(c);
        } catch (const session::ProgramEnd& end) {
            told = end.what();
        }
        EXPECT_EQ(told, std::string(row.line) + " " + row.told);
        EXPECT_TRUE(rig.frontend.messages.empty());
        EXPECT_EQ(ReadText(c.file(session::ErrorLogFileName)), std::string(row.line) + "\r\n");
        EXPECT_TRUE(rig.boardOff());
        EXPECT_FALSE(c.window.operationRunning);
    }
}

} // namespace
} // namespace vexor::test
