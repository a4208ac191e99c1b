// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the fuse panel shows for a configuration word: the decision of ShowConfigWord as plain
// data, for the window to render.

#include "catalogue/config_word.h"
#include "catalogue/fuse_names.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace vexor::catalogue {

// Which button of an on/off option is selected; Absent when the device lacks the option
// (its buttons keep their state and its frame is hidden).
enum class OptionChoice { Absent, On, Off };

struct ConfigView {
    std::int32_t configWord = 0; // the word after the oscillator list wrote its bits back
    std::string fusesCaption;    // " Fuse=..." for that word
    std::optional<int> oscIndex; // entry to select; nullopt: the list lacks it (selection stays)
    OptionChoice wdte = OptionChoice::Absent;
    OptionChoice pwrte = OptionChoice::Absent;
    OptionChoice cp0 = OptionChoice::Absent;
    OptionChoice cp1 = OptionChoice::Absent;
    OptionChoice boden = OptionChoice::Absent;
    std::optional<BrownOutLevel> brownOut; // only when both BORV1 and BORV0 are named
    OptionChoice mpeen = OptionChoice::Absent;
    OptionChoice mclre = OptionChoice::Absent;
    OptionChoice bkb = OptionChoice::Absent;
    std::optional<std::string> wrtText; // "ON" or "OFF" when "WRT" is named; else the list stays
    OptionChoice cpd = OptionChoice::Absent;
    OptionChoice lvp = OptionChoice::Absent;
    std::array<std::string, 4> idTexts; // ID words in upper-case hex without leading zeros
};

struct ConfigInputs {
    std::int32_t configWord = 0;
    std::uint16_t configMask = 0x3FFF;
    std::int16_t oscCalMode = 0;
    int oscEntryCount = 0; // entries of the oscillator list now filled
    std::array<std::int32_t, 4> idWords{};
};

ConfigView ShowConfigWord(const ConfigInputs& in, const FuseNameTable& table);

} // namespace vexor::catalogue
