// SPDX-License-Identifier: GPL-3.0-or-later
#include "wire/memory_check.h"

#include <iomanip>
#include <sstream>

namespace vexor::wire {

namespace {

// Compares the file to be programmed with the memory the trace checks recorded as written, and
// reports each difference. Two families are compared byte by byte; for the rest, file bytes are
// first paired into words, then looked up in data or program memory. It needs a report the trace
// checks have already filled.
std::string Hex(std::uint32_t v) {
    std::ostringstream s;
    s << std::hex << std::uppercase << v << 'h';
    return s.str();
}

// A null got means the address was never written. The time is 0 because a difference belongs to no
// single moment of the trace.
void Differs(WireReport& report, const std::string& where, std::uint32_t want, const std::uint32_t* got) {
    report.findings.push_back(
        {Rule::Memory, 0,
         where + ": the file holds " + Hex(want) + ", the wire wrote " + (got ? Hex(*got) : std::string("nothing"))});
}

} // namespace

void CheckWrittenMemory(const HexBytes& file, const PartRules& part, WireReport& report) {
    // The pointer leads into the report's map; it stays valid because only findings are added
    // here.
    const auto find = [](const std::map<std::uint32_t, std::uint32_t>& m, std::uint32_t a) -> const std::uint32_t* {
        const auto it = m.find(a);
        return it == m.end() ? nullptr : &it->second;
    };
    if (part.family == Family::Pic18 || part.family == Family::Eeprom24) {
        for (const auto& [a, v] : file) {
            const std::uint32_t* got = find(report.written, a);
            std::uint32_t mask = 0xFF;
            if (part.family == Family::Pic18 && a >= part.configAddress && a < 0xF00000) {
                const auto m = part.configByteMasks.find(a);
                // A configuration byte without a mask has no bits to compare, yet it must still
                // have been written.
                mask = m == part.configByteMasks.end() ? 0 : m->second;
            }
            if (!got || (*got & mask) != (v & mask)) Differs(report, "byte " + Hex(a), v & mask, got);
        }
        return;
    }
    // Words of the 12- and 14-bit parts.
    std::map<std::uint32_t, std::uint32_t> words;
    // The even address holds the low byte: 34h at 20h and 12h at 21h make word 10h equal 1234h.
    for (const auto& [a, v] : file) words[a / 2] |= static_cast<std::uint32_t>(v) << (8 * (a % 2));
    const std::uint32_t blank = (1u << part.dataBits) - 1;
    for (const auto& [w, v] : words) {
        if (part.family != Family::Eprom12 && w >= part.dataWord && w < part.dataWord + 0x100) {
            const std::uint32_t* got = find(report.writtenData, w - part.dataWord);
            if (!got && report.dataErased && (v & 0xFF) == 0xFF) continue; // erased, and to stay so
            if (!got || *got != (v & 0xFF)) Differs(report, "data byte " + Hex(w - part.dataWord), v & 0xFF, got);
            continue;
        }
        // Kept words are not compared with the file; the loop at the end looks at them instead.
        if (part.keptWords.count(w) != 0) continue;
        const std::uint32_t mask = (w == part.configAddress) ? part.configMask : blank;
        const std::uint32_t* got = find(report.written, w);
        // After an erase, an unwritten program word is right if the file wants all ones there,
        // 3FFFh for 14 bits.
        if (!got && report.programErased && w < part.programWords && (v & mask) == mask) continue;
        if (!got || (*got & mask) != (v & mask)) Differs(report, "word " + Hex(w), v & mask, got);
    }
    // The calibration words the part keeps are never written with anything but what it held.
    for (const std::uint32_t kept : part.keptWords)
        if (const std::uint32_t* got = find(report.written, kept); got && *got == blank)
            report.findings.push_back(
                {Rule::Memory, 0, "the calibration word " + Hex(kept) + " written blank: the factory's value is lost"});
}

} // namespace vexor::wire
