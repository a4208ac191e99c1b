// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/erasable_pass.h"

#include <algorithm>
#include <optional>

#include "operations/compare.h"
#include "operations/cycle_wait.h"
#include "operations/mid_range_rows.h"
#include "operations/pass_progress.h"
#include "operations/power_up.h"
#include "operations/program_tail.h"
#include "operations/program_word.h"
#include "protocols/icsp.h"

namespace vexor::operations {

namespace {

namespace p = protocols;
constexpr std::int32_t Blank = 0x3FFF;

std::int32_t Word(Session& s, int address) {
    return s.image().ProgramWords[static_cast<std::size_t>(address)];
}

// Every word up to the last one, but the factory calibration word at the last address of the
// parts that keep one there: the erase wrote it back, or left it to this pass (the 12F629/675
// family, Session::calibrationBack). Program memory was erased before, so blank words need no
// cycle.
PassResult WordLoop(Session& s, int last) {
    int end = CalibrationAtLastAddress(s.device().OscCalMode) ? last - 1 : last;
    PassProgress progress(s, ProgressStep(last), end);
    for (int a = 0; a <= end; ++a) {
        progress.at(a);
        if (Word(s, a) != Blank && ProgramWord(s, Word(s, a), TimedMode) > CycleLimit)
            return PassResult::writeFailure(static_cast<std::uint32_t>(a));
        p::IncrementAddress(s.lines);
    }
    if (auto& calibration = s.calibrationBack.word; calibration && end < last) {
        if (ProgramWord(s, *calibration, TimedMode) > CycleLimit)
            return PassResult::writeFailure(static_cast<std::uint32_t>(last));
        calibration.reset();
        p::IncrementAddress(s.lines);
        ++end;
    }
    // The data memory is addressed by the same counter, which must now stand at last + 1 (data
    // address 0): over the calibration word the loop left out.
    for (int a = end + 1; a <= last; ++a) p::IncrementAddress(s.lines);
    return PassResult::success();
}

PassResult PairLoop(Session& s, int last) {
    PassProgress progress(s, ProgressStep(last), last);
    for (int a = 0; a <= last; a += 2) {
        progress.at(a);
        if (Word(s, a) == Blank && Word(s, a + 1) == Blank) {
            p::IncrementAddress(s.lines);
        } else {
            p::LoadData(s.lines, static_cast<std::uint16_t>(Word(s, a)), s.icsp);
            p::IncrementAddress(s.lines);
            // Only the second word is read back; a retry loads only the second word again.
            if (ProgramWord(s, Word(s, a + 1), ShortMode) > CycleLimit)
                return PassResult::writeFailure(static_cast<std::uint32_t>(a));
        }
        p::IncrementAddress(s.lines);
    }
    return PassResult::success();
}

// Rows of the part's write latches (4 words unless the table says otherwise): every word of
// a row with anything to write is loaded, then one program-only cycle writes the row.
void BlockLoop(Session& s, int last) {
    auto& lines = s.lines;
    const int row = s.core == catalogue::CoreFlash87xA && s.part.latchWords > 1 ? s.part.latchWords : 4;
    const auto cycleMs = static_cast<float>(s.part.programOnlyCycleMs > 0 ? s.part.programOnlyCycleMs : 1.0);
    PassProgress progress(s, ProgressStep(last), last);
    for (int a = 0; a <= last; a += row) {
        progress.at(a);
        std::int32_t all = Blank;
        for (int i = 0; i < row; ++i) all &= Word(s, a + i);
        if (all == Blank) {
            for (int i = 0; i < row - 1; ++i) p::IncrementAddress(lines);
        } else {
            for (int i = 0; i < row; ++i) {
                p::LoadData(lines, static_cast<std::uint16_t>(Word(s, a + i)), s.icsp);
                if (i < row - 1) p::IncrementAddress(lines);
            }
            p::SendCommand(lines, p::CmdBeginProgramOnly);
            CycleWait(lines, cycleMs);
            EndCycle(s, true);
        }
        p::IncrementAddress(lines);
        s.pacer.poll();
    }
}

PassResult DataMemory(Session& s) {
    if (!s.window().opEEdata.checked) return PassResult::success();
    auto& lines = s.lines;
    s.window().txtStatus.caption = "Writing EE data...";
    // The image holds 257 data bytes; a catalogue value beyond that is cut there.
    const int lastEE = std::min<int>(s.device().LastDataAddress, static_cast<int>(image::MemoryImage::DataSize) - 1);
    for (int i = 0; i <= lastEE; ++i) {
        const std::int16_t value = s.image().DataBytes[static_cast<std::size_t>(i)];
        if (s.dataErased && value == 0xFF) {
            // Erased already: the byte is only read back.
            if (p::ReadDataEE(lines) != value) return PassResult::writeFailure(0x2100u + static_cast<std::uint32_t>(i));
            p::IncrementAddress(lines);
            continue;
        }
        p::LoadDataEE(lines, static_cast<std::uint16_t>(value), s.icsp);
        if (s.core == catalogue::CoreFlash1 || s.core == catalogue::CoreFlashMid) {
            p::BeginProgramming(lines);
            DocumentWait(lines, s.part.dataCycleMs, 8);
        } else {
            p::SendCommand(lines, p::CmdBeginProgramOnly);
            CycleWait(lines, 1);
            EndCycle(s, true);
        }
        if (p::ReadDataEE(lines) != value) return PassResult::writeFailure(0x2100u + static_cast<std::uint32_t>(i));
        p::IncrementAddress(lines);
        s.pacer.poll();
    }
    return PassResult::success();
}

// The ID words as the part holds them after the configuration word's cycle (which may write
// the row of 2000h on parts with multi-word latches): the address of the first one that
// differs from the image. Load Configuration finds them from wherever the counter is.
std::optional<std::uint32_t> IdWordDiffering(Session& s) {
    auto& lines = s.lines;
    if (!PoweredAt(s, std::nullopt)) return 0x2000;
    p::LoadConfiguration(lines, 0x3FFF, s.icsp);
    std::optional<std::uint32_t> wrong;
    for (std::uint32_t k = 0; k < 4; ++k) {
        if (!wrong && p::ReadData(lines, s.icsp) != s.image().IdWords[k]) wrong = 0x2000 + k;
        p::IncrementAddress(lines);
    }
    return wrong;
}

PassResult Tail(Session& s) {
    auto& image = s.image();
    std::uint32_t counter = 0x2000;
    s.erasedWhole = false; // the blank test does not read the ID words
    if (s.core == catalogue::CoreFlashMid || s.core == catalogue::CoreFlashRows) {
        if (const auto wrong = MidRangeIdWords(s)) return PassResult::writeFailure(*wrong);
        counter += 4;
    } else {
        p::LoadConfiguration(s.lines, static_cast<std::uint16_t>(image.IdWords[0]), s.icsp);
        const int mode = s.core == catalogue::CoreFlash1 ? TimedMode : ShortMode;
        for (std::size_t k = 0; k < 4; ++k) {
            if (ProgramWord(s, image.IdWords[k], mode) > CycleLimit) return PassResult::writeFailure(counter);
            ++counter;
            p::IncrementAddress(s.lines);
        }
    }
    const bool protectionOff = !s.window().CP0.on.checked && !s.window().CP1.on.checked;
    const PassResult result = FusesAndVerify(s, {true, protectionOff, counter, s.savedBandGap});
    if (result.kind != PassResult::Kind::Success) return result;
    if (const auto wrong = IdWordDiffering(s)) return PassResult::writeFailure(*wrong);
    return PassResult::success();
}

} // namespace

PassResult ErasablePass(Session& s) {
    const auto last = static_cast<int>(static_cast<std::int16_t>(s.device().LastProgramAddress));
    PassResult result;
    switch (s.core) {
    case catalogue::CoreFlash6:
        result = PairLoop(s, last);
        break;
    case catalogue::CoreFlash9:
    case catalogue::CoreFlash87xA:
        BlockLoop(s, last);
        result = DataMemory(s);
        break;
    case catalogue::CoreFlashMid:
        result = MidRangeRows(s, last);
        if (result.kind == PassResult::Kind::Success) result = DataMemory(s);
        break;
    case catalogue::CoreFlashRows:
        result = MidRangeRows(s, last); // no data memory
        break;
    default: // families 1 and 8
        result = WordLoop(s, last);
        if (result.kind == PassResult::Kind::Success) result = DataMemory(s);
        break;
    }
    if (result.kind != PassResult::Kind::Success) return result;
    return Tail(s);
}

} // namespace vexor::operations
