// SPDX-License-Identifier: GPL-3.0-or-later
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

} // namespace vexor::catalogue
