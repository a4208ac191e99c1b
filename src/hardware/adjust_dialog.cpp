// SPDX-License-Identifier: GPL-3.0-or-later
#include "hardware/adjust_dialog.h"

namespace vexor::hardware {

std::string_view AdjustCaption(AdjustLine line) {
    switch (line) {
    case AdjustLine::Vdd:
        return "VDD";
    case AdjustLine::Vpp1:
        return "VPP1";
    case AdjustLine::Vpp2:
        return "VPP2";
    case AdjustLine::Vpp3:
        return "VPP3";
    }
    return {};
}

std::string_view AdjustMessage(AdjustLine line) {
    switch (line) {
    case AdjustLine::Vdd:
        return "Check for 5V on Textool pin 11";
    case AdjustLine::Vpp1:
        return "Check for 13V on Textool pin 4";
    case AdjustLine::Vpp2:
        return "Check for 13V on Textool pin 1";
    case AdjustLine::Vpp3:
        return "Check for 13V on Textool pin 18";
    }
    return {};
}

std::string_view AdjustOffMessage(AdjustLine line) {
    switch (line) {
    case AdjustLine::Vdd:
        return {};
    case AdjustLine::Vpp1:
        return "Check for 0V on Textool pin 4";
    case AdjustLine::Vpp2:
        return "Check for 0V on Textool pin 1";
    case AdjustLine::Vpp3:
        return "Check for 0V on Textool pin 18";
    }
    return {};
}

AdjustDialog::~AdjustDialog() {
    allOff();
}

void AdjustDialog::set(AdjustLine line, bool on) {
    if (on) switchedOff_ = false;
    switch (line) {
    case AdjustLine::Vdd:
        lines_.Vdd(on);
        break;
    case AdjustLine::Vpp1:
        lines_.Vpp1(on);
        break;
    case AdjustLine::Vpp2:
        lines_.Vpp2(on);
        break;
    case AdjustLine::Vpp3:
        lines_.Vpp3(on);
        break;
    }
}

void AdjustDialog::toggle(AdjustLine line) {
    bool& full = full_[Index(line)];
    if (full) {
        set(line, false);
        full = false;
        status_ = std::string(AdjustOffMessage(line));
    } else {
        set(line, true);
        full = true;
        status_ = std::string(AdjustMessage(line));
    }
}

VddLevelResult AdjustDialog::vddVariable() {
    return lines_.SetVddLevel(volts_);
}

VddEntry AdjustDialog::enterLevel(std::string_view text) {
    VddEntry entry = ParseVddEntry(text);
    if (!entry.accepted) return entry;
    level_ = entry.shown;
    volts_ = entry.volts;
    // Below 10 V the step count stays inside the counter's range.
    (void)lines_.SetVddLevel(volts_);
    return entry;
}

void AdjustDialog::ok(bool shiftAlone, const std::function<bool()>& abandon) {
    const auto abandoned = [&abandon] { return abandon && abandon(); };
    if (shiftAlone)
        [&] {
            for (const AdjustLine line : {AdjustLine::Vpp1, AdjustLine::Vpp2, AdjustLine::Vpp3}) {
                set(line, true);
                lines_.Delay(LineTestWaitMs);
                if (abandoned()) return;
                set(line, false);
                lines_.Delay(LineTestWaitMs);
                if (abandoned()) return;
            }
            set(AdjustLine::Vdd, true);
            lines_.Delay(LineTestWaitMs);
            if (abandoned()) return;
            lines_.Vdd(false);
        }();
    allOff();
}

void AdjustDialog::allOff() {
    if (switchedOff_) return;
    switchedOff_ = true;
    lines_.Vpp1(false);
    lines_.Vpp2(false);
    lines_.Vpp3(false);
    lines_.Vdd(false);
    full_.fill(false);
}

} // namespace vexor::hardware
