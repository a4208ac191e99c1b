// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/stop_request.h"

#include <memory>

#include "session/buffer_views.h"
#include "session/fuse_panel_view.h"

namespace vexor::operations {

void RunStoppable(session::Context& c, const std::function<void()>& command) {
    auto& w = c.window;
    w.stopRequested = false;
    // The image is large: kept on the heap, and only for the way back after a Stop.
    const auto image = std::make_unique<image::MemoryImage>(c.MemoryImage);
    const session::BufferState buffer = w.buffer;
    const std::string calibration = w.txtCal.caption;
    try {
        command();
    } catch (const OperationStopped&) {
        // The operation's frame has switched the part off already.
        c.MemoryImage = *image;
        w.txtCal.caption = calibration;
        session::ShowConfigWord(c);
        session::RefreshProgramView(c);
        session::RefreshDataView(c);
        session::ShowBufferSource(c, buffer.source);
        if (buffer.edited) session::MarkBufferEdited(c);
        w.Barra.percent = 0;
        w.Barra.visible = false;
        w.txtStatus.visible = false;
        w.txtStatus.caption.clear();
        w.Statusbar.caption = StoppedStatus;
    }
    w.stopRequested = false;
}

} // namespace vexor::operations
