// SPDX-License-Identifier: GPL-3.0-or-later
#include "wire/pic18_decoder.h"

namespace vexor::wire {

// Cuts the clock pulses of one entry into words by counting: four for the command, then up to
// sixteen for the operand. TakeBits moves the index on, so p[i - 1] is the last pulse taken. A
// short command ends the list with an incomplete word.
std::vector<Pic18Word> DecodePic18(const Entry& entry) {
    std::vector<Pic18Word> words;
    const auto& p = entry.pulses;
    std::size_t i = 0;
    while (i < p.size()) {
        Pic18Word w;
        w.start = p[i].rise;
        w.level = p[i].level;
        const PulseBits command = TakeBits(p, i, 4);
        w.command = static_cast<std::uint8_t>(command.value);
        if (command.count < 4) {
            w.complete = false;
            w.end = p[i - 1].fall;
            words.push_back(w);
            break;
        }
        const ClockPulse& fourth = p[i - 1];
        w.fourthHighNs = fourth.fall - fourth.rise;
        // Stays 0 when no pulse follows the command.
        if (i < p.size()) w.lowAfterFourthNs = p[i].rise - fourth.fall;
        const PulseBits operand = TakeBits(p, i, 16);
        w.operand = static_cast<std::uint16_t>(operand.value);
        w.end = p[i - 1].fall;
        if (operand.count < 16) w.complete = false;
        words.push_back(w);
    }
    return words;
}

} // namespace vexor::wire
