#include "operations/pic18_read.h"

#include <algorithm>

#include "operations/device_operation.h"
#include "operations/pass_progress.h"
#include "operations/pic18_sequences.h"
#include "session/buffer_views.h"

namespace vexor::operations {

namespace {

void ReadProgramMemory(Session& s, PassProgress* progress) {
    auto& words = s.image().ProgramWords;
    const auto last = static_cast<int>(
        std::min<std::uint32_t>(s.device().LastProgramAddress, static_cast<std::uint32_t>(words.size() - 1)));
    Pic18SetTablePointer(s.lines, 0);
    for (int i = 0; i <= last; ++i) {
        if (progress != nullptr) progress->at(i);
        words[static_cast<std::size_t>(i)] = Pic18ReadTableWord(s.lines);
    }
}

} // namespace

void le18F(Session& s) {
    const int last = static_cast<int>(s.device().LastProgramAddress);
    PassProgress progress(s, ProgressStep(last), last);
    ReadProgramMemory(s, &progress);
    s.lines.SetData(0);
    s.lines.Vdd(false);
    s.lines.VppOn(false);
}

bool Pic18ReadsBlank(Session& s, int last) {
    Pic18SetTablePointer(s.lines, 0);
    PassProgress progress(s, 100, last);
    for (int i = 0; i <= last; ++i) {
        progress.at(i);
        if (Pic18ReadTableWord(s.lines) != Pic18BlankWord) return false;
    }
    return true;
}

void Command1_Click(session::Context& c) {
    if (c.window.operationRunning) return;
    // The four-bit commands mean nothing to the other families (a 12/14-bit part takes them as
    // its own six-bit commands) and would fill the image with garbage: PIC18 parts only.
    if (c.DeviceRecord.CoreType != catalogue::CorePic18) {
        c.frontend.message("Command1 reads PIC18 parts only", "Vexor 2 error", session::Icon::Exclamation);
        return;
    }
    {
        DeviceOperation operation(c);
        Session s(c);
        s.lines.SetData(0);
        s.lines.Vdd(true);
        s.lines.VppOn(true);
        s.lines.Delay(10);
        ReadProgramMemory(s, nullptr);
        s.lines.VppOn(false);
        s.lines.Vdd(false);
    }
    session::RefreshProgramView(c);
}

} // namespace vexor::operations
