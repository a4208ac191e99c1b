// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The I2C bus driven bit by bit on the programmer's lines: SDA out is DATA (1 = released),
// SCL is CLOCK, SDA in is the return line. No arbitration, clock stretching or bus recovery.

#include "hardware/lines.h"

#include <cstdint>

namespace vexor::protocols {

// The wait inside a start and a stop condition: 4.7 us, the longest start and stop setup
// time and bus free time of the 24-series EEPROMs at any supply (DS21673, 24LC515: TSU:STA
// and TBUF 4700 ns, TSU:STO 4000 ns at 1.7-2.5 V; 600 to 1300 ns at 2.5-5.5 V). At the
// 5.0 V the programmer gives them every other bus time they ask lies within one port write
// (THIGH 600 ns) or two (TLOW 1300 ns).
inline constexpr double ConditionWaitUs = 4.7;

// SetData(1), SetClock(true), ConditionWaitUs, SetData(0), SetClock(false).
void I2CStart(hardware::Lines& lines);
// SetClock(false), SetData(0), ConditionWaitUs, SetClock(true), SetData(1).
void I2CStop(hardware::Lines& lines);
// Bits 7..0 of b with WriteBitClocked, then the ninth clock with ReadBitClocked; returns
// the acknowledge bit (0 = acknowledged).
int I2CWriteByte(hardware::Lines& lines, std::uint16_t b);
// SetData(1), then eight times SetClock(true), DataIn, SetClock(false), most significant bit
// first; no ninth clock, SDA left released.
std::uint8_t I2CReadByte(hardware::Lines& lines);
// The master's acknowledge after a byte read: SetData(0), ClockPulse.
void I2CAck(hardware::Lines& lines);
// The master's "no acknowledge" after the last byte of a read: SetData(1), ClockPulse. The
// EEPROM then releases SDA, so that the stop that follows is seen.
void I2CNack(hardware::Lines& lines);

} // namespace vexor::protocols
