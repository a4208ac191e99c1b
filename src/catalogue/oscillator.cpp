// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue/oscillator.h"

namespace vexor::catalogue {

bool SelectOscillator(std::int32_t& word, std::uint16_t configMask, std::int16_t oscCalMode, int index,
                      int entryCount) {
    if (index < 0 || index >= entryCount) return false;
    const std::int32_t mask = configMask;
    if (oscCalMode == 5 || oscCalMode == 10) {
        word = (word & (mask - 19)) | ((index & 3) + (index & 4) * 4);
    } else {
        word = (word & (mask - (entryCount - 1))) | index;
    }
    return true;
}

int OscillatorIndex(std::int32_t word, std::int16_t oscCalMode) {
    switch (oscCalMode) {
    case 1:
    case 2:
        return word & 3;
    case 3:
    case 7:
    case 12:
    case 13:
        return word & 7;
    case 4:
        return word & 1;
    case 5:
    case 10:
        return (word & 3) + ((word & 0x10) != 0 ? 4 : 0);
    default:
        return 0;
    }
}

} // namespace vexor::catalogue
