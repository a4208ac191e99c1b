// SPDX-License-Identifier: GPL-3.0-or-later
#include "wire/icsp_decoder.h"

namespace vexor::wire {

// Cuts the pulses of one entry into commands of six clocks, each followed by a frame of 16 when
// withData lists it. The index i runs through the pulses once, shared by TakeBits and the frame
// loop. An entry that ends early leaves its last word marked incomplete.
std::vector<IcspWord> DecodeIcsp(const Entry& entry, const std::set<std::uint8_t>& withData) {
    std::vector<IcspWord> words;
    const auto& p = entry.pulses;
    std::size_t i = 0;
    while (i < p.size()) {
        IcspWord w;
        w.commandStart = p[i].rise;
        w.level = p[i].level;
        const PulseBits command = TakeBits(p, i, 6);
        w.command = static_cast<std::uint8_t>(command.value);
        // TakeBits has moved i past the command, so i - 1 is its last pulse.
        w.commandEnd = p[i - 1].fall;
        if (command.count < 6) {
            w.complete = false;
            words.push_back(w);
            break;
        }
        if (withData.count(w.command) != 0) {
            w.hasData = true;
            w.released = true;
            std::size_t m = 0;
            if (i < p.size()) w.dataStart = p[i].rise;
            for (; m < 16 && i < p.size(); ++m, ++i) {
                if (p[i].bit) w.frame = static_cast<std::uint16_t>(w.frame | (1u << m));
                // Clocks 1 to 14 carry the data; 0 and 15 are the start and stop bits, which the
                // host may drive.
                if (m >= 1 && m <= 14 && !p[i].hostBit) w.released = false;
            }
            w.dataEnd = p[i - 1].fall;
            if (m < 16) w.complete = false;
        }
        words.push_back(w);
    }
    return words;
}

} // namespace vexor::wire
