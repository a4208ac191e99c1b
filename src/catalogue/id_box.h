#pragma once
// The four ID boxes of the fuse panel.

#include <cstdint>
#include <string>
#include <string_view>

namespace vexor::catalogue {

struct IdBoxValue {
    std::string text;        // what the box shows after leaving it
    std::uint16_t value = 0; // the ID word stored
};

// Leaving an ID box: the text read as unsigned hex up to the first non-hex character (empty
// or non-hex text is 0); a value above 0x3FFF becomes "3FFF", however long the text.
IdBoxValue IdBoxLostFocus(std::string_view text);

// Upper-case hexadecimal without leading zeros ("0" for zero).
std::string HexNoLeadingZeros(std::uint32_t value);

} // namespace vexor::catalogue
