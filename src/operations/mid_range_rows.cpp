// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/mid_range_rows.h"

#include <algorithm>

#include "operations/cycle_wait.h"
#include "operations/pass_progress.h"
#include "protocols/icsp.h"

namespace vexor::operations {

namespace {

namespace p = protocols;
constexpr std::int32_t Blank = 0x3FFF;

// The cycle of program and configuration memory: self-timed, with the table's maximum (CoreType
// 12), or timed here and ended by the part's End Programming and discharge time (CoreType 14).
void ProgramCycle(Session& s) {
    if (s.core == catalogue::CoreFlashRows) {
        p::SendCommand(s.lines, p::CmdBeginProgramOnly);
        s.lines.SetData(0);
        CycleWait(s.lines, static_cast<float>(s.part.programOnlyCycleMs));
        p::SendCommand(s.lines, s.part.endProgrammingCommand);
        s.lines.SetData(0);
        s.lines.WaitMicroseconds(s.part.dischargeUs);
        return;
    }
    p::BeginProgramming(s.lines);
    DocumentWait(s.lines, s.part.beginCycleMs, 10);
}

} // namespace

PassResult MidRangeRows(Session& s, int last) {
    auto& lines = s.lines;
    const auto& words = s.image().ProgramWords;
    const int row = std::max<int>(1, s.part.latchWords);
    PassProgress progress(s, ProgressStep(last), last);
    for (int a = 0; a <= last; a += row) {
        progress.at(a);
        const auto first = words.begin() + a;
        const bool blank = std::all_of(first, first + row, [](std::int32_t w) { return w == Blank; });
        if (blank) {
            for (int i = 0; i < row - 1; ++i) p::IncrementAddress(lines);
        } else {
            for (int i = 0; i < row; ++i) {
                p::LoadData(lines, static_cast<std::uint16_t>(words[static_cast<std::size_t>(a + i)]), s.icsp);
                if (i < row - 1) p::IncrementAddress(lines);
            }
            ProgramCycle(s);
            const auto lastInRow = static_cast<std::size_t>(a + row - 1);
            if (p::ReadData(lines, s.icsp) != words[lastInRow])
                return PassResult::writeFailure(static_cast<std::uint32_t>(lastInRow));
        }
        p::IncrementAddress(lines);
        s.pacer.poll();
    }
    return PassResult::success();
}

std::optional<std::uint32_t> MidRangeIdWords(Session& s) {
    auto& lines = s.lines;
    const auto& ids = s.image().IdWords;
    p::LoadConfiguration(lines, static_cast<std::uint16_t>(ids[0]), s.icsp);
    if (s.core == catalogue::CoreFlashRows) {
        for (std::size_t k = 0; k < ids.size(); ++k) {
            if (k > 0) p::IncrementAddress(lines);
            if (!MidRangeWordCycle(s, ids[k])) return 0x2000u + static_cast<std::uint32_t>(k);
        }
        return std::nullopt;
    }
    for (std::size_t k = 1; k < ids.size(); ++k) {
        p::IncrementAddress(lines);
        p::LoadData(lines, static_cast<std::uint16_t>(ids[k]), s.icsp);
    }
    ProgramCycle(s);
    if (p::ReadData(lines, s.icsp) != ids.back()) return 0x2000u + static_cast<std::uint32_t>(ids.size() - 1);
    return std::nullopt;
}

bool MidRangeWordCycle(Session& s, std::int32_t word) {
    p::LoadData(s.lines, static_cast<std::uint16_t>(word), s.icsp);
    ProgramCycle(s);
    return p::ReadData(s.lines, s.icsp) == word;
}

} // namespace vexor::operations
