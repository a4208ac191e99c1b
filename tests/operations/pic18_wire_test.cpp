// SPDX-License-Identifier: GPL-3.0-or-later
// The PIC18 write and chip erase as the four-bit commands on the wire, decoded from the port
// writes between the lines and the simulated board: one programming cycle per write-buffer
// block, erased blocks skipped, the table pointer of each block, the programming hold, and
// the nine commands of the chip erase with the erase time after them.

#include <gtest/gtest.h>

#include <sstream>

#include "operations/pic18_erase.h"
#include "operations/pic18_read.h"
#include "operations/pic18_write.h"
#include "support/pic_rig.h"

namespace vexor::test {
namespace {

// Forwards to the board and keeps, for every rising edge of CLOCK, DATA, how long CLOCK had
// been low before it and how long it then stayed high (simulated time).
class Pic18Wire : public hardware::Port {
public:
    Pic18Wire(hardware::Port& inner, sim::SimClock& clock) : inner_(inner), clock_(clock) {}
    bool open() override { return inner_.open(); }
    bool close() override { return inner_.close(); }
    bool write(std::uint16_t address, std::uint8_t value) override {
        const bool high = (value & hardware::ClockLine) != 0;
        const bool wasHigh = (latch_ & hardware::ClockLine) != 0;
        if (high && !wasHigh) {
            bits.push_back(value & 1);
            riseNs_ = clock_.nowNs();
            lowNs.push_back(riseNs_ - fallNs_);
        }
        if (!high && wasHigh) {
            fallNs_ = clock_.nowNs();
            highNs.push_back(fallNs_ - riseNs_);
        }
        const std::uint8_t supplies = hardware::VddLine | hardware::Vpp1Line | hardware::Vpp2Line | hardware::Vpp3Line;
        if ((value & supplies) != (latch_ & supplies)) supplyLatches.push_back(value & supplies);
        latch_ = value;
        return inner_.write(address, value);
    }
    bool read(std::uint16_t address, std::uint8_t& value) override { return inner_.read(address, value); }

