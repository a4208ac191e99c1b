// SPDX-License-Identifier: GPL-3.0-or-later
#include "gputils_config_names.h"

#include <bit>
#include <optional>
#include <tuple>

namespace vexor::catalogue::test {

namespace {

std::optional<std::uint32_t> First(const std::map<std::string, std::uint32_t>& symbols,
                                   std::initializer_list<const char*> names) {
    for (const char* n : names) {
        const auto it = symbols.find(n);
        if (it != symbols.end()) return it->second;
    }
    return std::nullopt;
}

bool StartsWith(const std::string& s, const char* prefix) {
    return s.rfind(prefix, 0) == 0;
}

// The internal oscillator's speed bit (_IOSCFS_ON/OFF, _IOSCFS_8MHZ, _IOSCFS8) is not an
// oscillator selection.
bool IsOscillatorSymbol(const std::string& name) {
    if (StartsWith(name, "_IOSCFS")) return false;
    return name.find("OSC") != std::string::npos || name == "_EXTCLK" || StartsWith(name, "_INTRC_") ||
           StartsWith(name, "_EXTRC_");
}

// The bits in which the oscillator symbols differ.
std::uint32_t OscillatorBits(const std::map<std::string, std::uint32_t>& symbols) {
    std::optional<std::uint32_t> all, any;
    for (const auto& [name, value] : symbols) {
        if (!IsOscillatorSymbol(name)) continue;
        all = all ? (*all & value) : value;
        any = any ? (*any | value) : value;
    }
    return all ? ((*all ^ *any) & 0x3FFF) : 0;
}

class Builder {
public:
    explicit Builder(ExpectedNames& out) : out_(out) {}

    void Name(int bit, const std::set<std::string>& names, const std::string& why) {
        auto& slot = out_.allowed[static_cast<std::size_t>(bit)];
        if (!slot.empty() && slot != names) out_.problems.push_back(why + " overlaps bit " + std::to_string(bit));
        slot = names;
    }

