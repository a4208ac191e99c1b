// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// InsertSerial: the serial number laid into the program image as return-literal words, one
// per byte, least significant byte at SerialStart: 0x800 + byte on the 12-bit cores, 0x3400 +
// byte on the 14-bit cores, 0x0C00 + byte on the PIC18 (session::SerialWord). A family whose
// memory cannot hold the number is refused, never skipped.

#include <optional>
#include <string>

#include "session/context.h"

namespace vexor::operations {

// The random number of a draw r in [0, 1): floor(r * 10^size + 1), 1 to 10^size.
double SerialFromDraw(double r, std::int16_t size);
// A random number from 1 to 10^size, drawn from a generator seeded afresh from the clock.
double RandomSerialNumber(std::int16_t size);

// Why the number cannot be laid into the image of this device, or nullopt when it can: a
// family that cannot hold it, a table that runs past the last program address or over the
// factory calibration word kept there, or (in increment mode) a number outside 0 to
// 2147483647 or too large for SerialSize bytes, which would hand the same words to two devices.
std::optional<std::string> SerialRefusal(const session::Context& context);

// Writes the words of number at SerialStart (as far as the table and the image reach) and
// rebuilds the program list. Nothing is written for a number SerialRefusal would refuse.
void LaySerialNumber(session::Context& context, double number);

// The image shows the number the next device receives: SerialNumber, or in random mode a new
// random number from 1 to 10^SerialSize, which the indicator then shows. SerialNumber itself is
// not changed.
void InsertSerial(session::Context& context);

// The words of the serial table (SerialStart onwards, SerialSize of them) as the image holds
// them now.
std::vector<std::int32_t> SerialTableWords(const session::Context& context);

} // namespace vexor::operations
