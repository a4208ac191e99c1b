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
        if (s.core == catalogue::CoreFlash8 || s.core == catalogue::CoreFlash9) {
            p::SendCommand(lines, p::CmdBeginProgramOnly);
            CycleWait(lines, 1);
            p::SendCommand(lines, p::CmdEndProgramming89);
        } else {
            p::BeginProgramming(lines);
            if (mode == PulseMode) {
                lines.UnitDelay();
                p::EndProgramming(lines);
            } else if (mode == TimedMode) {
                CycleWait(lines, 10);
            } else {
                CycleWait(lines, 1);
                p::EndProgramming(lines);
            }
        }
        readBack = p::ReadData(lines, s.icsp);
        ++n;
        if (s.core == catalogue::CoreOtp12 && n > CycleLimit12) break;
        s.pacer.poll();
    }
    return n;
}

} // namespace vexor::operations
