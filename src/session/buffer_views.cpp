// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/buffer_views.h"

#include "image/buffer_view_lines.h"
#include "session/checksum_view.h"

namespace vexor::session {

void RefreshProgramView(Context& c) {
    c.window.MList1.assign(image::ProgramViewLines(c.MemoryImage, c.DeviceRecord.LastProgramAddress));
    ShowChecksum(c);
}

void RefreshDataView(Context& c) {
    const std::uint32_t last = c.DeviceRecord.LastDataAddress;
    c.window.MList2.assign(c.DeviceRecord.CoreType == catalogue::CorePic18
                               ? image::Pic18DataViewLines(c.MemoryImage, last)
                               : image::DataViewLines(c.MemoryImage, last));
}

namespace {

void ShowLabel(Context& c) {
    const BufferState& b = c.window.buffer;
    if (!b.edited)
        c.window.lblArq.caption = b.source;
    else
        c.window.lblArq.caption = (b.source.empty() ? std::string("(edited)") : b.source) + " *";
}

} // namespace

void ShowBufferSource(Context& c, std::string source) {
    c.window.buffer = BufferState{.source = std::move(source), .edited = false};
    ShowLabel(c);
}

void MarkBufferEdited(Context& c) {
    c.window.buffer.edited = true;
    ShowLabel(c);
}

bool DiscardEditsAllowed(Context& c) {
    if (!c.window.buffer.edited) return true;
    return c.frontend.message(DiscardEditsQuestion, "Vexor 2 Alert", Icon::Question, Buttons::YesNo) == Answer::Yes;
}

} // namespace vexor::session