    // An option given by its ON and OFF symbols; onValue is the level the catalogue's plain
    // name stands for when the option is on.
    void Option(const std::map<std::string, std::uint32_t>& symbols, std::initializer_list<const char*> on,
                std::initializer_list<const char*> off, const std::string& option, int onValue) {
        const auto a = First(symbols, on);
        const auto b = First(symbols, off);
        if (!a || !b) return;
        const std::uint32_t bits = *a ^ *b;
        for (int bit = 0; bit < 14; ++bit) {
            if (!(bits >> bit & 1u)) continue;
            const int level = static_cast<int>(*a >> bit & 1u);
            Name(bit, {level == onValue ? option : "/" + option}, option);
        }
    }

private:
    ExpectedNames& out_;
};

} // namespace

ExpectedNames ExpectedConfigNames(const std::map<std::string, std::uint32_t>& symbols, bool bandgapBits) {
    ExpectedNames out;
    Builder b(out);
    b.Option(symbols, {"_WDTE_ON", "_WDT_ON"}, {"_WDTE_OFF", "_WDT_OFF"}, "WDTE", 1);
    b.Option(symbols, {"_PWRTE_ON"}, {"_PWRTE_OFF"}, "PWRTE", 1);
    b.Option(symbols, {"_MCLRE_ON"}, {"_MCLRE_OFF"}, "MCLRE", 1);
    b.Option(symbols, {"_BODEN_ON", "_BOREN_ON"}, {"_BODEN_OFF", "_BOREN_OFF"}, "BODEN", 1);
    b.Option(symbols, {"_LVP_ON"}, {"_LVP_OFF"}, "LVP", 1);
    // The 12-bit parts' flash data memory protection (CPDF) is shown as the data protection.
    b.Option(symbols, {"_CPD_ON", "_CPDF_ON"}, {"_CPD_OFF", "_CPDF_OFF"}, "CPD", 0);
    b.Option(symbols, {"_DEBUG_ON"}, {"_DEBUG_OFF"}, "BKB", 0);
    b.Option(symbols, {"_MPEEN_ON"}, {"_MPEEN_OFF"}, "MPEEN", 1);
    // Internal oscillator speed of the 12F510 and 16F506 (and as 8 MHz or 4 MHz of the 10F22X,
    // 12F519, 16F526 and 12F609 family): documented by name.
    b.Option(symbols, {"_IOSCFS_ON", "_IOSCFS_8MHZ", "_IOSCFS_8MHz"}, {"_IOSCFS_OFF", "_IOSCFS_4MHZ", "_IOSCFS_4MHz"},
             "IOSCFS", 1);
    // Brown-out voltage: two bits, BORV1 the higher. 2.5 V leaves both at 1, 2.7 V clears
    // BORV0, 4.2 V clears BORV1, 4.5 V clears both.
    const auto v25 = First(symbols, {"_BODENV_25", "_VBOR_25"});
    const auto v27 = First(symbols, {"_BODENV_27", "_VBOR_27"});
    const auto v42 = First(symbols, {"_BODENV_42", "_VBOR_42"});
    const auto v45 = First(symbols, {"_BODENV_45", "_VBOR_45"});
    if (v25 && v27 && v42 && v45) {
        const std::uint32_t low = (*v25 ^ *v27) & 0x3FFF;
        const std::uint32_t high = (*v25 ^ *v42) & 0x3FFF;
        if (std::popcount(low) != 1 || std::popcount(high) != 1 || (low & high) != 0 || (*v25 ^ *v45) != (low | high))
            out.problems.push_back("brown-out voltage symbols are not two bits");
        for (int bit = 0; bit < 14; ++bit) {
            if (low >> bit & 1u) b.Name(bit, {"BORV0"}, "BORV0");
            if (high >> bit & 1u) b.Name(bit, {"BORV1"}, "BORV1");
        }
    }
    // CCP1 pin multiplexing: documented by name, not an option of the panel.
    const auto rb3 = First(symbols, {"_CCPMX_RB3", "_CCP2MX_RB3"});
    const auto other = First(symbols, {"_CCPMX_RB2", "_CCPMX_RB0", "_CCP2MX_RC1"});
    if (rb3 && other)
        for (int bit = 0; bit < 14; ++bit)
            if ((*rb3 ^ *other) >> bit & 1u) b.Name(bit, {"CCPMX"}, "CCPMX");
    // Fail-safe clock monitor and internal/external switchover, and on the enhanced mid-range the
    // clock output, stack reset, PLL and brown-out voltage bits: documented by name too.
    for (const auto& [on, off, name] :
         {std::tuple{"_FCMEN_ON", "_FCMEN_OFF", "FCMEN"}, std::tuple{"_IESO_ON", "_IESO_OFF", "IESO"},
          std::tuple{"_CLKOUTEN_ON", "_CLKOUTEN_OFF", "CLKOUTEN"}, std::tuple{"_STVREN_ON", "_STVREN_OFF", "STVREN"},
          std::tuple{"_PLLEN_ON", "_PLLEN_OFF", "PLLEN"}, std::tuple{"_BORV_HI", "_BORV_LO", "BORV"}}) {
        const auto a = First(symbols, {on});
        const auto c = First(symbols, {off});
        if (!a || !c) continue;
        for (int bit = 0; bit < 14; ++bit)
            if ((*a ^ *c) >> bit & 1u) b.Name(bit, {name}, name);
    }

    // Code protection: every bit a protecting symbol clears is a CP0 or CP1 bit. The 14000 has
    // three groups: program memory (CPP) is CP0, the upper area (CPU) CP1 and the calibration
    // area (CPC) keeps its own name.
    const auto cpOff = First(symbols, {"_CP_OFF"});
    for (const auto& [name, value] : symbols) {
        if (!StartsWith(name, "_CP_") || !cpOff) continue;
        const std::uint32_t bits = (*cpOff ^ value) & 0x3FFF;
        out.codeProtectBits |= bits;
        for (int bit = 0; bit < 14; ++bit)
            if (bits >> bit & 1u) b.Name(bit, {"CP0", "CP1"}, name);
    }
    for (const auto& [on, off, name] :
         {std::tuple{"_CPP_ON", "_CPP_OFF", "CP0"}, std::tuple{"_CPU_ON", "_CPU_OFF", "CP1"},
          std::tuple{"_CPC_ON", "_CPC_OFF", "CPC"}}) {
        const auto a = First(symbols, {on});
        const auto c = First(symbols, {off});
        if (!a || !c) continue;
        const std::uint32_t bits = (*a ^ *c) & 0x3FFF;
        if (std::string(name) != "CPC") out.codeProtectBits |= bits;
        for (int bit = 0; bit < 14; ++bit)
            if (bits >> bit & 1u) b.Name(bit, {name}, on);
    }

    // Write protection: one bit (EECON write enable) is WRT, two bits WRT1:WRT0.
    std::uint32_t wrtAnd = 0x3FFF, wrtOr = 0x3FFF;
    bool firstWrt = true;
    std::optional<std::uint32_t> wrtProtected; // the setting that stops EECON writes
    for (const auto& [name, value] : symbols) {
        if (!StartsWith(name, "_WRT_")) continue;
        if (firstWrt) wrtAnd = wrtOr = value;
        firstWrt = false;
        wrtAnd &= value;
        wrtOr |= value;
        if (name == "_WRT_OFF" || name == "_WRT_ENABLE_OFF") wrtProtected = value;
    }
    std::vector<int> wrtBits;
    for (int bit = 0; bit < 14; ++bit)
        if ((wrtAnd ^ wrtOr) >> bit & 1u) wrtBits.push_back(bit);
    if (wrtBits.size() == 1) {
        // WRT is shown ON (protected) at level 0; on these parts "_WRT_OFF" means writes are off.
        const bool plain = wrtProtected && !(*wrtProtected >> wrtBits[0] & 1u);
        b.Name(wrtBits[0], {plain ? "WRT" : "/WRT"}, "WRT");
    } else if (wrtBits.size() == 2) {
        b.Name(wrtBits[0], {"WRT0"}, "WRT0");
        b.Name(wrtBits[1], {"WRT1"}, "WRT1");
    } else if (!wrtBits.empty()) {
        out.problems.push_back("more than two write-protection bits");
    }

    // Oscillator bits: FOSC0, FOSC1, FOSC2 from the lowest changing bit up.
    out.oscillatorBits = OscillatorBits(symbols);
    int n = 0;
    for (int bit = 0; bit < 14; ++bit)
        if (out.oscillatorBits >> bit & 1u) b.Name(bit, {"FOSC" + std::to_string(n++)}, "FOSC");

    for (int bit = 0; bit < 14; ++bit) {
        auto& slot = out.allowed[static_cast<std::size_t>(bit)];
        if (!slot.empty()) continue;
        slot = {"-"};
        if (bandgapBits && bit == 13) slot.insert("BG1");
        if (bandgapBits && bit == 12) slot.insert("BG0");
    }
    return out;
}

namespace {

std::string Upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

std::string Kind(const std::string& symbol) {
    std::string s = Upper(symbol);
    for (const char* prefix : {"_FOSC_", "_OSC_", "_"})
        if (s.rfind(prefix, 0) == 0) {
            s.erase(0, std::string(prefix).size());
            break;
        }
    // The external clock modes of the enhanced mid-range by their power range.
    if (s == "ECL" || s == "ECM" || s == "ECH") return s;
    std::string kind;
    if (s.find("INT") != std::string::npos)
        kind = "INTRC";
    else if (s.find("EXTCLK") != std::string::npos ||
             (s.find("EC") != std::string::npos && s.find("RC") == std::string::npos))
        kind = "EC";
    else if (s.find("RC") != std::string::npos || s.rfind("ER", 0) == 0)
        kind = "EXTRC";
    else if (s.find("LP") != std::string::npos)
        kind = "LP";
    else if (s.find("HS") != std::string::npos)
        kind = "HS";
    else if (s.find("XT") != std::string::npos)
        kind = "XT";
    else
        return "";
    if (kind == "EC") return kind;
    if (s.find("NOCLKOUT") != std::string::npos || s.find("IO") != std::string::npos ||
        s.find("RB4") != std::string::npos)
        return kind + " IO";
    if (s.find("CLK") != std::string::npos) return kind + " CLKOUT";
    return kind;
}

} // namespace

std::map<int, std::set<std::string>> OscillatorSettings(const std::map<std::string, std::uint32_t>& symbols) {
    const std::uint32_t bits = OscillatorBits(symbols);
    std::map<int, std::set<std::string>> settings;
    for (const auto& [name, value] : symbols) {
        if (!IsOscillatorSymbol(name)) continue;
        int index = 0, n = 0;
        for (int bit = 0; bit < 14; ++bit)
            if (bits >> bit & 1u) index |= static_cast<int>(value >> bit & 1u) << n++;
        const std::string kind = Kind(name);
        if (!kind.empty()) settings[index].insert(kind);
    }
    return settings;
}

} // namespace vexor::catalogue::test
