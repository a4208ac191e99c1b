// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/program_word.h"

#include "operations/cycle_wait.h"
#include "protocols/icsp.h"

namespace vexor::operations {

int ProgramWord(Session& s, std::int32_t word, int mode) {
    namespace p = protocols;
    auto& lines = s.lines;
    int n = 0;
    std::int32_t readBack = 0x4000; // a value no read-back can have
    while (n < 26) {
        if (readBack == word) break;
        p::LoadData(lines, static_cast<std::uint16_t>(word), s.icsp);
        if (s.core == catalogue::CoreFlash8 || s.core == catalogue::CoreFlash9 || s.core == catalogue::CoreFlash87xA) {
            p::SendCommand(lines, p::CmdBeginProgramOnly);
            CycleWait(lines, 1);
            EndCycle(s, true);
        } else if (mode == TimedMode && s.erasedWhole && s.part.selfTimedProgramOnly) {
            // The part was erased as a whole: a program-only cycle writes the word.
            p::SendCommand(lines, p::CmdBeginProgramOnly);
            lines.SetData(0);
            DocumentWait(lines, s.part.programOnlyCycleMs, 10);
        } else {
            p::BeginProgramming(lines);
            if (mode == PulseMode) {
                // The EPROM programming pulse: at least 100 us between Begin and End.
                CycleWait(lines, PulseMs);
                p::EndProgramming(lines);
            } else if (mode == TimedMode) {
                DocumentWait(lines, s.part.beginCycleMs, 10);
            } else {
                CycleWait(lines, 1);
                EndCycle(s, false);
            }
        }
        readBack = p::ReadData(lines, s.icsp);
        ++n;
        if (s.core == catalogue::CoreOtp12 && n > CycleLimit12) break;
        s.pacer.poll();
    }
    return n;
}

void BaselineCycle(Session& s) {
    namespace p = protocols;
    p::BeginProgramming(s.lines);
    DocumentWait(s.lines, s.part.programOnlyCycleMs, 2);
    EndCycle(s, false);
}

bool ProgramBaselineWord(Session& s, std::int32_t word) {
    namespace p = protocols;
    p::LoadData(s.lines, static_cast<std::uint16_t>(word), s.icsp);
    BaselineCycle(s);
    return p::ReadData(s.lines, s.icsp) == (word & 0xFFF);
}

void EndCycle(Session& s, bool code89) {
    namespace p = protocols;
    if (code89)
        p::SendCommand(s.lines, p::CmdEndProgramming89);
    else
        p::EndProgramming(s.lines);
    s.lines.WaitMicroseconds(s.part.dischargeUs);
}

} // namespace vexor::operations
