// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/enhanced_read.h"

#include <algorithm>

#include "operations/enhanced_memory.h"
#include "operations/enhanced_session.h"
#include "operations/pass_progress.h"
#include "operations/read_operation.h"
#include "session/buffer_views.h"

namespace vexor::operations {

namespace {

namespace e = protocols::enhanced;

// Expects the address counter at 0, as key entry leaves it, and never sets it for the program
// loop. Reading a word does not advance the counter, so an increment follows each read.
void ReadProgramAndData(Session& s) {
    auto& lines = s.lines;
    auto& image = s.image();
    const auto timing = EnhancedTiming(s);
    // Capped at the image's array, so a larger catalogue address cannot make the loop write past
    // its end.
    const int last =
        static_cast<int>(std::min<std::size_t>(s.device().LastProgramAddress, image::MemoryImage::ProgramSize - 1));
    PassProgress progress(s, ProgressStep(last), last);
    for (int i = 0; i <= last; ++i) {
        progress.at(i);
        image.ProgramWords[static_cast<std::size_t>(i)] = EnhancedReadWord(s);
        e::IncrementAddress(lines, timing);
    }
    // A last data address of 0 counts as no data EEPROM: the image's data bytes and their view
    // stay as they were.
    if (s.device().LastDataAddress == 0) return;
    // Data memory is addressed from 0 by the same counter.
    e::ResetAddress(lines, timing);
    const int lastData = std::min<int>(s.device().LastDataAddress, static_cast<int>(image::MemoryImage::DataSize) - 1);
    for (int j = 0; j <= lastData; ++j) {
        image.DataBytes[static_cast<std::size_t>(j)] = e::ReadData(lines, timing);
        e::IncrementAddress(lines, timing);
        s.pacer.poll();
    }
    session::RefreshDataView(s.context);
}

} // namespace

std::uint16_t EnhancedReadMemories(Session& s, bool quick) {
    auto& image = s.image();
    const auto timing = EnhancedTiming(s);
    if (!quick) ReadProgramAndData(s);
    // Load Configuration works from wherever the counter stands, so the quick and full reads join
    // here.
    EnhancedToConfiguration(s, catalogue::EnhancedIdAddress);
    for (std::size_t k = 0; k < image.IdWords.size(); ++k) {
        // Stepping before every word but the first leaves the counter on the last ID word, not
        // past it.
        if (k > 0) e::IncrementAddress(s.lines, timing);
        image.IdWords[k] = EnhancedReadWord(s);
    }
    // With four ID words the counter is at 8003h: 8006h - 8000h - 3 gives the 3 steps left.
    EnhancedIncrements(s, catalogue::EnhancedDeviceIdAddress - catalogue::EnhancedIdAddress - 3);
    const std::uint16_t deviceId = EnhancedReadWord(s);
    s.window().txtCal.caption = RevisionText(deviceId);
    // Every bit the part holds, its unimplemented bits (read as 1) too.
    e::IncrementAddress(s.lines, timing); // 8007h
    image.ConfigWord = EnhancedReadWord(s);
    e::IncrementAddress(s.lines, timing); // 8008h
    image.ConfigWord2 = EnhancedReadWord(s);
    return deviceId;
}

} // namespace vexor::operations
