// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/buffer_commands.h"

#include <algorithm>

#include "image/blank_values.h"
#include "image/buffer_view_lines.h"
#include "image/clear_buffer.h"
#include "session/buffer_views.h"

namespace vexor::app {

namespace {

// The line's first address: its hexadecimal digits up to the ": ".
std::int64_t LineAddress(const std::string& line) {
    return image::ReadHexBox(std::string_view(line).substr(0, line.find(':')));
}

// Twips of one character of the list font: a data line whose address has more than two digits
// (a PIC18 part of 1024 bytes) starts its values that much further right.
constexpr int CharacterTwips = 105;

void MouseDown(session::Context& c, BufferList which, int button, int x) {
    if (button != 1) return;
    const session::ListBox& list = which == BufferList::Program ? c.window.MList1 : c.window.MList2;
    const bool lineSelected = list.selected >= 0 && list.selected < static_cast<int>(list.items.size());
    const int column = lineSelected ? ColumnFromX(which, x, list.items[static_cast<std::size_t>(list.selected)]) : 0;
    auto editor = OpenEditor(c, which, column);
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

int ColumnFromX(BufferList list, int x, const std::string& line) {
    if (list == BufferList::Program) return ColumnFromX(list, x);
    const auto digits = static_cast<int>(std::min<std::size_t>(line.find(':'), 8));
    return ColumnFromX(list, x - std::max(0, digits - 2) * CharacterTwips);
}

void cmdBuff_Click(session::Context& c) {
    if (!session::DiscardEditsAllowed(c)) return;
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
    const std::int64_t address = LineAddress(line) + std::clamp(column, 0, 7);
    const std::uint32_t last =
        program ? image::ProgramViewLast(c.DeviceRecord.LastProgramAddress) : c.DeviceRecord.LastDataAddress;
    // A program word as wide as the core's (its blank word is all ones), a data byte 8 bits.
    const auto largest = static_cast<std::uint32_t>(program ? image::SelectionBlankWord(c.DeviceRecord) : 0xFF);
    using Memory = image::MemoryEditor::Memory;
    const Memory memory = program                                           ? Memory::Program
                          : c.DeviceRecord.CoreType == catalogue::CorePic18 ? Memory::Pic18Data
                                                                            : Memory::Data;
    return image::MemoryEditor(c.MemoryImage, memory, address, last, largest);
}

void MList1_MouseDown(session::Context& c, int button, int, int x, int) {
    MouseDown(c, BufferList::Program, button, x);
}

void MList2_MouseDown(session::Context& c, int button, int, int x, int) {
    MouseDown(c, BufferList::Data, button, x);
}

} // namespace vexor::app
