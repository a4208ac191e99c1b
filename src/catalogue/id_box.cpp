#include "catalogue/id_box.h"

namespace vexor::catalogue {

std::string HexNoLeadingZeros(std::uint32_t value) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    do {
        text.insert(text.begin(), kDigits[value & 0xF]);
        value >>= 4;
    } while (value != 0);
    return text;
}

IdBoxValue IdBoxLostFocus(std::string_view text) {
    std::uint32_t v = 0;
    for (const char c : text) {
        int d = -1;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else if (c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        if (d < 0) break;
        v = (v << 4) | static_cast<std::uint32_t>(d);
        if (v > 0x3FFF) break; // the cap applies whatever follows; no overflow on long texts
    }
    IdBoxValue out;
    out.value = static_cast<std::uint16_t>(v > 0x3FFF ? 0x3FFF : v);
    out.text = HexNoLeadingZeros(out.value);
    return out;
}

} // namespace vexor::catalogue
