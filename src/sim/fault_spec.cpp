// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/fault_spec.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

namespace vexor::sim {

namespace {

std::vector<std::string_view> splitColons(std::string_view text) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t colon = text.find(':', start);
        if (colon == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, colon - start));
        start = colon + 1;
    }
}

std::string lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

bool parseHex(std::string_view text, std::uint32_t& value) {
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        text.remove_prefix(2);
    else if (!text.empty() && (text.back() == 'h' || text.back() == 'H'))
        text.remove_suffix(1);
    if (text.empty()) return false;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    return result.ec == std::errc{} && result.ptr == text.data() + text.size();
}

bool parseUnsigned(std::string_view text, unsigned& value) {
    if (text.empty()) return false;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value, 10);
    return result.ec == std::errc{} && result.ptr == text.data() + text.size();
}

bool parseVolts(std::string_view text, double& value) {
    if (text.empty()) return false;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return result.ec == std::errc{} && result.ptr == text.data() + text.size() && std::isfinite(value) &&
           value >= 0.0 && value < 100.0;
}

} // namespace

bool FaultSpec::has(FaultKind kind) const {
    return find(kind) != nullptr;
}

const Fault* FaultSpec::find(FaultKind kind) const {
    for (const Fault& f : faults)
        if (f.kind == kind) return &f;
    return nullptr;
}

std::vector<Fault> FaultSpec::all(FaultKind kind) const {
    std::vector<Fault> out;
    for (const Fault& f : faults)
        if (f.kind == kind) out.push_back(f);
    return out;
}

const std::vector<FaultKindInfo>& faultKinds() {
    static const std::vector<FaultKindInfo> kinds = {
        {FaultKind::EmptySocket, "empty-socket", "empty-socket", "no chip in the socket"},
        {FaultKind::WrongSocket, "wrong-socket", "wrong-socket[:VPP1|VPP2|VPP3|NONE]",
         "the chip sits where another programming-voltage output reaches its MCLR pin"},
        {FaultKind::StuckBit, "stuck-bit", "stuck-bit:ADDR:BIT[:0|1]",
         "bit BIT of the word at ADDR is stuck at 0 (or 1)"},
        {FaultKind::HardWord, "hard-word", "hard-word:ADDR",
         "the word at ADDR needs more programming pulses than any algorithm gives"},
        {FaultKind::WeakCell, "weak-cell", "weak-cell:ADDR:below|above:VOLTS",
         "the word at ADDR reads wrong when the supply is below (or above) VOLTS"},
        {FaultKind::CodeProtected, "code-protected", "code-protected", "the chip comes programmed and code-protected"},
        {FaultKind::EepromNack, "eeprom-nack", "eeprom-nack:ADDR",
         "the serial EEPROM stops acknowledging at byte address ADDR"},
        {FaultKind::EepromBusy, "eeprom-busy", "eeprom-busy", "the serial EEPROM's write cycle never ends"},
        {FaultKind::LowSupply, "low-supply", "low-supply[:VOLTS]",
         "the board's supply never rises above VOLTS (default 2.0)"},
        {FaultKind::LvpOff, "lvp-off", "lvp-off", "the chip's configuration has low-voltage (key) entry turned off"},
        {FaultKind::MclrFloating, "mclr-floating", "mclr-floating",
         "with VPP off the board leaves MCLR open: the chip pulls it up to its supply"},
    };
    return kinds;
}

std::string faultHelpText() {
    std::size_t width = 0;
    for (const FaultKindInfo& k : faultKinds()) width = std::max(width, k.syntax.size());
    std::string out;
    for (const FaultKindInfo& k : faultKinds()) {
        out += "  ";
        out += k.syntax;
        out.append(width + 2 - k.syntax.size(), ' ');
        out += k.help;
        out += '\n';
    }
    return out;
}

bool parseFault(std::string_view text, FaultSpec& faultSet, std::string& error) {
    const std::vector<std::string_view> parts = splitColons(text);
    const std::string kindName = lower(parts[0]);
    const FaultKindInfo* info = nullptr;
    for (const FaultKindInfo& k : faultKinds())
        if (k.name == kindName) info = &k;
    if (info == nullptr) {
        error = "unknown fault kind \"" + std::string(parts[0]) + "\"";
        return false;
    }
    const std::size_t args = parts.size() - 1;
    auto usage = [&] {
        error = "fault \"" + std::string(text) + "\" does not match " + std::string(info->syntax);
        return false;
    };

    Fault f;
    f.kind = info->kind;
    switch (info->kind) {
    case FaultKind::EmptySocket:
    case FaultKind::CodeProtected:
    case FaultKind::EepromBusy:
    case FaultKind::LvpOff:
    case FaultKind::MclrFloating:
        if (args != 0) return usage();
        break;
    case FaultKind::WrongSocket:
        if (args > 1) return usage();
        if (args == 1) {
            const std::string r = lower(parts[1]);
            if (r == "vpp1")
                f.route = VppRoute::Vpp1;
            else if (r == "vpp2")
                f.route = VppRoute::Vpp2;
            else if (r == "vpp3")
                f.route = VppRoute::Vpp3;
            else if (r == "none")
                f.route = VppRoute::None;
            else
                return usage();
        }
        break;
    case FaultKind::StuckBit:
        if (args < 2 || args > 3 || !parseHex(parts[1], f.address) || !parseUnsigned(parts[2], f.bit) || f.bit > 15)
            return usage();
        if (args == 3) {
            if (parts[3] == "0")
                f.level = false;
            else if (parts[3] == "1")
                f.level = true;
            else
                return usage();
        }
        break;
    case FaultKind::HardWord:
    case FaultKind::EepromNack:
        if (args != 1 || !parseHex(parts[1], f.address)) return usage();
        break;
    case FaultKind::WeakCell: {
        if (args != 3 || !parseHex(parts[1], f.address) || !parseVolts(parts[3], f.volts)) return usage();
        const std::string side = lower(parts[2]);
        if (side == "below")
            f.below = true;
        else if (side == "above")
            f.below = false;
        else
            return usage();
        break;
    }
    case FaultKind::LowSupply:
        if (args > 1) return usage();
        f.volts = 2.0;
        if (args == 1 && !parseVolts(parts[1], f.volts)) return usage();
        break;
    }
    faultSet.faults.push_back(f);
    return true;
}

} // namespace vexor::sim
