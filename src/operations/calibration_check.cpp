// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/calibration_check.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "operations/device_identity.h"
#include "operations/power_up.h"
#include "operations/program_word.h"
#include "protocols/icsp.h"
#include "session/error_log.h"

namespace vexor::operations {

namespace {

namespace p = protocols;

std::string Hex(std::uint32_t value, int digits) {
    char text[12];
    std::snprintf(text, sizeof text, "%0*X", digits, static_cast<unsigned>(value));
    return text;
}

// Program writes the image's word into an erased calibration word on these families: the
// pulse-programmed parts in their pass, the 12F629/675 and 16F630/676 here, before the pass
// (which leaves the last word alone). The erasable 12-bit parts never write it: their erase
// keeps it from its backup copy.
bool ProgramWritesIt(const Session& s) {
    return s.core != catalogue::CoreBaseline;
}

bool WrittenHere(const Session& s) {
    return s.core == catalogue::CoreFlash1;
}

bool ImageSupplies(const Session& s, std::uint32_t at, std::uint16_t blank) {
    if (!ProgramWritesIt(s)) return false;
    const std::int32_t word = s.image().ProgramWords[at];
    if (word == blank) return false;
    // The 12-bit core takes it only as a move-literal instruction.
    return s.core != catalogue::CoreOtp12 || (word & 0xC00) == 0xC00;
}

std::string ErasedMessage(const Session& s, std::uint32_t at, std::uint16_t blank) {
    const std::string where = HexAddress(at);
    std::string text = "The calibration word at " + where + " reads " + Hex(blank, blank > 0xFFF ? 4 : 3) +
                       "h: the factory calibration of this " + s.name +
                       " is erased (or no chip sits in the socket), and a part programmed without it does not run "
                       "as it should. ";
    if (ProgramWritesIt(s))
        text += "Put the value back into the buffer first (File > Load Calibration Data with a file that holds it, "
                "such as a read saved when the part was new, or the word editor at " +
                where + ") and program again";
    else
        text += "Erase the part first: the erase writes it back from its backup copy when that still holds it";
    return text;
}

} // namespace

bool KeepsCalibrationWord(const Session& s) {
    if (s.is14000()) return false; // its calibration area is the Program's own business
    switch (s.core) {
    case catalogue::CoreFlash1:
        return s.device().ConfigFamily == 21;
    case catalogue::CoreBaseline:
    case catalogue::CoreOtp12:
    case catalogue::CoreOtp14a:
    case catalogue::CoreOtp14b:
        return CalibrationAtLastAddress(s.device().OscCalMode);
    default:
        return false;
    }
}

namespace {

enum class Reading {
    Held,       // the word holds a value
    NotThePart, // it reads erased, but no chip answers as the part: the Program's ID check tells that
    Supplied,   // it reads erased and the image supplies it
    Erased,     // it reads erased
};

// The calibration word's address: the last program word, or the word before the flash data
// memory of the 12-bit parts with one.
std::uint32_t WordAddress(const Session& s) {
    return CalibrationWordAddress(s).value_or(
        static_cast<std::uint32_t>(static_cast<std::int16_t>(s.device().LastProgramAddress)));
}

std::uint16_t BlankWord(const Session& s) {
    return catalogue::IsTwelveBit(s.core) ? 0xFFF : 0x3FFF;
}

// Whether the family keeps the word and the image has room for it.
bool Checked(const Session& s) {
    const auto last = WordAddress(s);
    return KeepsCalibrationWord(s) && last != 0 && last < s.image().ProgramWords.size();
}

// The word read at the last address, with the part powered (a word that reads erased has the
// chip's ID read, which moves the counter).
Reading Judge(Session& s, std::uint16_t word) {
    const std::uint16_t blank = BlankWord(s);
    if (word != blank) return Reading::Held;
    // A chip that does not answer as the part is the Program's own check's to tell.
    const std::optional<bool> itself = AnswersAsSelectedPart(s);
    if (itself && !*itself) return Reading::NotThePart;
    return ImageSupplies(s, WordAddress(s), blank) ? Reading::Supplied : Reading::Erased;
}

// Tells an erased word with the part off and asks: true when the user goes on.
bool GoesOnWithout(Session& s) {
    auto& c = s.context;
    const std::string text = ErasedMessage(s, WordAddress(s), BlankWord(s));
    if (c.QuietMode && !c.options.yes) {
        c.frontend.message(text, "Vexor 2 error", session::Icon::Critical);
        session::WriteErrorLog(c, session::ErrorLine::CalibrationError);
    }
    return c.frontend.message(text + ". Program without it?", "Vexor 2 Alert", session::Icon::Question,
                              session::Buttons::YesNo) == session::Answer::Yes;
}

// From an entry (from empty) or from program address from: the counter to the calibration word.
void ToLastWord(Session& s, std::optional<std::uint32_t> from) {
    const auto last = WordAddress(s);
    // A counter past the word (a blank test of the data memory after it) only goes back by a new
    // entry.
    if (from && *from > last) {
        Reenter(s);
        from.reset();
    }
    // An entry puts the counter at the configuration word (12-bit core), or at 0; the 12-bit
    // counter is one increment before address 0.
    std::uint32_t steps = catalogue::IsTwelveBit(s.core) ? last + 1 : last;
    if (from) steps = last - std::min(*from, last);
    for (std::uint32_t i = 0; i < steps; ++i) p::IncrementAddress(s.lines);
}

} // namespace

bool CalibrationWordPresent(Session& s) {
    if (!Checked(s)) return true;
    auto& c = s.context;
    auto& lines = s.lines;
    const auto last = WordAddress(s);
    // A production level the supply cannot reach is refused by the Program itself.
    if (s.production() && (!hardware::VddTargetStep(c.VddMin) || !hardware::VddTargetStep(c.VddMax))) return true;

    // A fresh entry, at the level the programmer holds.
    const auto toLastWord = [&] {
        if (!EnterAt(s, std::nullopt)) return false;
        ToLastWord(s, std::nullopt);
        return true;
    };
    if (!toLastWord()) return true;
    const Reading reading = Judge(s, p::ReadData(lines, s.icsp));
    lines.SetData(0);
    lines.PowerDown();
    if (reading == Reading::Held || reading == Reading::NotThePart) return true;
    if (reading == Reading::Supplied) {
        if (!WrittenHere(s)) return true;
        if (toLastWord()) {
            const bool written = ProgramWord(s, c.MemoryImage.ProgramWords[last], TimedMode) <= CycleLimit;
            lines.SetData(0);
            lines.PowerDown();
            if (written) return true;
        }
    }
    return GoesOnWithout(s);
}

CalibrationVerdict CheckCalibrationInSession(Session& s, std::optional<std::uint32_t> from) {
    if (!Checked(s)) return CalibrationVerdict::Unchecked;
    auto& lines = s.lines;
    ToLastWord(s, from);
    switch (Judge(s, p::ReadData(lines, s.icsp))) {
    case Reading::Held:
        return CalibrationVerdict::Kept;
    case Reading::NotThePart:
        lines.PowerDown(); // the ID read moved the counter
        return CalibrationVerdict::Kept;
    case Reading::Supplied:
        // The program pass writes the image's word into the erased one.
        if (WrittenHere(s)) s.calibrationBack.word = static_cast<std::uint16_t>(s.image().ProgramWords[WordAddress(s)]);
        return CalibrationVerdict::Kept;
    case Reading::Erased:
        break;
    }
    lines.SetData(0);
    lines.PowerDown();
    return GoesOnWithout(s) ? CalibrationVerdict::GoOn : CalibrationVerdict::Refused;
}

} // namespace vexor::operations
