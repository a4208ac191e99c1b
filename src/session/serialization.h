// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The serialization (SQTP) parameters and their indicator on the main window. The parameters
// live in memory and in the serial file beside the program file; they all start at zero.

#include <cstdint>
#include <optional>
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

// The return-literal word (RETLW) that carries one byte of the number on a family: 0x800 + byte
// on the 12-bit cores, 0x3400 + byte on the 14-bit cores, 0x0C00 + byte on the PIC18; nullopt on
// a family whose memory cannot hold the number (serial EEPROMs, unsupported parts).
std::optional<std::int32_t> SerialWord(std::int16_t coreType, std::uint8_t byte);
// Whether the family takes the number into its program memory.
bool FamilyTakesSerial(std::int16_t coreType);
// "The 24LC16 cannot hold a serial number", for the commands that refuse such a family.
std::string NoSerialFamilyText(const std::string& deviceName);

// Program-memory words a compare leaves out: the serial table of a serialized image that is
// verified without the number its part was given.
struct WordRange {
    std::uint32_t first = 0;
    std::uint32_t count = 0;
    bool contains(std::uint32_t address) const { return address >= first && address - first < count; }
    bool empty() const { return count == 0; }
};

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
