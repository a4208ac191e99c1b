// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// ICSP transfers of the 12- and 14-bit cores: 6-bit commands and 16-clock data frames,
// least significant bit first; every data bit is ClockBit(bit) (two writes). The device
// keeps its own address counter; these transfers know nothing of addresses.

#include "hardware/lines.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace vexor::protocols {

// What the transfers need to know of the selected device; from its DeviceRecord that is
// {.parityMode = ParityMode != 0, .core12 = CoreType == 4}.
struct IcspOptions {
    bool parityMode = false; // ParityMode: two parity bits on outgoing program and configuration words,
                             // two extra clocks before incoming program words
    bool core12 = false;     // the 12-bit core (algorithm family 4): a wait before a read frame too
    // TDLY: microseconds between the last clock of a command and the first of its data frame,
    // and between a data frame and the next command (the part's programming document).
    double commandGapUs = 1.0;
    // The bits of a word ReadData keeps: the 12-bit parts that send bits 13-12 as ones are read
    // with 0xFFF.
    std::uint16_t readMask = 0x3FFF;
};

// Command values (codes written most significant bit first in the device documentation).
inline constexpr std::uint16_t CmdLoadConfiguration = 0; // 000000
inline constexpr std::uint16_t CmdEraseLoadFirst = 1;    // 000001
inline constexpr std::uint16_t CmdLoadData = 2;          // 000010
inline constexpr std::uint16_t CmdLoadDataEE = 3;        // 000011
inline constexpr std::uint16_t CmdReadData = 4;          // 000100
inline constexpr std::uint16_t CmdReadDataEE = 5;        // 000101
inline constexpr std::uint16_t CmdIncrementAddress = 6;  // 000110
inline constexpr std::uint16_t CmdEraseLoadSecond = 7;   // 000111
inline constexpr std::uint16_t CmdBeginProgramming = 8;  // 001000
inline constexpr std::uint16_t CmdBulkEraseProgram = 9;  // 001001
inline constexpr std::uint16_t CmdBulkEraseData = 11;    // 001011
inline constexpr std::uint16_t CmdEndProgramming = 14;   // 001110
inline constexpr std::uint16_t CmdEndProgramming89 = 23; // 010111 (families 8 and 9)
inline constexpr std::uint16_t CmdBeginProgramOnly = 24; // 011000 (families 8 and 9)

// Value of a text of 0 and 1 digits, most significant first ("011000" -> 24). Each
// character's digit value is weighted by 2 to the power of its distance from the last
// character; a character that is not a digit counts 0.
std::uint16_t BinToNum(std::string_view text);
// The 14 low bits of value as "0"/"1", bit 13 first.
std::string NumToBin(std::uint32_t value);

// Parity bits of a 14-bit word: A makes the odd bits (13, 11, .., 1) even, B makes the even
// bits (12, 10, .., 0) odd.
int ParityA(std::uint16_t word);
int ParityB(std::uint16_t word);

// Bits 0..5 of value, bit 0 first; DATA is left at the last bit sent.
void SendCommand(hardware::Lines& lines, std::uint16_t value);
// SendCommand, then SetData(1).
void SendCommandRelease(hardware::Lines& lines, std::uint16_t value);
void IncrementAddress(hardware::Lines& lines); // command 6; DATA left low
void BeginProgramming(hardware::Lines& lines); // command 8, then SetData(0)
void EndProgramming(hardware::Lines& lines);   // command 14, then SetData(0)

// Command 0, TDLY, frame (start 0, [parity A, B], 14 data bits, stop 0), SetData(0).
void LoadConfiguration(hardware::Lines& lines, std::uint16_t word, const IcspOptions& options);
// Command 2, TDLY, frame with parity as above, SetData(0), TDLY. Bits 14 and 15
// of word are dropped.
void LoadData(hardware::Lines& lines, std::uint16_t word, const IcspOptions& options);
// Command 3, TDLY, frame without parity bits whatever ParityMode says, SetData(0).
void LoadDataEE(hardware::Lines& lines, std::uint16_t value, const IcspOptions& options = {});
// Command 4, release, [TDLY on the 12-bit core], start clock, [two parity clocks],
// 14 clocks each followed by a sample, stop clock, SetData(0). First bit received is bit 0; the
// word is returned AND readMask.
std::uint16_t ReadData(hardware::Lines& lines, const IcspOptions& options);
// Command 5, release, start clock, 14 sampled clocks, stop clock, SetData(0); the low 8 bits.
std::uint8_t ReadDataEE(hardware::Lines& lines);

// Erase sequences.
void BulkErase(hardware::Lines& lines, const IcspOptions& options);
// The code-protect-disable sequence: Load Configuration, to 2007h, 000001, 000111, 001000,
// waitUnits unit delays, 000001, 000111.
void DisableCodeProtect(hardware::Lines& lines, const IcspOptions& options, int waitUnits);

} // namespace vexor::protocols
