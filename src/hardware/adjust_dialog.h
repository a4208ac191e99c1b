// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The logic of the hardware test dialog "Vexor Adjust": each power line switched by hand (no
// routing rule, whatever device is selected), the variable supply set to a typed level, and
// the line test of Shift+OK. The window shows the four indicators, the level label and the
// status text it keeps here, and asks for the level itself.
//
// However the dialog ends (OK, the close box, Escape, or the object going away on an
// exception), every line is switched off as OK does: once, the programming voltages first.
// A second way out after the first (the window closing after OK, the object going away)
// writes nothing while no line has been switched on since.

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "hardware/lines.h"
#include "hardware/vdd_entry.h"

namespace vexor::hardware {

enum class AdjustLine { Vdd, Vpp1, Vpp2, Vpp3 };
inline constexpr std::array<AdjustLine, 4> AdjustLines{AdjustLine::Vdd, AdjustLine::Vpp1, AdjustLine::Vpp2,
                                                       AdjustLine::Vpp3};

// "VDD", "VPP1", "VPP2", "VPP3".
std::string_view AdjustCaption(AdjustLine line);
// "Check for 5V on Textool pin 11" ... shown while the line is switched on.
std::string_view AdjustMessage(AdjustLine line);
// "Check for 0V on Textool pin 4" ... shown when a VPP line has been switched off: a VPP output
// switched off must hold its pin (MCLR) at 0 V, which the parts entered by their low-voltage key
// rely on. Empty for VDD.
std::string_view AdjustOffMessage(AdjustLine line);

class AdjustDialog {
public:
    static constexpr float LineTestWaitMs = 250.0f;

    // Every indicator empty and the level "5.0", whatever the lines are doing.
    explicit AdjustDialog(Lines& lines) : lines_(lines) {}
    ~AdjustDialog();
    AdjustDialog(const AdjustDialog&) = delete;
    AdjustDialog& operator=(const AdjustDialog&) = delete;

    // A toggle button: a full indicator switches its line off and shows the line's off message
    // (none for VDD: the status text is cleared); an empty one switches the line on and shows
    // the line's message.
    void toggle(AdjustLine line);
    // "VDD Variable": the supply to the level the label shows.
    VddLevelResult vddVariable();
    // A level typed after a click on the level label. Accepted (0 < v < 10 V, one character
    // gets ".0"): the label shows it and the supply moves there at once. Refused: nothing
    // changes and the result carries "Voltage to high" or "wrong value".
    VddEntry enterLevel(std::string_view text);
    // OK released. shiftAlone: the line test first (VPP1, VPP2, VPP3 and VDD each on and off,
    // 250 ms after every step but the last; the indicators stay as they are). Then every line
    // off. Returns when the dialog may close. abandon, when given, is asked after every wait of
    // the line test: true ends the test there (the lines then go off at once).
    void ok(bool shiftAlone, const std::function<bool()>& abandon = {});
    // Any other way out: every line off.
    void close() { allOff(); }

    bool indicatorFull(AdjustLine line) const { return full_[Index(line)]; }
    const std::string& level() const { return level_; }
    const std::string& status() const { return status_; }

private:
    static std::size_t Index(AdjustLine line) { return static_cast<std::size_t>(line); }
    void set(AdjustLine line, bool on);
    void allOff();

    Lines& lines_;
    std::array<bool, 4> full_{};
    std::string level_ = "5.0";
    float volts_ = 5.0f;
    std::string status_;
    bool switchedOff_ = false; // every line off, and none switched on since
};

} // namespace vexor::hardware
