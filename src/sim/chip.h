// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A chip model in the simulated programmer's socket. The board tells the chip about every
// change of its pins with the simulated time; the chip answers whether it pulls the data
// line low. Models follow the manufacturers' programming documents, not this
// program's operations code.

#include <cstdint>
#include <map>
#include <string>

namespace vexor::sim {

// The levels the socket puts on the chip's pins at one moment.
struct Pins {
    bool data = false;  // the host's DATA output (true = high / released)
    bool clock = false; // CLOCK (SCL on serial EEPROMs)
    double vdd = 0.0;   // supply at the chip's VDD pin, volts
    double vpp = 0.0;   // voltage at MCLR/VPP, volts (0 when no programming voltage reaches it)
};

// What a chip model keeps of the pins it saw last. DATA and CLOCK are held as two bits of
// one byte, taken from the pins one field at a time: the board has just stored those fields
// one by one, and a wide load over both would stall on the stores.
class PinsSeen {
public:
    bool data() const { return (lines_ & 0x01) != 0; }
    bool clock() const { return (lines_ & 0x02) != 0; }
    double vdd() const { return vdd_; }
    bool same(const Pins& pins) const { return linesOf(pins) == lines_ && pins.vdd == vdd_ && pins.vpp == vpp_; }
    void take(const Pins& pins) {
        lines_ = linesOf(pins);
        vdd_ = pins.vdd;
        vpp_ = pins.vpp;
    }
    // For pins whose supply and programming voltage are those taken last.
    void takeLines(const Pins& pins) { lines_ = linesOf(pins); }

private:
    static std::uint8_t linesOf(const Pins& pins) {
        return static_cast<std::uint8_t>((pins.data ? 0x01u : 0x00u) | (pins.clock ? 0x02u : 0x00u));
    }

    std::uint8_t lines_ = 0;
    double vdd_ = 0.0;
    double vpp_ = 0.0;
};

// Which programming-voltage output of the board reaches the chip's MCLR/VPP pin.
enum class VppRoute { Vpp1, Vpp2, Vpp3, None };

// A chip's memory in the standard Intel HEX layout of its family, byte address to byte:
// program word w at 2w (low byte first), configuration at its real address, data EEPROM at
// word 0x2100 on 14-bit parts, PIC18 configuration at 0x300000; serial EEPROMs byte for byte.
using ByteMap = std::map<std::uint32_t, std::uint8_t>;

class Chip {
public:
    virtual ~Chip() = default;

    virtual std::string name() const = 0;
    virtual VppRoute vppRoute() const = 0;

    // Called at every change of the pins and whenever the board wants the chip to catch up
    // with time (before a read of the data line). timeNs never goes backwards.
    virtual void update(std::uint64_t timeNs, const Pins& pins) = 0;
    // The same for a change of DATA or CLOCK alone: the supply and the programming voltage
    // are those of the previous call. The board calls it for every bit it clocks, so a model
    // may take the shorter way there; the default is update.
    virtual void linesChanged(std::uint64_t timeNs, const Pins& pins) { update(timeNs, pins); }
    // True while the chip drives the data line low (open drain: the board ANDs it with the
    // host). The board reads it at every status read, so models keep it as a field, set
    // whenever their drive changes, rather than working it out on each call.
    bool pullsDataLow() const { return dataLow_; }
    // Before this time a catch-up call with unchanged pins would change nothing (no
    // self-timed work of the chip ends earlier), so the board may leave it out. The default,
    // 0, asks for every call.
    std::uint64_t quietUntilNs() const { return quietUntilNs_; }

    // Non-volatile memory, for chip files and for tests.
    virtual ByteMap exportMemory() const = 0;
    virtual void importMemory(const ByteMap& bytes) = 0;

protected:
    std::uint64_t quietUntilNs_ = 0;
    bool dataLow_ = false;
};

} // namespace vexor::sim
