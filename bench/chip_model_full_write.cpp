// SPDX-License-Identifier: GPL-3.0-or-later
// Wall time of a simulated full write, driven at pin level straight into the chip models:
// the whole 64 KB of a 24LC515 in 64-byte pages with acknowledge polling, and the whole
// 32 KB of an 18F452 in 8-byte blocks with the 1 ms programming hold. Each pin change costs
// 1 us of simulated time, as a port write does on the board. No programmer and no mode: the
// pins are driven straight. Each run must leave the chip holding every byte written, and the
// EEPROM must acknowledge every byte it is sent.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "chip_memory.h"
#include "sim/eeprom24_chip.h"
#include "sim/pic18_chip.h"

namespace {

using vexor::sim::Chip;
using vexor::sim::Pins;

class PinDriver {
public:
    explicit PinDriver(Chip& chip) : chip_(chip) {}
    void set(bool& line, bool level) {
        line = level;
        now_ += 1000;
        chip_.update(now_, pins_);
    }
    void hold(std::uint64_t ns) { now_ += ns; }
    Pins pins_{};
    Chip& chip_;
    std::uint64_t now_ = 0;
};

bool i2cByte(PinDriver& d, std::uint8_t b) {
    for (int i = 7; i >= 0; --i) {
        d.set(d.pins_.data, ((b >> i) & 1) != 0);
        d.set(d.pins_.clock, true);
        d.set(d.pins_.clock, false);
    }
    d.set(d.pins_.data, true);
    d.set(d.pins_.clock, true);
    const bool acknowledged = d.chip_.pullsDataLow();
    d.set(d.pins_.clock, false);
    return acknowledged;
}

void i2cStart(PinDriver& d) {
    d.set(d.pins_.data, true);
    d.set(d.pins_.clock, true);
    d.set(d.pins_.data, false);
    d.set(d.pins_.clock, false);
}

void i2cStop(PinDriver& d) {
    d.set(d.pins_.data, false);
    d.set(d.pins_.clock, true);
    d.set(d.pins_.data, true);
}

// Never blank, so that each byte shows in the chip's memory.
std::uint8_t EepromByte(std::uint32_t a) {
    return static_cast<std::uint8_t>(vexor::bench::FillValue(a, 0xFF));
}

std::uint16_t Pic18Word(std::uint32_t wordAddress) {
    return static_cast<std::uint16_t>(vexor::bench::FillValue(wordAddress, 0xFFFF));
}

// Whether the chip holds expected; if not, the benchmark is marked failed. The check is not
// part of the time reported.
bool Holds(benchmark::State& state, const Chip& chip, const vexor::sim::ByteMap& expected) {
    const std::string difference = vexor::bench::FirstDifference(chip.exportMemory(), expected);
    if (difference.empty()) return true;
    state.SkipWithError(("the chip does not hold what was written: " + difference).c_str());
    return false;
}

void BM_Eeprom24LC515FullWrite(benchmark::State& state) {
    state.SetLabel("24LC515, pins driven straight");
    vexor::sim::ByteMap expected;
    for (std::uint32_t a = 0; a < 0x10000; ++a) expected[a] = EepromByte(a);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        auto chip = vexor::sim::makeEeprom24Chip("24LC515", 1, {});
        PinDriver d(*chip);
        d.pins_.vdd = 5.0;
        d.set(d.pins_.data, true);
        bool acknowledged = true;
        for (std::uint32_t a = 0; a < 0x10000; a += 64) {
            const std::uint8_t control = a >= 0x8000 ? 0xA8 : 0xA0;
            i2cStart(d);
            acknowledged = i2cByte(d, control) && acknowledged;
            acknowledged = i2cByte(d, static_cast<std::uint8_t>((a >> 8) & 0x7F)) && acknowledged;
            acknowledged = i2cByte(d, static_cast<std::uint8_t>(a)) && acknowledged;
            for (unsigned i = 0; i < 64; ++i) acknowledged = i2cByte(d, EepromByte(a + i)) && acknowledged;
            i2cStop(d);
            do i2cStart(d);
            while (!i2cByte(d, control));
            i2cStop(d);
        }
        const auto end = std::chrono::steady_clock::now();
        if (!acknowledged) {
            state.SkipWithError("the EEPROM did not acknowledge every byte");
            break;
        }
        if (!Holds(state, *chip, expected)) break;
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
}
BENCHMARK(BM_Eeprom24LC515FullWrite)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->UseManualTime();

void pic18Bits(PinDriver& d, unsigned value, unsigned count) {
    for (unsigned i = 0; i < count; ++i) {
        d.set(d.pins_.data, ((value >> i) & 1u) != 0);
        d.set(d.pins_.clock, true);
        d.set(d.pins_.clock, false);
    }
}

void pic18Send(PinDriver& d, unsigned command, unsigned operand) {
    pic18Bits(d, command, 4);
    pic18Bits(d, operand, 16);
}

void BM_Pic18F452FullWrite(benchmark::State& state) {
    state.SetLabel("18F452, pins driven straight");
    vexor::sim::ByteMap expected;
    for (std::uint32_t w = 0; w < 0x4000; ++w) {
        expected[2 * w] = static_cast<std::uint8_t>(Pic18Word(w));
        expected[2 * w + 1] = static_cast<std::uint8_t>(Pic18Word(w) >> 8);
    }
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        auto chip = vexor::sim::makePic18Chip("18F452", 1, {});
        PinDriver d(*chip);
        d.pins_.vdd = 5.0;
        d.set(d.pins_.clock, false);
        d.pins_.vpp = 13.0;
        d.set(d.pins_.clock, false);
        pic18Send(d, 0, 0x8EA6); // BSF EECON1, EEPGD
        pic18Send(d, 0, 0x9CA6); // BCF EECON1, CFGS
        for (std::uint32_t a = 0; a < 0x8000; a += 8) {
            pic18Send(d, 0, 0x0E00 | (a >> 16));
            pic18Send(d, 0, 0x6EF8);
            pic18Send(d, 0, 0x0E00 | ((a >> 8) & 0xFF));
            pic18Send(d, 0, 0x6EF7);
            pic18Send(d, 0, 0x0E00 | (a & 0xFF));
            pic18Send(d, 0, 0x6EF6);
            for (unsigned i = 0; i < 3; ++i) pic18Send(d, 0b1101, Pic18Word(a / 2 + i));
            pic18Send(d, 0b1111, Pic18Word(a / 2 + 3));
            pic18Bits(d, 0, 3);
            d.set(d.pins_.clock, true);
            d.hold(1'000'000);
            d.set(d.pins_.clock, false);
            pic18Bits(d, 0, 16);
        }
        const auto end = std::chrono::steady_clock::now();
        if (!Holds(state, *chip, expected)) break;
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
}
BENCHMARK(BM_Pic18F452FullWrite)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->UseManualTime();

} // namespace
