#pragma once
// The serialization (SQTP) parameters and their indicator on the main window. The parameters
// live in memory and in the serial file beside the program file; they all start at zero.

#include <cstdint>
#include <string>

namespace vexor::session {

class Context;

struct Serialization {
    // The number the next device receives; a whole number.
    double SerialNumber = 0;
    // Word address in ProgramWords of the number's first (least significant) byte.
    std::int16_t SerialStart = 0;
    // Bytes, that is words, the number occupies: 0 to 8.
    std::int16_t SerialSize = 0;
    // Added to SerialNumber after each successfully programmed device.
    std::int16_t SerialIncrement = 0;
    // 1: every device gets a random number from 1 to 10^SerialSize instead. Not in the file.
    std::int16_t SerialRandom = 0;
};

// The largest number the return-literal table can carry (it is split as a 32-bit integer).
inline constexpr double LargestSerialNumber = 2147483647.0;

// SQTP is ticked and both SerialSize and SerialIncrement are non-zero (random mode too).
bool SerializationActive(const Context& context);

// The number as a whole decimal number, left-padded with zeros to at least digits digits.
std::string SerialNumberText(double number, int digits);

// The SQTP tick and the indicator's colour: cyan while on, grey while off.
void ShowSerializationOn(Context& context, bool on);
// The indicator shows number with at least SerialSize digits.
void ShowSerialNumber(Context& context, double number);

// Writes the serial file of ImageFile from SerialNumber, SerialStart, SerialSize and
// SerialIncrement (atomically, see serial_file.h). Returns an empty string on success,
// otherwise the text of the message that tells the failure.
std::string SaveSerialFile(const Context& context);

} // namespace vexor::session
