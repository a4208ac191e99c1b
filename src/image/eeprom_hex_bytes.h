#pragma once
// Serial-EEPROM HEX files in either of two layouts.
//
// The program saves an EEPROM image as it saves a PIC's: one 16-bit word per image entry, low
// byte first, so entry i sits at byte address 2 × i with a high byte of 00 (and the records run
// to twice the chip's size). Other tools and EEPROM readers write one byte per address. A file
// is taken as the program's own word layout, and read as before, unless every record parses
// and one of these holds:
//   - a data record starts at an odd address or holds an odd number of bytes,
//   - a byte in a high-byte position (odd offset in the record) is not 00.
// A byte-per-address file whose every odd address holds 00 therefore reads as words; such a
// file is no image a device of this kind usually holds, and the word reading keeps every file
// the program saved loading exactly as it was saved. A byte-per-address file is read byte for byte: byte k of a record
// at address A (plus the extended linear address × 10000h) goes to ProgramWords[A + k]; bytes beyond the image are
// dropped. A file the reader cannot parse record by record stays with the word reader.

#include <cstdint>
#include <functional>
#include <string_view>

#include "image/intel_hex_reader.h"
#include "image/memory_image.h"
#include "image/selected_device.h"

namespace vexor::image {

// Whether text, for the selected serial EEPROM, holds one byte per address (see above).
bool HoldsOneBytePerAddress(std::string_view text, const SelectedDevice& device);

// Reads a byte-per-address file into ProgramWords. progress(percent) is called now and then
// when it is set.
HexReadOutcome ReadEepromBytes(MemoryImage& image, std::string_view text, const std::function<void(int)>& progress);

} // namespace vexor::image
