// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A test-only host for the simulated board: it writes data-register bytes to the
// SimulatedPort one line change at a time, the way the programmer's host does, and clocks
// ICSP commands and data frames by hand. It knows nothing of the program's protocol code.

#include <cstdint>
#include <memory>
#include <string>

#include "sim/icsp_chip.h"
#include "sim/pic_part.h"
#include "sim/simulated_port.h"

namespace vexor::sim::testing {

class Host {
public:
    static constexpr std::uint16_t Base = 0x378;

    SimClock clock;
    SimulatedPort port{clock};
    std::uint8_t latch = SimulatedPort::PowerOnLatch;

    // Puts a new chip of the named part in the socket and returns it.
    IcspChip& insert(const std::string& name, std::uint64_t seed = 1, const FaultSpec& faults = {}) {
        const PicPart* part = findPicPart(name);
        auto chip = std::make_unique<IcspChip>(*part, seed, faults);
        IcspChip& ref = *chip;
        port.insertChip(std::move(chip), faults);
        return ref;
    }

    void put(std::uint8_t v) {
        latch = v;
        port.write(Base, v);
    }
    void setBit(std::uint8_t mask, bool high) { put(high ? latch | mask : latch & static_cast<std::uint8_t>(~mask)); }
    void data(bool high) { setBit(0x01, high); }
    void clk(bool high) { setBit(0x02, high); }
    void vdd(bool on) { setBit(0x04, !on); }
    void vpp(int line, bool on) { setBit(static_cast<std::uint8_t>(0x08 << (line - 1)), !on); }
    void step(bool high) { setBit(0x40, high); }
    void waitUs(double us) {
        clock.advanceNs(static_cast<std::uint64_t>(us * 1000.0));
        port.settle();
    }
    bool status6() {
        std::uint8_t v = 0;
        port.read(Base + 1, v);
        return (v & 0x40) != 0;
    }

    // VDD then VPP on the chip's own output (or VPP first), as the programming documents allow.
    void powerUp(int vppLine = 0, bool vppFirst = false) {
        if (vppLine == 0) vppLine = routeLine();
        data(false);
        clk(false);
        if (vppFirst) {
            vpp(vppLine, true);
            waitUs(10); // the hold before the supply
        }
        vdd(true);
        waitUs(100);
        if (!vppFirst) vpp(vppLine, true);
        waitUs(100);
    }
    void powerDown() {
        for (int l = 1; l <= 3; ++l) vpp(l, false);
        vdd(false);
        data(false);
        clk(false);
    }
    int routeLine() const {
        switch (port.chip() ? port.chip()->vppRoute() : VppRoute::None) {
        case VppRoute::Vpp2:
            return 2;
        case VppRoute::Vpp3:
            return 3;
        default:
            return 1;
        }
    }

    void bit(bool b) {
        data(b);
        clk(true);
        clk(false);
    }
    void command(unsigned c) {
        for (unsigned i = 0; i < 6; ++i) bit(((c >> i) & 1u) != 0);
        data(false);
    }
    // Start bit, data bits (14, or 12 plus two padding zeros), stop bit.
    void sendWord(unsigned w, unsigned dataBits = 14) {
        bit(false);
        for (unsigned i = 0; i < 14; ++i) bit(i < dataBits && ((w >> i) & 1u) != 0);
        bit(false);
        data(false);
    }
    // Releases DATA and clocks 16 bits in, sampling after each falling edge.
    unsigned readWord(unsigned dataBits = 14) {
        data(true);
        unsigned w = 0;
        for (unsigned k = 1; k <= 16; ++k) {
            clk(true);
            clk(false);
            if (k >= 2 && k < 2 + dataBits && status6()) w |= 1u << (k - 2);
        }
        data(false);
        return w;
    }

    void load(unsigned w, unsigned cmd = 0x02, unsigned bits = 14) {
        command(cmd);
        sendWord(w, bits);
    }
    unsigned read(unsigned cmd = 0x04, unsigned bits = 14) {
        command(cmd);
        return readWord(bits);
    }
    void increment(unsigned times = 1) {
        for (unsigned i = 0; i < times; ++i) command(0x06);
    }
    // Moves the stepped supply to a counter position by pulses (from a known position).
    void stepTo(unsigned from, unsigned to) {
        while (from != to) {
            step(false);
            step(true);
            from = (from + 1) & 0xFF;
        }
    }
};

} // namespace vexor::sim::testing
