// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/pic18_sequences.h"

#include "protocols/pic18.h"

namespace vexor::operations {

namespace p = protocols;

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

namespace {

// A command that has the device shift a byte out: eight zero operand bits, DATA released,
// then the byte, least significant bit first.
std::uint8_t ReadOut(hardware::Lines& lines, std::uint16_t command) {
    p::SendCommand4(lines, command);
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

} // namespace

std::uint8_t Pic18ReadTableByte(hardware::Lines& lines) {
    return ReadOut(lines, p::Pic18TableReadPostInc);
}

std::uint8_t Pic18ShiftOutTablat(hardware::Lines& lines) {
    return ReadOut(lines, p::Pic18ShiftOutTablat);
}

void Pic18SetDataAddress(hardware::Lines& lines, std::uint32_t address, bool wide) {
    Pic18Instruction(lines, static_cast<std::uint16_t>(Pic18Movlw + (address & 0xFF)));
    Pic18Instruction(lines, Pic18MovwfEeadr);
    if (!wide) return;
    Pic18Instruction(lines, static_cast<std::uint16_t>(Pic18Movlw + ((address >> 8) & 0xFF)));
    Pic18Instruction(lines, Pic18MovwfEeadrh);
}

void Pic18TablePointer::Set(hardware::Lines& lines, std::uint32_t address) {
    constexpr std::uint16_t Moves[] = {Pic18MovwfTblptrU, Pic18MovwfTblptrH, Pic18MovwfTblptrL};
    for (int byte = 0; byte < 3; ++byte) {
        const int shift = 16 - 8 * byte;
        const std::uint32_t wanted = (address >> shift) & 0xFF;
        if (known_ && ((address_ >> shift) & 0xFF) == wanted) continue;
        Pic18Instruction(lines, static_cast<std::uint16_t>(Pic18Movlw + wanted));
        Pic18Instruction(lines, Moves[byte]);
    }
    address_ = address;
    known_ = true;
}

std::uint16_t Pic18ReadTableWord(hardware::Lines& lines) {
    const std::uint8_t low = Pic18ReadTableByte(lines);
    const std::uint8_t high = Pic18ReadTableByte(lines);
    return static_cast<std::uint16_t>(low | (high << 8));
}

void Pic18ProgrammingNop(hardware::Lines& lines, float holdMs, double dischargeUs) {
    for (int bit = 0; bit < 3; ++bit) {
        lines.SetData(0);
        lines.ClockPulse();
    }
    lines.SetData(0);
    lines.SetClock(true);
    Pic18Wait(lines, holdMs);
    lines.SetClock(false);
    lines.WaitMicroseconds(dischargeUs);
    p::SendPayload16(lines, Pic18Nop);
}

void Pic18Wait(hardware::Lines& lines, float ms) {
    if (ms >= 20.0f) {
        lines.Delay(ms);
        return;
    }
    // The calibrated reads of the full time; they allow for the rounding of the unit.
    lines.WaitMicroseconds(static_cast<double>(ms) * 1000.0);
}

void Pic18UnlockAndStart(hardware::Lines& lines) {
    Pic18Instruction(lines, static_cast<std::uint16_t>(Pic18Movlw + 0x55));
    Pic18Instruction(lines, Pic18MovwfEecon2);
    Pic18Instruction(lines, static_cast<std::uint16_t>(Pic18Movlw + 0xAA));
    Pic18Instruction(lines, Pic18MovwfEecon2);
    Pic18Instruction(lines, Pic18BsfWr);
}

} // namespace vexor::operations
