// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/baseline_pass.h"

#include <functional>
#include <optional>

#include "operations/pass_progress.h"
#include "operations/program_tail.h"
#include "operations/program_word.h"
#include "protocols/icsp.h"

namespace vexor::operations {

namespace {

namespace p = protocols;
constexpr std::int32_t Blank = 0xFFF;

// Writes the words first..first + count - 1 with the address counter at first; it ends at
// first + count. One word per cycle, each read back; on parts with several write latches a
// row of them per cycle (the row's words loaded one address apart, the cycle started at its
// last), rows with nothing to write only stepped over. Returns the address of the first word
// that did not read back.
std::optional<std::uint32_t> WriteWords(Session& s, std::uint32_t first, std::uint32_t count,
                                        const std::function<std::int32_t(std::uint32_t)>& word,
                                        PassProgress* progress) {
    auto& lines = s.lines;
    const std::uint32_t row = s.part.latchWords > 1 ? s.part.latchWords : 1;
    const std::uint32_t end = first + count;
    for (std::uint32_t a = first; a < end; a += row) {
        if (progress != nullptr) progress->at(static_cast<int>(a));
        std::int32_t all = Blank;
        for (std::uint32_t i = 0; i < row && a + i < end; ++i) all &= word(a + i);
        if (all == Blank) {
            for (std::uint32_t i = 0; i < row && a + i < end; ++i) p::IncrementAddress(lines);
            continue;
        }
        if (row == 1) {
            if (!ProgramBaselineWord(s, word(a))) return a;
        } else {
            for (std::uint32_t i = 0; i < row; ++i) {
                p::LoadData(lines, static_cast<std::uint16_t>(a + i < end ? word(a + i) : Blank), s.icsp);
                if (i + 1 < row) p::IncrementAddress(lines);
            }
            BaselineCycle(s);
            // The row's last word tells whether the cycle took; verify reads every word after.
            if (p::ReadData(lines, s.icsp) != (word(a + row - 1) & Blank)) return a + row - 1;
        }
        p::IncrementAddress(lines);
        s.pacer.poll();
    }
    return std::nullopt;
}

} // namespace

PassResult BaselinePass(Session& s) {
    auto& image = s.image();
    const auto last = static_cast<std::uint32_t>(static_cast<std::int16_t>(s.device().LastProgramAddress));
    // The calibration word stays as the erase left it (written back from before the erase).
    const auto calibration = CalibrationWordAddress(s);
    s.erasedWhole = false;

    p::IncrementAddress(s.lines); // from the configuration word to address 0
    PassProgress progress(s, ProgressStep(static_cast<int>(last)), static_cast<int>(last));
    // The calibration word (at the last address, or before the flash data memory) is the chip's:
    // written back here when the erase before left that to this pass, left as it is otherwise.
    auto& back = s.calibrationBack;
    const auto program = [&](std::uint32_t a) {
        if (calibration && a == *calibration) return back.word ? std::int32_t{*back.word} : Blank;
        return image.ProgramWords[a] & Blank;
    };
    // Program memory, and on the parts that have one the flash data memory after it: the same
    // cycles at the same counter (DS41316B 2.2).
    if (const auto bad = WriteWords(s, 0, last + 1, program, &progress)) return PassResult::writeFailure(*bad);
    back.word.reset();
    // The ID words follow program memory; the calibration backup after them stays as it is, or
    // is written back as the word is.
    const auto id = [&](std::uint32_t a) { return image.IdWords[a - last - 1] & Blank; };
    if (const auto bad = WriteWords(s, last + 1, 4, id, nullptr)) return PassResult::writeFailure(*bad);
    if (back.backup && !ProgramBaselineWord(s, *back.backup)) return PassResult::writeFailure(last + 5);
    back.backup.reset();

    return FusesAndVerify(s, {true, true, last + 4, std::nullopt});
}

} // namespace vexor::operations
