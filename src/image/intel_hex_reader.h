#pragma once
// The Intel HEX part of the program-file reader: takes the file's text record by record and
// routes each word by the selected device. Every field is taken by position; a field's value is
// formed from its hexadecimal digits up to the first character that is not one. Whatever the
// text holds, nothing is read or written outside the text and the image's arrays.

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "image/memory_image.h"
#include "image/selected_device.h"

namespace vexor::image {

struct HexReadOutcome {
    bool SawRecord = false;        // at least one ":" followed by a two-digit byte count
    bool EndRecordMissing = false; // the text ended before an end record or a zero-length record
    // PIC18: the first program word the file gives beyond the part's program memory (a file
    // for a larger part); that word and the ones after it are not programmed.
    std::optional<std::uint32_t> FirstWordBeyond;
};

// Extended linear addresses and the PIC18 configuration area: devices with a last program
// address above 0x2000 (PIC18 parts and serial EEPROMs larger than 8 KB) and every PIC18 part
// (CoreType 7), also those of 8 K words, whose configuration records would otherwise land on
// the first program words.
bool TakesPic18Route(const SelectedDevice& device);

// blankingLimit chooses whether progress is reported (only above 32767). A serial EEPROM's file
// that holds one byte per address is read byte for byte (eeprom_hex_bytes.h tells the layouts
// apart); every other file word by word as below.
HexReadOutcome ReadIntelHex(MemoryImage& image, const SelectedDevice& device, std::string_view text,
                            std::uint32_t blankingLimit, const std::function<void(int)>& progress);

// n / 2 rounded to the nearest whole number, ties to the even one (1 -> 0, 3 -> 2, 5 -> 2).
constexpr std::uint32_t HalfToEven(std::uint32_t n) {
    const std::uint32_t half = n / 2;
    return (n % 2 != 0 && half % 2 != 0) ? half + 1 : half;
}

} // namespace vexor::image
