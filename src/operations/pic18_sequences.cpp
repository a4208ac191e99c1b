#include "operations/pic18_sequences.h"

#include <cmath>

#include "protocols/pic18.h"

namespace vexor::operations {

namespace p = protocols;

namespace {

// One calibrated unit: the clock reads of 1001 ms divided by 12000.
constexpr double UnitMs = 1001.0 / 12000.0;

} // namespace

void Pic18Instruction(hardware::Lines& lines, std::uint16_t instruction) {
    p::SendCommand4(lines, p::Pic18CoreInstruction);
    p::SendPayload16(lines, instruction);
}

void Pic18SetTablePointer(hardware::Lines& lines, std::uint32_t address) {
    Pic18Instruction(lines, static_cast<std::uint16_t>(Pic18Movlw + ((address >> 16) & 0xFF)));
    Pic18Instruction(lines, Pic18MovwfTblptrU);
    Pic18Instruction(lines, static_cast<std::uint16_t>(Pic18Movlw + ((address >> 8) & 0xFF)));
    Pic18Instruction(lines, Pic18MovwfTblptrH);
    Pic18Instruction(lines, static_cast<std::uint16_t>(Pic18Movlw + (address & 0xFF)));
    Pic18Instruction(lines, Pic18MovwfTblptrL);
}

std::uint8_t Pic18ReadTableByte(hardware::Lines& lines) {
    p::SendCommand4(lines, p::Pic18TableReadPostInc);
    p::SendByteRelease(lines, 0);
    // The port write that releases DATA is the pause before the device's first bit.
    lines.SetData(1);
    // Each bit is sampled while CLOCK is high: the part drives it from the rising edge and
    // lets the line go at the falling edge of the last clock, so a sample taken after that
    // edge (as ReadByte does) finds bit 7 pulled up.
    unsigned value = 0;
    for (int bit = 0; bit < 8; ++bit) {
        lines.SetClock(true);
        if (lines.DataIn() != 0) value |= 1u << bit;
        lines.SetClock(false);
    }
    return static_cast<std::uint8_t>(value);
}

std::uint16_t Pic18ReadTableWord(hardware::Lines& lines) {
    const std::uint8_t low = Pic18ReadTableByte(lines);
    const std::uint8_t high = Pic18ReadTableByte(lines);
    return static_cast<std::uint16_t>(low | (high << 8));
}

void Pic18ProgrammingNop(hardware::Lines& lines) {
    for (int bit = 0; bit < 3; ++bit) {
        lines.SetData(0);
        lines.ClockPulse();
    }
    lines.SetData(0);
    lines.SetClock(true);
    Pic18Wait(lines, 1);
    lines.SetClock(false);
    p::SendPayload16(lines, Pic18Nop);
}

void Pic18Wait(hardware::Lines& lines, float ms) {
    if (ms >= 20.0f) {
        lines.Delay(ms);
        return;
    }
    // One unit more than the nominal count: the calibration rounds the unit to whole clock
    // reads, so a unit may fall short of 1/12 ms by up to half a read.
    const auto units = static_cast<int>(std::ceil(static_cast<double>(ms) / UnitMs - 1e-9)) + 1;
    for (int i = 0; i < units; ++i) lines.UnitDelay();
}

} // namespace vexor::operations
