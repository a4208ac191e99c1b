// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// PIC18 transfers: a 4-bit command then a 16-bit operand, least significant bit first, one
// ClockBit per bit (DATA with the rising edge, latched on the falling one); data from the device is read a byte at a
// time. The sequences built from these (table pointer, reads, erase, block writes, the programming hold) belong to the
// device operations.

#include "hardware/lines.h"

#include <cstdint>

namespace vexor::protocols {

// 4-bit commands.
inline constexpr std::uint16_t Pic18CoreInstruction = 0;    // 0000, 16-bit instruction
inline constexpr std::uint16_t Pic18ShiftOutTablat = 2;     // 0010, 8 clocks out, TABLAT in
inline constexpr std::uint16_t Pic18TableReadPostInc = 9;   // 1001, 8 clocks out, 8 bits in
inline constexpr std::uint16_t Pic18TableWrite = 12;        // 1100
inline constexpr std::uint16_t Pic18TableWritePostInc = 13; // 1101, post-increment by 2
inline constexpr std::uint16_t Pic18TableWriteStart = 15;   // 1111, write and start programming

// Bits 0..3 of value, bit 0 first; DATA is left at the last bit sent.
void SendCommand4(hardware::Lines& lines, std::uint16_t value);
// Bits 0..15 of value, bit 0 first, then SetData(0).
void SendPayload16(hardware::Lines& lines, std::uint32_t value);
// Bits 0..7 of value, bit 0 first, then SetData(1), leaving the line to the device. Two of
// these make one 16-bit operand, the first call's byte being the low byte.
void SendByteRelease(hardware::Lines& lines, std::uint16_t value);
// Eight times ClockPulse then a sample of the return line; the first bit received is bit 0.
// The caller releases DATA first.
std::uint8_t ReadByte(hardware::Lines& lines);

} // namespace vexor::protocols
