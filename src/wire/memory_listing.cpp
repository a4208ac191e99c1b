// SPDX-License-Identifier: GPL-3.0-or-later
#include "wire/memory_listing.h"

#include <functional>
#include <iomanip>
#include <sstream>
#include <vector>

namespace vexor::wire {

namespace {

// Turns the memory recorded in a report into indented text, one titled block per region of the
// part. The part's family picks the regions and the digit widths, and each region is a name with
// an address test. The regions are printed in table order, each by its own pass over the whole
// address map, so an address that no test accepts would be missing from the text. A region without
// written addresses leaves no title.
struct Region {
    const char* name;
    std::function<bool(std::uint32_t)> holds;
};

std::string Hex(std::uint32_t v, int width) {
    std::ostringstream s;
    // The width is a minimum: it pads with zeros but never cuts, so 2805h at width 2 still prints
    // four digits.
    s << std::hex << std::uppercase << std::setw(width) << std::setfill('0') << v;
    return s.str();
}

// Rows of at most perRow consecutive addresses: "    0000h  2805 0009 ...".
void Rows(std::ostringstream& s, const std::map<std::uint32_t, std::uint32_t>& memory, const Region& region,
          int addressDigits, int valueDigits, int perRow) {
    bool any = false;
    int inRow = 0;
    std::uint32_t next = 0;
    for (const auto& [a, v] : memory) {
        if (!region.holds(a)) continue;
        if (!any) s << "  " << region.name << ":\n";
        // A gap or a full row starts a new line with its own address. Rows begin where a run
        // begins, not at a multiple of perRow: with 8 per row, a run from 0003h continues at
        // 000Bh.
        if (!any || a != next || inRow == perRow) {
            if (any) s << '\n';
            s << "    " << Hex(a, addressDigits) << "h ";
            inRow = 0;
        }
        s << ' ' << Hex(v, valueDigits);
        ++inRow;
        next = a + 1;
        any = true;
    }
    // Rows are ended only when the next one starts, so the last one is closed here.
    if (any) s << '\n';
}

} // namespace

std::string DescribeWrittenMemory(const WireReport& report, const PartRules& part) {
    std::ostringstream s;
    const std::uint32_t program = part.programWords;
    switch (part.family) {
    case Family::Flash14:
    case Family::Eprom14: {
        const std::vector<Region> regions = {
            {"program memory", [=](std::uint32_t a) { return a < 0x2000; }},
            {"ID locations", [](std::uint32_t a) { return a >= 0x2000 && a < 0x2004; }},
            {"configuration", [](std::uint32_t a) { return a >= 0x2004; }},
        };
        // The limit is 2000h whatever the part's size, so a write past the end of a smaller part's
        // program memory still shows.
        for (const auto& r : regions) Rows(s, report.written, r, 4, 4, 8);
        Rows(s, report.writtenData, {"data EEPROM", [](std::uint32_t) { return true; }}, 2, 2, 16);
        break;
    }
    case Family::KeyEntry14: {
        // The enhanced mid-range: configuration memory from 8000h (user IDs 8000h-8003h).
        const std::vector<Region> regions = {
            {"program memory", [](std::uint32_t a) { return a < 0x8000; }},
            {"ID locations", [](std::uint32_t a) { return a >= 0x8000 && a < 0x8004; }},
            {"configuration", [](std::uint32_t a) { return a >= 0x8004; }},
        };
        for (const auto& r : regions) Rows(s, report.written, r, 4, 4, 8);
        Rows(s, report.writtenData, {"data EEPROM", [](std::uint32_t) { return true; }}, 2, 2, 16);
        break;
    }
    case Family::Eprom12: {
        const std::uint32_t config = part.configAddress;
        // With programWords 200h and configuration at FFFh, the IDs are 200h-203h and the other
        // locations 204h-FFEh.
        const std::vector<Region> regions = {
            {"program memory", [=](std::uint32_t a) { return a < program; }},
            {"ID locations", [=](std::uint32_t a) { return a >= program && a < program + 4; }},
            {"configuration", [=](std::uint32_t a) { return a == config; }},
            {"other locations", [=](std::uint32_t a) { return a >= program + 4 && a != config; }},
        };
        for (const auto& r : regions) Rows(s, report.written, r, 3, 3, 8);
        break;
    }
    case Family::Pic18: {
        const std::vector<Region> regions = {
            {"program memory", [](std::uint32_t a) { return a < 0x200000; }},
            {"ID locations", [](std::uint32_t a) { return a >= 0x200000 && a < 0x300000; }},
            {"configuration", [](std::uint32_t a) { return a >= 0x300000 && a < 0xF00000; }},
            {"data EEPROM", [](std::uint32_t a) { return a >= 0xF00000; }},
        };
        // Data EEPROM comes from the same map here, told apart by address alone.
        for (const auto& r : regions) Rows(s, report.written, r, 6, 2, 16);
        break;
    }
    case Family::Eeprom24:
        Rows(s, report.written, {"memory", [](std::uint32_t) { return true; }}, 4, 2, 16);
        break;
    }
    // Reached with no text when every region was empty.
    if (s.str().empty()) s << "  nothing\n";
    return s.str();
}

} // namespace vexor::wire
