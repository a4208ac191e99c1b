// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue/config_view.h"

#include "catalogue/id_box.h"
#include "catalogue/oscillator.h"

namespace vexor::catalogue {

namespace {

OptionChoice Choose(std::int32_t word, const FuseNameTable& table, std::string_view name, int onValue) {
    const std::int16_t m = FuseMask(table, name);
    if (m == 0) return OptionChoice::Absent;
    return OptionHoldsOn(word, m, onValue) ? OptionChoice::On : OptionChoice::Off;
}

OptionChoice Choose(std::int32_t word, const FuseNameTable& table, std::string_view name) {
    return Choose(word, table, name, OptionOnValue(name).value_or(1));
}

// The level of the bits named "name": 1 when all of them read as their plain level 1.
int NamedBit(std::int32_t word, std::int16_t m) {
    const bool set = OptionHoldsOn(word, m, 1);
    return set ? 1 : 0;
}

} // namespace

ConfigView ShowConfigWord(const ConfigInputs& in, const FuseNameTable& table) {
    ConfigView view;
    std::int32_t word = in.configWord;

    // Selecting the entry runs the list's click, which writes the oscillator bits back.
    const int index = OscillatorIndex(word, in.oscCalMode);
    if (index < in.oscEntryCount) {
        view.oscIndex = index;
        SelectOscillator(word, in.configMask, in.oscCalMode, index, in.oscEntryCount);
    }
    view.configWord = word;
    view.fusesCaption = FuseCaption(word);

    view.wdte = Choose(word, table, "WDTE");
    view.pwrte = Choose(word, table, "PWRTE");
    view.cp0 = Choose(word, table, "CP0");
    view.cp1 = Choose(word, table, "CP1");
    view.boden = Choose(word, table, "BODEN");

    const std::int16_t m1 = FuseMask(table, "BORV1");
    const std::int16_t m0 = FuseMask(table, "BORV0");
    if (m1 != 0 && m0 != 0) {
        const int b1 = NamedBit(word, m1);
        const int b0 = NamedBit(word, m0);
        if (b1 == 1)
            view.brownOut = b0 == 1 ? BrownOutLevel::V25 : BrownOutLevel::V27;
        else
            view.brownOut = b0 == 1 ? BrownOutLevel::V42 : BrownOutLevel::V45;
    }

    view.mpeen = Choose(word, table, "MPEEN");
    view.mclre = Choose(word, table, "MCLRE");
    view.bkb = Choose(word, table, "BKB");
    const OptionChoice wrt = Choose(word, table, "WRT", WriteProtectOnValue);
    if (wrt != OptionChoice::Absent) view.wrtText = wrt == OptionChoice::On ? "ON" : "OFF";
    view.cpd = Choose(word, table, "CPD");
    view.lvp = Choose(word, table, "LVP");

    for (std::size_t k = 0; k < 4; ++k) view.idTexts[k] = HexNoLeadingZeros(static_cast<std::uint32_t>(in.idWords[k]));
    return view;
}

} // namespace vexor::catalogue
