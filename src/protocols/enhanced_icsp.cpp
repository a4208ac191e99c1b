// SPDX-License-Identifier: GPL-3.0-or-later
#include "protocols/enhanced_icsp.h"

namespace vexor::protocols::enhanced {

namespace {

void Gap(hardware::Lines& lines, const Timing& timing) {
    lines.WaitMicroseconds(timing.gapUs);
}

// Start bit, 14 data bits, stop bit.
void SendFrame(hardware::Lines& lines, std::uint16_t word) {
    lines.ClockBit(0);
    // Least significant bit first: a word of 0001h raises DATA only on the second of the frame's
    // 16 clocks.
    for (int i = 0; i < 14; ++i) lines.ClockBit((word >> i) & 1);
    lines.ClockBit(0);
    lines.SetData(0);
}

void Load(hardware::Lines& lines, std::uint16_t code, std::uint16_t word, const Timing& timing) {
    // SendCommand ends with its own gap, so the part gets one pause between command and frame and
    // another after the frame.
    SendCommand(lines, code, timing);
    SendFrame(lines, static_cast<std::uint16_t>(word & 0x3FFF));
    Gap(lines, timing);
}

// 16 clocks with DATA released; the 14 bits after the start bit, first received bit 0.
std::uint16_t Read(hardware::Lines& lines, std::uint16_t code, const Timing& timing) {
    lines.SetData(0);
    // The six command bits are sent here and not through SendCommand, which would drive DATA low
    // and wait; for a read the line has to be released before the gap, because the part answers on
    // it.
    for (int i = 0; i < 6; ++i) lines.ClockBit((code >> i) & 1);
    lines.SetData(1);
    Gap(lines, timing);
    lines.ClockPulse(); // start bit: the part takes the line at its falling edge
    std::uint16_t word = 0;
    for (int i = 0; i < 14; ++i) {
        lines.ClockPulse();
        // Each bit is sampled after its pulse. The start bit's pulse above is not sampled, so the
        // first pass of the loop fills bit 0 and the last fills bit 13.
        if (lines.DataIn() != 0) word = static_cast<std::uint16_t>(word | (1u << i));
    }
    lines.ClockPulse(); // stop bit: the part lets the line go
    // DATA is driven again only after the stop clock; doing it earlier would set the programmer
    // against the part on the same line.
    lines.SetData(0);
    Gap(lines, timing);
    return word;
}

} // namespace

void EnterKeySequence(hardware::Lines& lines, const Timing& timing) {
    for (int i = 0; i < 32; ++i) lines.ClockBit(static_cast<int>((Key >> i) & 1u));
    // The key's 32 bits go out lowest first, and this 33rd clock completes the sequence before any
    // command may follow.
    lines.ClockBit(0);
    lines.SetData(0);
    Gap(lines, timing);
}

void SendCommand(hardware::Lines& lines, std::uint16_t code, const Timing& timing) {
    // Lowest bit first, so a code of 02h puts a one on the second clock only.
    for (int i = 0; i < 6; ++i) lines.ClockBit((code >> i) & 1);
    lines.SetData(0);
    Gap(lines, timing);
}

void LoadConfiguration(hardware::Lines& lines, std::uint16_t word, const Timing& timing) {
    Load(lines, CmdLoadConfiguration, word, timing);
}

void LoadProgram(hardware::Lines& lines, std::uint16_t word, const Timing& timing) {
    Load(lines, CmdLoadProgram, word, timing);
}

void LoadData(hardware::Lines& lines, std::uint8_t value, const Timing& timing) {
    // The byte widens to a 14-bit word whose upper six bits are zero: A5h is sent as 00A5h.
    Load(lines, CmdLoadData, value, timing);
}

std::uint16_t ReadProgram(hardware::Lines& lines, const Timing& timing) {
    return Read(lines, CmdReadProgram, timing);
}

std::uint8_t ReadData(hardware::Lines& lines, const Timing& timing) {
    return static_cast<std::uint8_t>(Read(lines, CmdReadData, timing) & 0xFF);
}

void IncrementAddress(hardware::Lines& lines, const Timing& timing) {
    SendCommand(lines, CmdIncrementAddress, timing);
}

void ResetAddress(hardware::Lines& lines, const Timing& timing) {
    SendCommand(lines, CmdResetAddress, timing);
}

void BeginInternallyTimed(hardware::Lines& lines, const Timing& timing) {
    // Only the command gap passes before this returns; waiting out the programming cycle is left
    // to the caller.
    SendCommand(lines, CmdBeginInternal, timing);
}

void BeginExternallyTimed(hardware::Lines& lines, const Timing& timing) {
    // The cycle's length is the caller's to time, by sending EndExternallyTimed when it is over.
    SendCommand(lines, CmdBeginExternal, timing);
}

void EndExternallyTimed(hardware::Lines& lines, const Timing& timing) {
    SendCommand(lines, CmdEndExternal, timing);
}

void BulkEraseProgram(hardware::Lines& lines, const Timing& timing) {
    // As with the other erase commands below, no erase time is waited here.
    SendCommand(lines, CmdBulkEraseProgram, timing);
}

void BulkEraseData(hardware::Lines& lines, const Timing& timing) {
    SendCommand(lines, CmdBulkEraseData, timing);
}

void RowErase(hardware::Lines& lines, const Timing& timing) {
    SendCommand(lines, CmdRowErase, timing);
}

} // namespace vexor::protocols::enhanced
