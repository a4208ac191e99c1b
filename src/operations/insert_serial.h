#pragma once
// InsertSerial: the serial number laid into the program image as return-literal words, one
// per byte, least significant byte at SerialStart: 0x800 + byte on the 12-bit core (CoreType
// 4), 0x3400 + byte on core types 1 and 2. Every other family keeps its image unchanged.

#include <optional>
#include <string>

#include "session/context.h"

namespace vexor::operations {

// The random number of a draw r in [0, 1): floor(r * 10^size + 1), 1 to 10^size.
double SerialFromDraw(double r, std::int16_t size);
// A random number from 1 to 10^size, drawn from a generator seeded afresh from the clock.
double RandomSerialNumber(std::int16_t size);

// Whether the selected family takes the number into its image.
bool FamilyTakesSerial(std::int16_t coreType);

// Why the number cannot be laid into the image of this device, or nullopt when it can: a table
// that runs past the last program address, or (in increment mode) a number outside 0 to
// 2147483647 or too large for SerialSize bytes, which would hand the same words to two devices.
// Families that keep their image unchanged are never refused.
std::optional<std::string> SerialRefusal(const session::Context& context);

// Writes the number (in random mode a new random number from 1 to 10^SerialSize, which the
// indicator then shows; SerialNumber itself is not changed) and rebuilds the program list.
// A number that SerialRefusal refuses is not written.
void InsertSerial(session::Context& context);

// Before programming, when serialization is active: no serial file to keep the
// number in ("You need to open a HEX file first...") or a SerialRefusal is told (quiet mode:
// "Erro gravando dados" and the end of the program) and false returned; otherwise InsertSerial
// and the user interface catches up.
bool InsertSerialBeforeProgramming(session::Context& context);

} // namespace vexor::operations
