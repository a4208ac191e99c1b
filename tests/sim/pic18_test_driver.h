// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A hand driver for the PIC18 model: it sets the chip's pins with time stamps the way the
// programming document's waveforms do (data put on PGD, then a PGC pulse; the chip
// latches on the falling edge), one pin change per microsecond.

#include <cstdint>

#include "sim/chip.h"

namespace vexor::sim::test {

class Pic18Driver {
public:
    static constexpr std::uint64_t kStepNs = 1000;

    explicit Pic18Driver(Chip& chip) : chip_(chip) {}

    void wait(std::uint64_t ns) {
        now_ += ns;
        chip_.update(now_, pins_);
    }
    void setVdd(double volts) {
        pins_.vdd = volts;
        wait(kStepNs);
    }
    void setVpp(double volts) {
        pins_.vpp = volts;
        wait(kStepNs);
    }
    void enter() {
        pins_.data = false;
        pins_.clock = false;
        setVdd(5.0);
        setVpp(13.0);
        wait(100'000);
    }
    void leave() {
        setVpp(0.0);
        setVdd(0.0);
    }

    // One clock with the data level set before the rising edge; the clock stays high for highNs
    // (each pin change reaches the chip stamped with the moment it happens).
    void clock(bool data, std::uint64_t highNs = kStepNs) {
        pins_.data = data;
        wait(kStepNs);
        pins_.clock = true;
        wait(kStepNs);
        now_ += highNs;
        pins_.clock = false;
        chip_.update(now_, pins_);
    }
    void send(std::uint8_t command, std::uint16_t operand) {
        for (unsigned i = 0; i < 4; ++i) clock(((command >> i) & 1u) != 0);
        for (unsigned i = 0; i < 16; ++i) clock(((operand >> i) & 1u) != 0);
    }
    void core(std::uint16_t instruction) { send(0b0000, instruction); }

    // A read command (table read or shift-out): eight clocks in, then eight clocks with the
    // line released and sampled while the clock is high.
    std::uint8_t read(std::uint8_t command) {
        for (unsigned i = 0; i < 4; ++i) clock(((command >> i) & 1u) != 0);
        for (unsigned i = 0; i < 8; ++i) clock(false);
        unsigned value = 0;
        pins_.data = true;
        for (unsigned i = 0; i < 8; ++i) {
            wait(kStepNs);
            pins_.clock = true;
            wait(kStepNs);
            if (!chip_.pullsDataLow()) value |= 1u << i;
            pins_.clock = false;
            wait(kStepNs);
        }
        return static_cast<std::uint8_t>(value);
    }
    std::uint8_t tableReadPostInc() { return read(0b1001); }

    void setTblptr(std::uint32_t address) {
        core(static_cast<std::uint16_t>(0x0E00 | ((address >> 16) & 0xFF))); // MOVLW
        core(0x6EF8);                                                        // MOVWF TBLPTRU
        core(static_cast<std::uint16_t>(0x0E00 | ((address >> 8) & 0xFF)));
        core(0x6EF7); // MOVWF TBLPTRH
        core(static_cast<std::uint16_t>(0x0E00 | (address & 0xFF)));
        core(0x6EF6); // MOVWF TBLPTRL
    }
    // EECON1 for program memory (EEPGD = 1, CFGS = 0) or for configuration (EEPGD = CFGS = 1).
    void selectCode() {
        core(0x8EA6); // BSF EECON1, EEPGD
        core(0x9CA6); // BCF EECON1, CFGS
    }
    void selectConfig() {
        core(0x8EA6); // BSF EECON1, EEPGD
        core(0x8CA6); // BSF EECON1, CFGS
    }
    // The NOP after a 1111: its fourth clock held high for holdNs, then low for dischargeNs.
    void programmingNop(std::uint64_t holdNs, std::uint64_t dischargeNs = 100'000) {
        for (unsigned i = 0; i < 3; ++i) clock(false);
        clock(false, holdNs);
        wait(dischargeNs); // P10
        for (unsigned i = 0; i < 16; ++i) clock(false);
    }

    Pins& pins() { return pins_; }
    std::uint64_t now() const { return now_; }

private:
    Chip& chip_;
    Pins pins_{};
    std::uint64_t now_ = 0;
};

} // namespace vexor::sim::test