    std::vector<int> bits;
    std::vector<std::uint64_t> highNs;
    std::vector<std::uint64_t> lowNs;
    std::vector<std::uint8_t> supplyLatches; // VDD and VPP bits at every change (set: off)

private:
    hardware::Port& inner_;
    sim::SimClock& clock_;
    std::uint8_t latch_ = 0;
    std::uint64_t riseNs_ = 0;
    std::uint64_t fallNs_ = 0;
};

struct Frame {
    unsigned command;
    unsigned payload;
    std::uint64_t fourthClockHighNs;
    std::uint64_t afterFourthClockNs; // CLOCK low between the command and its operand
};

// Every 20 clocks are one command: four command bits and sixteen operand bits, both least
// significant first.
std::vector<Frame> Frames(const Pic18Wire& wire) {
    std::vector<Frame> frames;
    for (std::size_t i = 0; i + 20 <= wire.bits.size(); i += 20) {
        Frame f{0, 0, wire.highNs.at(i + 3), wire.lowNs.at(i + 4)};
        for (std::size_t b = 0; b < 4; ++b) f.command |= static_cast<unsigned>(wire.bits[i + b]) << b;
        for (std::size_t b = 0; b < 16; ++b) f.payload |= static_cast<unsigned>(wire.bits[i + 4 + b]) << b;
        frames.push_back(f);
    }
    return frames;
}

std::string Text(const std::vector<Frame>& frames, std::size_t from, std::size_t count) {
    std::ostringstream out;
    for (std::size_t i = from; i < from + count && i < frames.size(); ++i)
        out << (i > from ? " " : "") << std::hex << std::uppercase << frames[i].command << ":" << frames[i].payload;
    return out.str();
}

struct WireRig {
    explicit WireRig(const char* device) : rig(device), wire(*rig.board, *rig.clock) {
        auto& lines = rig.context->lines;
        lines.setPort(wire);
        lines.Vdd(true);
        lines.VppOn(true);
        lines.Delay(100);
    }
    ~WireRig() { rig.context->lines.setPort(*rig.board); }
    PicRig rig;
    Pic18Wire wire;
};

TEST(Pic18Write, OneCyclePerWriteBufferBlockAndErasedBlocksSkipped) {
    WireRig w("18F452");
    auto& c = *w.rig.context;
    auto& words = c.MemoryImage.ProgramWords; // FFFFh after selection
    for (std::uint32_t a = 0; a < 4; ++a) words[a] = static_cast<std::int32_t>(0x1000 + a);
    words[137] = 0x0000;    // the block 136..139
    words[0x3FFF] = 0x1234; // the last word of program memory
    operations::Session s(c);
    ASSERT_TRUE(operations::grava18F(s));
    const auto frames = Frames(w.wire);

    // EECON1 set for configuration space, single-panel mode, EECON1 set for code space once;
    // then per block the table pointer bytes that change, three table writes with
    // post-increment and the start-programming write, and the held NOP.
    EXPECT_EQ(Text(frames, 0, 10), "0:8EA6 0:8CA6 0:E3C 0:6EF8 0:E00 0:6EF7 0:E06 0:6EF6 C:0 0:9CA6");
    ASSERT_EQ(frames.size(), 10u + 3 * 9);
    const char* blocks[] = {
        "0:E00 0:6EF8 0:E00 0:6EF6 D:1000 D:1001 D:1002 F:1003 0:0",
        "0:E01 0:6EF7 0:E10 0:6EF6 D:FFFF D:0 D:FFFF F:FFFF 0:0",
        "0:E7F 0:6EF7 0:EF8 0:6EF6 D:FFFF D:FFFF D:FFFF F:1234 0:0",
    };
    for (std::size_t b = 0; b < 3; ++b) {
        EXPECT_EQ(Text(frames, 10 + 9 * b, 9), blocks[b]) << "block " << b;
        const Frame& nop = frames[10 + 9 * b + 8];
        EXPECT_GE(nop.fourthClockHighNs, 1'000'000u) << "programming hold (P9) of block " << b;
        EXPECT_GE(nop.afterFourthClockNs, 5'000u) << "high-voltage discharge (P10) of block " << b;
    }
    EXPECT_EQ(w.rig.chip().exportMemory().at(0x7FFE), 0x34); // the sim took the last block
}

TEST(Pic18Erase, NineCommandsThenTheBulkEraseTime) {
    WireRig w("18F242");
    auto& c = *w.rig.context;
    operations::Session s(c);
    const std::uint64_t start = w.rig.clock->nowNs();
    operations::Erase18F(s);
    const auto frames = Frames(w.wire);
    EXPECT_EQ(Text(frames, 0, 20), "0:E3C 0:6EF8 0:E00 0:6EF7 0:E04 0:6EF6 C:80 0:0 0:0");
    // 180 clocks take well under a millisecond; the rest is the wait of at least 6 ms.
    EXPECT_GE(w.rig.clock->nowNs() - start, 6'000'000u);
}

// A read ends as every session does: the programming voltage goes first, then the supply.
TEST(Pic18Read, EndsWithVppOffBeforeVdd) {
    WireRig w("18F242");
    auto& c = *w.rig.context;
    operations::Session s(c);
    operations::le18F(s);
    const auto& changes = w.wire.supplyLatches;
    ASSERT_GE(changes.size(), 2u);
    const std::uint8_t vpp = hardware::Vpp1Line | hardware::Vpp2Line | hardware::Vpp3Line;
    EXPECT_EQ(changes[changes.size() - 2], vpp) << "VPP off, VDD still on";
    EXPECT_EQ(changes.back(), vpp | hardware::VddLine);
}

} // namespace
} // namespace vexor::test
