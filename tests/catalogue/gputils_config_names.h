// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the catalogue's configuration-name line of a part must say, derived from the part's
// gputils configuration symbols (each symbol is the configuration word with the bits of one
// setting applied, for example _WDT_OFF = 3FFB: bit 2 is the watchdog bit and it is ON at 1).

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace vexor::catalogue::test {

struct ExpectedNames {
    // For every bit the names the catalogue may give it. A bit no symbol touches accepts only
    // "-" (and BG1/BG0 at bits 13/12 on parts with factory bandgap bits).
    std::array<std::set<std::string>, 14> allowed;
    std::uint32_t codeProtectBits = 0; // every bit a code-protection symbol clears
    std::uint32_t oscillatorBits = 0;  // every bit an oscillator symbol changes
    std::vector<std::string> problems; // symbols that disagree with each other
};

ExpectedNames ExpectedConfigNames(const std::map<std::string, std::uint32_t>& symbols, bool bandgapBits);

// The oscillator settings of the part: value of its oscillator bits (lowest bit first) to the
// kinds the symbols of that value describe, each as "KIND" or "KIND QUALIFIER" (LP, XT, HS, EC,
// INTRC, EXTRC; IO or CLKOUT; the enhanced mid-range's ECL, ECM and ECH as they are).
std::map<int, std::set<std::string>> OscillatorSettings(const std::map<std::string, std::uint32_t>& symbols);

} // namespace vexor::catalogue::test
