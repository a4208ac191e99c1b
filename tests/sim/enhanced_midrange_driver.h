// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A test-only host for the enhanced mid-range parts, written from their programming documents:
// entry by the 32-bit key with MCLR held low (the board's VPP switched off), the six-bit commands
// and their 16-clock data frames, and the documents' waits. It builds on the line-level host of
// icsp_driver.h and knows nothing of the program's protocol code.

#include <cstdint>
#include <memory>
#include <string>

#include "icsp_driver.h"
#include "sim/enhanced_midrange_chip.h"

namespace vexor::sim::testing {

namespace em {
constexpr unsigned LoadConfig = 0x00, LoadProgram = 0x02, LoadData = 0x03, ReadProgram = 0x04, ReadData = 0x05,
                   Increment = 0x06, ResetAddress = 0x16, BeginInternal = 0x08, BeginExternal = 0x18,
                   EndExternal = 0x0A, BulkEraseProgram = 0x09, BulkEraseData = 0x0B, RowErase = 0x11;
constexpr unsigned Blank = 0x3FFF;
} // namespace em

class LvpHost : public Host {
public:
    EnhancedMidrangeChip& insertPart(const std::string& name, std::uint64_t seed = 1, const FaultSpec& faults = {}) {
        const EnhancedMidrangePart* part = findEnhancedMidrangePart(name);
        auto chip = std::make_unique<EnhancedMidrangeChip>(*part, seed, faults);
        EnhancedMidrangeChip& ref = *chip;
        port.insertChip(std::move(chip), faults);
        return ref;
    }
    const EnhancedMidrangePart& part() const { return static_cast<const EnhancedMidrangeChip*>(port.chip())->part(); }

    // Clocks 32 key bits, each taken on the falling edge, least significant bit first (or, for
    // the tests of a wrong order, most significant first), then the 33rd clock.
    void key(std::uint32_t pattern = LowVoltageKey, bool lsbFirst = true, bool clock33 = true) {
        for (unsigned i = 0; i < 32; ++i) bit(((pattern >> (lsbFirst ? i : 31 - i)) & 1u) != 0);
        if (clock33) bit(false);
        data(false);
    }
    // VDD on with DATA, CLOCK and MCLR low, TENTH (250 us, with a margin), the key.
    void enter() {
        data(false);
        clk(false);
        vdd(true);
        waitUs(300);
        key();
        waitUs(2);
    }
    void leave() {
        powerDown();
        waitUs(10);
    }

    void loadConfig(unsigned w) { load(w, em::LoadConfig); }
    void loadProgram(unsigned w) { load(w, em::LoadProgram); }
    void loadData(unsigned b) { load(b, em::LoadData); }
    unsigned readProgram() { return read(em::ReadProgram); }
    unsigned readData() { return read(em::ReadData, 8); }
    // Begin Internally Timed Programming and the wait the caller gives (TPINT).
    void beginInternal(double waitUs_) {
        command(em::BeginInternal);
        waitUs(waitUs_);
    }
    // Begin and End Externally Timed Programming that far apart, then TDIS (100 us, with a margin).
    void externalCycle(double pulseUs = 1200) {
        command(em::BeginExternal);
        waitUs(pulseUs);
        command(em::EndExternal);
        waitUs(110);
    }
    void bulkErase(double waitUs_ = 5100) {
        command(em::BulkEraseProgram);
        waitUs(waitUs_);
    }
    // From the current address in configuration memory (after Load Configuration, 8000h) on by n.
    void toConfig(unsigned offset, unsigned loadValue = em::Blank) {
        loadConfig(loadValue);
        increment(offset);
    }
    // One word written at the address counter's place, internally timed.
    void programWord(unsigned w, double waitUs_ = 2600) {
        loadProgram(w);
        beginInternal(waitUs_);
    }
    // The supply at a step position (0.0392 V a step), moved with VDD off from the reset position.
    void supplyStep(unsigned position) { stepTo(128, position); }
};

// A socket no board has: MCLR driven to any voltage, for the documents' high-voltage entry
// (8-9 V), which the programmer cannot give. The chip is driven pin by pin.
class PinDriver {
public:
    explicit PinDriver(Chip& chip) : chip_(chip) {}

    void set(double vdd, double vpp) {
        pins_.vdd = vdd;
        pins_.vpp = vpp;
        tick();
    }
    void waitUs(double us) {
        t_ += static_cast<std::uint64_t>(us * 1000.0);
        tick();
    }
    void bit(bool b) {
        pins_.data = b;
        tick();
        pins_.clock = true;
        tick();
        pins_.clock = false;
        tick();
    }
    void command(unsigned c) {
        for (unsigned i = 0; i < 6; ++i) bit(((c >> i) & 1u) != 0);
        pins_.data = false;
        tick();
    }
    void sendWord(unsigned w) {
        bit(false);
        for (unsigned i = 0; i < 14; ++i) bit(((w >> i) & 1u) != 0);
        bit(false);
    }
    unsigned readWord() {
        unsigned w = 0;
        pins_.data = true;
        tick();
        for (unsigned k = 1; k <= 16; ++k) {
            pins_.clock = true;
            tick();
            pins_.clock = false;
            tick();
            if (k >= 2 && k < 16 && !chip_.pullsDataLow()) w |= 1u << (k - 2);
        }
        pins_.data = false;
        tick();
        return w;
    }

private:
    void tick() {
        t_ += 1000;
        chip_.update(t_, pins_);
    }

    Chip& chip_;
    Pins pins_{};
    std::uint64_t t_ = 0;
};

} // namespace vexor::sim::testing
