// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The transfers of the enhanced mid-range parts (16F1826/1827, 16F193X and their LF versions):
// the low-voltage entry by key sequence and the enhanced command set. Six-bit commands and
// 16-clock data frames (start bit, 14 data bits, stop bit), least significant bit first; the
// host changes DATA with the rising clock edge and the part takes it on the falling one
// (DS41390A and DS41360A section 4.0). Every command and every frame is followed by TDLY, the
// "delay required between command/data or command/command" of Table 8-1. The times of the
// programming and erase cycles are the caller's; these transfers know nothing of addresses.

#include <cstdint>

#include "hardware/lines.h"

namespace vexor::protocols::enhanced {

// Table 4-1 of both documents.
inline constexpr std::uint16_t CmdLoadConfiguration = 0x00;
inline constexpr std::uint16_t CmdLoadProgram = 0x02;
inline constexpr std::uint16_t CmdLoadData = 0x03;
inline constexpr std::uint16_t CmdReadProgram = 0x04;
inline constexpr std::uint16_t CmdReadData = 0x05;
inline constexpr std::uint16_t CmdIncrementAddress = 0x06;
inline constexpr std::uint16_t CmdResetAddress = 0x16;
inline constexpr std::uint16_t CmdBeginInternal = 0x08;
inline constexpr std::uint16_t CmdBeginExternal = 0x18;
inline constexpr std::uint16_t CmdEndExternal = 0x0A;
inline constexpr std::uint16_t CmdBulkEraseProgram = 0x09;
inline constexpr std::uint16_t CmdBulkEraseData = 0x0B;
inline constexpr std::uint16_t CmdRowErase = 0x11;

// The key of the low-voltage entry, "MCHP" in ASCII (section 4.2).
inline constexpr std::uint32_t Key = 0x4D434850;

// The part's TDLY in microseconds (1 us in both documents).
struct Timing {
    double gapUs = 1.0;
};

// With VDD up for at least TENTH and MCLR at 0 V: the 32 bits of the key, least significant bit
// first ("the LSb of the least significant nibble must be shifted in first"), one bit per clock,
// then the 33rd clock of Figures 8-9 and 8-10 with DATA low. The part is in programming mode,
// its address at 0, after TDLY.
void EnterKeySequence(hardware::Lines& lines, const Timing& timing);

// Six bits of code, bit 0 first, DATA low after them, then TDLY.
void SendCommand(hardware::Lines& lines, std::uint16_t code, const Timing& timing);

// Load Configuration (address to 8000h, one latch loaded), Load Data for Program Memory (one
// latch), Load Data for Data Memory (the low 8 bits of value, six zero bits): the command, TDLY,
// the frame, TDLY.
void LoadConfiguration(hardware::Lines& lines, std::uint16_t word, const Timing& timing);
void LoadProgram(hardware::Lines& lines, std::uint16_t word, const Timing& timing);
void LoadData(hardware::Lines& lines, std::uint8_t value, const Timing& timing);

// Read Data from Program Memory (14 bits) or from Data Memory (8 bits): the command, DATA
// released, TDLY, then 16 clocks, sampled after the falling edges 2 to 15 (the part drives bit 0
// from the second rising edge on), DATA low, TDLY.
std::uint16_t ReadProgram(hardware::Lines& lines, const Timing& timing);
std::uint8_t ReadData(hardware::Lines& lines, const Timing& timing);

// The commands without data.
void IncrementAddress(hardware::Lines& lines, const Timing& timing);
void ResetAddress(hardware::Lines& lines, const Timing& timing);
void BeginInternallyTimed(hardware::Lines& lines, const Timing& timing);
void BeginExternallyTimed(hardware::Lines& lines, const Timing& timing);
void EndExternallyTimed(hardware::Lines& lines, const Timing& timing);
void BulkEraseProgram(hardware::Lines& lines, const Timing& timing);
void BulkEraseData(hardware::Lines& lines, const Timing& timing);
void RowErase(hardware::Lines& lines, const Timing& timing);

} // namespace vexor::protocols::enhanced
