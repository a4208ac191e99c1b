#include "session/buffer_views.h"

#include "image/buffer_view_lines.h"

namespace vexor::session {

void RefreshProgramView(Context& c) {
    c.window.MList1.assign(image::ProgramViewLines(c.MemoryImage, c.DeviceRecord.LastProgramAddress));
}

void RefreshDataView(Context& c) {
    c.window.MList2.assign(image::DataViewLines(c.MemoryImage, c.DeviceRecord.LastDataAddress));
}

} // namespace vexor::session
