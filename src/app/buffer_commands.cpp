#include "app/buffer_commands.h"

#include <algorithm>

#include "image/blank_values.h"
#include "image/buffer_view_lines.h"
#include "image/clear_buffer.h"
#include "session/buffer_views.h"

namespace vexor::app {

namespace {

// The line's first address: its hexadecimal digits up to the ": ".
std::int64_t LineAddress(const std::string& line, std::size_t digits) {
    return image::ReadHexBox(std::string_view(line).substr(0, digits));
}

void MouseDown(session::Context& c, BufferList which, int button, int x) {
    if (button != 1) return;
    auto editor = OpenEditor(c, which, ColumnFromX(which, x));
    if (editor) {
        c.frontend.editMemory(*editor);
        if (editor->changedImage()) session::MarkBufferEdited(c);
    }
    if (which == BufferList::Program) {
        c.window.MList1.selected = -1;
        session::RefreshProgramView(c);
    } else {
        c.window.MList2.selected = -1;
        session::RefreshDataView(c);
    }
}

} // namespace

int ColumnFromX(BufferList list, int x) {
    return list == BufferList::Program ? (x - 640) / 530 : (x - 450) / 320;
}

void cmdBuff_Click(session::Context& c) {
    c.window.Statusbar.caption.clear();
    const image::ClearBufferResult result = image::ClearBuffer(c.MemoryImage, c.DeviceRecord);
    session::RefreshProgramView(c);
    if (result.RefreshDataView) session::RefreshDataView(c);
    session::ShowBufferSource(c, {});
}

std::optional<image::MemoryEditor> OpenEditor(session::Context& c, BufferList which, int column) {
    const bool program = which == BufferList::Program;
    const session::ListBox& list = program ? c.window.MList1 : c.window.MList2;
    if (list.selected < 0 || list.selected >= static_cast<int>(list.items.size())) return std::nullopt;
    const std::string& line = list.items[static_cast<std::size_t>(list.selected)];
    // A click left of the first value or right of the eighth opens the nearest value of the line.
    const std::int64_t address = LineAddress(line, program ? 4 : 2) + std::clamp(column, 0, 7);
    const std::uint32_t last =
        program ? image::ProgramViewLast(c.DeviceRecord.LastProgramAddress) : c.DeviceRecord.LastDataAddress;
    // A program word as wide as the core's (its blank word is all ones), a data byte 8 bits.
    const auto largest = static_cast<std::uint32_t>(program ? image::SelectionBlankWord(c.DeviceRecord) : 0xFF);
    return image::MemoryEditor(c.MemoryImage, program, address, last, largest);
}

void MList1_MouseDown(session::Context& c, int button, int, int x, int) {
    MouseDown(c, BufferList::Program, button, x);
}

void MList2_MouseDown(session::Context& c, int button, int, int x, int) {
    MouseDown(c, BufferList::Data, button, x);
}

} // namespace vexor::app
