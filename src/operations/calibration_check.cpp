#include "operations/calibration_check.h"

#include <cstdio>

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

bool CalibrationWordPresent(Session& s) {
    if (!KeepsCalibrationWord(s)) return true;
    auto& c = s.context;
    auto& lines = s.lines;
    // The last program word, or the word before the flash data memory of the 12-bit parts with one.
    const auto last = CalibrationWordAddress(s).value_or(
        static_cast<std::uint32_t>(static_cast<std::int16_t>(s.device().LastProgramAddress)));
    if (last == 0 || last >= c.MemoryImage.ProgramWords.size()) return true;
    const bool core12 = catalogue::IsTwelveBit(s.core);
    const std::uint16_t blank = core12 ? 0xFFF : 0x3FFF;
    // A production level the supply cannot reach is refused by the Program itself.
    if (s.production() && (!hardware::VddTargetStep(c.VddMin) || !hardware::VddTargetStep(c.VddMax))) return true;

    // A fresh entry puts the counter at the configuration word (12-bit core), or at 0; the
    // 12-bit counter is one increment before address 0.
    const auto toLastWord = [&] {
        lines.VppOn(false);
        lines.Vdd(false);
        lines.SetData(0);
        lines.Delay(250);
        CompareSupplyUp(s);
        const std::uint32_t steps = core12 ? last + 1 : last;
        for (std::uint32_t i = 0; i < steps; ++i) p::IncrementAddress(lines);
    };
    toLastWord();
    const std::uint16_t word = p::ReadData(lines, s.icsp);
    // A chip that does not answer as the part is the Program's own check's to tell.
    const std::optional<bool> itself = word == blank ? AnswersAsSelectedPart(s) : std::optional<bool>(true);
    lines.SetData(0);
    lines.PowerDown();
    if (word != blank || (itself && !*itself)) return true;
    if (ImageSupplies(s, last, blank)) {
        if (!WrittenHere(s)) return true;
        toLastWord();
        const bool written = ProgramWord(s, c.MemoryImage.ProgramWords[last], TimedMode) <= CycleLimit;
        lines.SetData(0);
        lines.PowerDown();
        if (written) return true;
    }

    const std::string text = ErasedMessage(s, last, blank);
    if (c.QuietMode && !c.options.yes) {
        c.frontend.message(text, "Vexor 2 error", session::Icon::Critical);
        session::WriteErrorLog(c, session::ErrorLine::CalibrationError);
    }
    return c.frontend.message(text + ". Program without it?", "Vexor 2 Alert", session::Icon::Question,
                              session::Buttons::YesNo) == session::Answer::Yes;
}

} // namespace vexor::operations
