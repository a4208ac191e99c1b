// SPDX-License-Identifier: GPL-3.0-or-later
// The erase sequence of each family as the ICSP commands on the wire, decoded from the port
// writes between the board and the lines.

#include <gtest/gtest.h>

#include <sstream>

#include "operations/chip_words.h"
#include "operations/erase_operation.h"

namespace vexor::test {
namespace {

// Forwards to the board and keeps DATA at every rising edge of CLOCK.
class WireBits : public hardware::Port {
public:
    explicit WireBits(hardware::Port& inner) : inner_(inner) {}
    bool open() override { return inner_.open(); }
    bool close() override { return inner_.close(); }
    bool write(std::uint16_t address, std::uint8_t value) override {
        if ((value & hardware::ClockLine) && !(latch_ & hardware::ClockLine)) bits.push_back(value & 1);
        latch_ = value;
        return inner_.write(address, value);
    }
    bool read(std::uint16_t address, std::uint8_t& value) override { return inner_.read(address, value); }
    std::vector<int> bits;

private:
    hardware::Port& inner_;
    std::uint8_t latch_ = 0;
};

// The 6-bit commands of a 14-bit part without parity bits: loads and reads carry a 16-clock
// frame. Runs of Increment Address are written "6xN".
std::string Commands(const std::vector<int>& bits) {
    std::vector<int> commands;
    for (std::size_t i = 0; i + 6 <= bits.size();) {
        int command = 0;
        for (int b = 0; b < 6; ++b) command |= bits[i + static_cast<std::size_t>(b)] << b;
        i += 6;
        if (command == 0 || command == 2 || command == 3 || command == 4 || command == 5) i += 16;
        commands.push_back(command);
    }
    std::ostringstream out;
    for (std::size_t i = 0; i < commands.size();) {
        std::size_t run = 1;
        while (commands[i] == 6 && i + run < commands.size() && commands[i + run] == 6) ++run;
        if (i != 0) out << ' ';
        out << commands[i];
        if (run > 1) out << 'x' << run;
        i += run;
    }
    return out.str();
}

TEST(Erase, EachFamilysSequence) {
    struct Case {
        const char* device;
        std::int16_t core; // forced over the catalogue's (0: as it is)
        const char* commands;
    };
    // Each erase follows the device-ID read of a session of its own: Load Configuration, six
    // increments to 2006h, Read Data.
    const Case cases[] = {
        // The 1-7 code-protect-disable sequence first (a protected part takes no bulk erase),
        // then the two bulk erases, each run by a Begin Programming, and the configuration word
        // written erased (the bulk erase keeps it).
        {"16F84A", 0, "0 6x6 4 0 6x7 1 7 8 1 7 0 9 8 11 8 6x7 2 8 4"},
        // Self-timed bulk erases with the counter in configuration memory; the part has no
        // 000001 / 000111 commands.
        {"16F628A", 0, "0 6x6 4 0 9 11"},
        // Family 6: Bulk Erase Program Memory with the counter in configuration memory, which
        // takes the configuration word and the IDs too.
        {"16F77", 0, "0 6x6 4 0 9"},
        {"16F88", 0, "0 6x6 4 0 31"}, // family 9: Chip Erase
        {"16F88", 8, "0 6x6 4 0 31"}, // family 8 the same
        // 16F87X: no Bulk Erase commands; the code-protect-disable sequence erases it all.
        {"16F877", 0, "0 6x6 4 0 6x7 1 7 8 1 7"},
    };
    for (const auto& tc : cases) {
        PicRig rig(tc.device);
        auto& c = *rig.context;
        if (tc.core != 0) c.DeviceRecord.CoreType = tc.core;
        WireBits wire(*rig.board);
        c.lines.setPort(wire);
        operations::cmdFill_MouseUp(c, 0);
        EXPECT_EQ(Commands(wire.bits), tc.commands) << tc.device << " core " << c.DeviceRecord.CoreType;
        EXPECT_TRUE(rig.boardOff());
        EXPECT_FALSE(c.window.txtStatus.visible);
        EXPECT_EQ(c.window.txtStatus.caption, "erasing...");
    }
}

// Family 21: after the ID read the calibration is read (last word, then the configuration
// word), the part bulk erased, and after a power cycle the saved word programmed at the last
// address and the configuration word written by WriteFuses with its own power-up; a last
// session reads both back.
TEST(Erase, Family21SavesAndRestoresTheCalibration) {
    PicRig rig("12F675");
    auto& c = *rig.context;
    WireBits wire(*rig.board);
    c.lines.setPort(wire);
    operations::cmdFill_MouseUp(c, 0);
    // ID. Save: to the last word, read it; Load Configuration, to 2007h, read it. Bulk erase.
    // Restore: to the last word, Load Data, Begin Programming, read back; then the
    // configuration word. Check: the last word and 2007h read again.
    EXPECT_EQ(Commands(wire.bits), "0 6x6 4 6x1023 4 0 6x7 4 0 9 11 6x1023 2 8 4 0 6x7 2 8 4 6x1023 4 0 6x7 4");
    EXPECT_TRUE(rig.boardOff());
}

} // namespace
} // namespace vexor::test
