// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/enhanced_compare.h"

#include <algorithm>
#include <optional>

#include "operations/compare_steps.h"
#include "operations/enhanced_memory.h"
#include "operations/enhanced_session.h"
#include "operations/pass_progress.h"
#include "session/error_log.h"

namespace vexor::operations {

namespace {

namespace e = protocols::enhanced;
constexpr const char* ErrorTitle = "Vexor 2 error";

// Into the part at the compare's level, with its status text. False (VerifyFailed set, the
// message shown, nothing powered) when the level cannot be given to the part.
bool EnterAtLevel(Session& s, SupplyLevel level, const char* minText, const char* maxText, const char* normalText) {
    auto& status = s.window().txtStatus;
    // Stays empty at the normal level, so EnterByKey is handed a voltage only for the min and max
    // compares.
    std::optional<float> volts;
    if (level == SupplyLevel::Normal) {
        status.caption = normalText;
    } else {
        const bool min = level == SupplyLevel::Min;
        volts = min ? s.context.VddMin : s.context.VddMax;
        status.caption = min ? minText : maxText;
    }
    // The callers rely on VerifyFailed being set here when entry fails: they only run
    // CompareFinalStep and return.
    if (EnterByKey(s, volts, 100, true)) return true;
    s.context.VerifyFailed = true;
    return false;
}

} // namespace

// Program memory, data EEPROM and user IDs are compared in one session, in that order. A
// difference in the first two areas goes to ReportProgramDifference and returns at once, so the
// later areas and the closing steps below are not reached from there. The ID words are handled
// differently: they are all read first and judged after the part is off.
void EnhancedCompareProgram(Session& s, SupplyLevel level) {
    auto& c = s.context;
    auto& lines = s.lines;
    const auto& image = s.image();
    const auto timing = EnhancedTiming(s);
    lines.PowerDown();
    s.window().Barra.visible = true;
    s.window().Barra.percent = 0;
    // Only this compare clears VerifyFailed. EnhancedCompareFuses leaves it alone, so a failure
    // recorded before the fuses are compared is not lost.
    c.VerifyFailed = false;
    s.differingAt.reset();
    if (!EnterAtLevel(s, level, "Comparing at VDD min...", "Comparing at VDD max...", "Comparing ...")) {
        CompareFinalStep(s);
        return;
    }
    // The smaller of the part's last address and the last image index, which keeps ProgramWords[i]
    // in range whatever the catalogue says.
    const int last =
        static_cast<int>(std::min<std::size_t>(s.device().LastProgramAddress, image::MemoryImage::ProgramSize - 1));
    PassProgress progress(s, ProgressStep(last), last);
    for (int i = 0; i <= last; ++i) {
        progress.at(i);
        // Reading does not move the part's address counter; the IncrementAddress at the end of the
        // loop does. Index and counter agree only because entry leaves the counter at 0 and each
        // turn increments it once.
        const std::uint16_t w = EnhancedReadWord(s);
        const std::int32_t expected = image.ProgramWords[static_cast<std::size_t>(i)];
        // Image entries are wider than a program word, so only their low 14 bits count: an entry
        // of FFFFh matches a word that reads 3FFFh.
        if (w != (expected & 0x3FFF)) {
            s.differingAt = static_cast<std::uint32_t>(i);
            ReportProgramDifference(s, static_cast<std::uint32_t>(i), w, expected);
            return;
        }
        e::IncrementAddress(lines, timing);
    }
    if (ComparesDataMemory(s)) {
        // The program loop left the counter at last + 1; the data bytes are read from 0 again.
        e::ResetAddress(lines, timing);
        const int lastEE =
            std::min<int>(s.device().LastDataAddress, static_cast<int>(image::MemoryImage::DataSize) - 1);
        for (int i = 0; i <= lastEE; ++i) {
            const std::uint8_t b = e::ReadData(lines, timing);
            const std::int16_t expected = image.DataBytes[static_cast<std::size_t>(i)];
            if (b != expected) {
                s.differingAt = EnhancedDataWord(i);
                ReportProgramDifference(s, EnhancedDataWord(i), b, expected);
                return;
            }
            e::IncrementAddress(lines, timing);
            s.pacer.poll();
        }
    }
    EnhancedToConfiguration(s, catalogue::EnhancedIdAddress);
    // Zero can stand for "no difference" because the ID addresses begin at 8000h. The loop does
    // not stop at a mismatch, so a later one replaces an earlier one: with words 1 and 3 both
    // different, 8003h is reported with the value read there.
    std::uint32_t differing = 0;
    std::uint16_t differingWord = 0;
    for (std::uint32_t k = 0; k < 4; ++k) {
        if (k > 0) e::IncrementAddress(lines, timing);
        const std::uint16_t id = EnhancedReadWord(s);
        if (id != (image.IdWords[k] & 0x3FFF)) {
            differing = catalogue::EnhancedIdAddress + k;
            differingWord = id;
        }
    }
    // The values needed for the report are already held in variables, so the part is switched off
    // before the message appears.
    lines.PowerDown();
    if (differing != 0) {
        s.differingAt = differing;
        c.VerifyFailed = true;
        c.frontend.failure("PIC not equal at " + HexAddress(differing),
                           DifferenceCause(differingWord, image.IdWords[differing - catalogue::EnhancedIdAddress]),
                           ErrorTitle);
        if (c.QuietMode) session::WriteErrorLog(c, session::ErrorLine::CompareIdError);
    }
    CompareFinalStep(s);
}

// Both words are read into an array and the part is powered down before anything is judged, so the
// decision and the messages work on stored values and need no session.
void EnhancedCompareFuses(Session& s, SupplyLevel level) {
    auto& c = s.context;
    auto& lines = s.lines;
    lines.PowerDown();
    s.window().Barra.visible = true;
    s.window().Barra.percent = 100;
    s.differingAt.reset();
    if (!EnterAtLevel(s, level, "Comparing fuses at VDD min", "Comparing fuses at VDD max", "Comparing fuses ...")) {
        CompareFinalStep(s);
        return;
    }
    const std::int32_t expected[2] = {s.image().ConfigWord, s.image().ConfigWord2};
    std::uint16_t read[2] = {};
    // Seven increments from 8000h lead to word 1 at 8007h; the single increment after the first
    // read leads to word 2.
    EnhancedToConfiguration(s, catalogue::EnhancedConfig1Address);
    read[0] = EnhancedReadWord(s);
    protocols::enhanced::IncrementAddress(lines, EnhancedTiming(s));
    read[1] = EnhancedReadWord(s);
    lines.PowerDown();

    std::optional<int> differing;
    // The search ends at the first word that differs, so when both do, only 8007h is reported.
    for (int k = 0; k < 2 && !differing; ++k) {
        const std::uint16_t mask = EnhancedConfigMask(s, k);
        if ((read[k] & mask) != (expected[k] & mask)) differing = k;
    }
    if (differing) {
        const int k = *differing;
        const std::uint32_t address = catalogue::EnhancedConfig1Address + static_cast<std::uint32_t>(k);
        s.differingAt = address;
        c.VerifyFailed = true;
        const std::uint16_t mask = EnhancedConfigMask(s, k);
        // Since the loop stops at the first difference, k == 1 also means that word 1 matched. The
        // XOR must leave the LVP bit alone, and the part must read it as 1. The opposite case, LVP
        // set in the image but 0 in the part, gets the ordinary difference text.
        const bool lvpOnly = k == 1 && ((read[1] ^ expected[1]) & mask) == catalogue::EnhancedLvpBit &&
                             (read[1] & catalogue::EnhancedLvpBit) != 0;
        if (lvpOnly)
            c.frontend.failure("fuses not equal", LvpKeptMessage, ErrorTitle);
        else
            c.frontend.failure("fuses not equal", HexAddress(address) + ": " + DifferenceCause(read[k], expected[k]),
                               ErrorTitle);
        if (c.QuietMode) session::WriteErrorLog(c, session::ErrorLine::CompareFusesError);
    }
    CompareFinalStep(s);
}

} // namespace vexor::operations
