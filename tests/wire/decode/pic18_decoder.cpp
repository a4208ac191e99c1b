#include "wire/decode/pic18_decoder.h"

namespace vexor::wire {

std::vector<Pic18Word> DecodePic18(const Entry& entry) {
    std::vector<Pic18Word> words;
    const auto& p = entry.pulses;
    std::size_t i = 0;
    while (i < p.size()) {
        Pic18Word w;
        w.start = p[i].rise;
        w.level = p[i].level;
        std::size_t n = 0;
        for (; n < 4 && i < p.size(); ++n, ++i)
            if (p[i].bit) w.command = static_cast<std::uint8_t>(w.command | (1u << n));
        if (n < 4) {
            w.complete = false;
            w.end = p[i - 1].fall;
            words.push_back(w);
            break;
        }
        const ClockPulse& fourth = p[i - 1];
        w.fourthHighNs = fourth.fall - fourth.rise;
        if (i < p.size()) w.lowAfterFourthNs = p[i].rise - fourth.fall;
        std::size_t m = 0;
        for (; m < 16 && i < p.size(); ++m, ++i)
            if (p[i].bit) w.operand = static_cast<std::uint16_t>(w.operand | (1u << m));
        w.end = p[i - 1].fall;
        if (m < 16) w.complete = false;
        words.push_back(w);
    }
    return words;
}

} // namespace vexor::wire
