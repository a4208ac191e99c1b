// SPDX-License-Identifier: GPL-3.0-or-later
// The simulated board tells a chip of DATA moving under a low CLOCK only with the next clock
// edge, power change or read of the data line. Whole operations must run exactly as on a
// board that brings the chip up to date after every single write: the same answer at every
// status read, the same chip memory, the same image read back and the same messages.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "operations/program_command.h"
#include "operations/read_operation.h"
#include "support/pic_rig.h"

namespace vexor {
namespace {

using test::PicRig;

// Passes every access on to the board and keeps what each status read answered; when eager,
// the chip is brought up to date after every write.
class WatchedBoard : public hardware::Port {
public:
    WatchedBoard(sim::SimulatedPort& board, bool eager) : board_(board), eager_(eager) {}
    bool open() override { return board_.open(); }
    bool close() override { return board_.close(); }
    bool write(std::uint16_t address, std::uint8_t value) override {
        const bool ok = board_.write(address, value);
        if (eager_) board_.settle();
        return ok;
    }
    bool read(std::uint16_t address, std::uint8_t& value) override {
        const bool ok = board_.read(address, value);
        reads.push_back(value);
        return ok;
    }
    std::vector<std::uint8_t> reads;

private:
    sim::SimulatedPort& board_;
    bool eager_;
};

struct Outcome {
    std::vector<std::uint8_t> reads;
    sim::ByteMap chip;
    std::vector<std::int32_t> readBack;
    std::vector<std::string> messages;
};

Outcome WriteThenRead(const std::string& device, std::uint32_t wordMask, bool eager) {
    PicRig rig(device);
    auto& c = *rig.context;
    WatchedBoard watched(*rig.board, eager);
    c.lines.setPort(watched);
    const std::size_t last = c.DeviceRecord.LastProgramAddress;
    for (std::size_t a = 0; a <= last; ++a)
        c.MemoryImage.ProgramWords[a] = static_cast<std::int32_t>(((a * 0x9E37u) ^ (a >> 3)) & wordMask);
    operations::cmdWrite_Click(c);
    c.MemoryImage.ProgramWords.fill(0);
    EXPECT_TRUE(operations::cmdRead_MouseUp(c, 0)) << device;
    c.lines.setPort(*rig.board);
    Outcome run;
    run.reads = std::move(watched.reads);
    run.chip = rig.chip().exportMemory();
    run.readBack.assign(c.MemoryImage.ProgramWords.begin(), c.MemoryImage.ProgramWords.begin() + last + 1);
    run.messages = rig.messageTexts();
    return run;
}

TEST(BoardNotification, OperationsRunAsWithEveryPinToldAtOnce) {
    struct Case {
        const char* device;
        std::uint32_t wordMask;
    };
    for (const Case& tc :
         {Case{"24C16", 0xFF}, Case{"18F242", 0xFFFF}, Case{"16F628A", 0x3FFF}, Case{"12C508A", 0xFFF}}) {
        const Outcome lazy = WriteThenRead(tc.device, tc.wordMask, false);
        const Outcome eager = WriteThenRead(tc.device, tc.wordMask, true);
        EXPECT_FALSE(lazy.reads.empty()) << tc.device;
        EXPECT_TRUE(lazy.reads == eager.reads) << tc.device << ": a status read answered differently";
        EXPECT_TRUE(lazy.chip == eager.chip) << tc.device;
        EXPECT_TRUE(lazy.readBack == eager.readBack) << tc.device;
        EXPECT_EQ(lazy.messages, eager.messages) << tc.device;
    }
}

} // namespace
} // namespace vexor
