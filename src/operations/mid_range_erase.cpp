// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/mid_range_erase.h"

#include <vector>

#include "operations/cycle_wait.h"
#include "operations/mid_range_rows.h"
#include "operations/power_up.h"
#include "protocols/icsp.h"

namespace vexor::operations {

namespace {

namespace p = protocols;
constexpr std::uint16_t Blank = 0x3FFF;

// From a fresh entry: the counter to the first calibration word.
void ToCalibration(Session& s) {
    p::LoadConfiguration(s.lines, 0x3FFF, s.icsp);
    const std::uint32_t steps = catalogue::FirstCalibrationAddress(s.part) - 0x2000;
    for (std::uint32_t i = 0; i < steps; ++i) p::IncrementAddress(s.lines);
}

std::vector<std::uint16_t> ReadCalibration(Session& s) {
    std::vector<std::uint16_t> words;
    ToCalibration(s);
    for (int k = 0; k < s.part.calibrationWords; ++k) {
        if (k > 0) p::IncrementAddress(s.lines);
        words.push_back(p::ReadData(s.lines, s.icsp));
    }
    return words;
}

} // namespace

CalibrationLosses EraseMidRange(Session& s, bool eraseData) {
    auto& lines = s.lines;
    const std::vector<std::uint16_t> saved = ReadCalibration(s);

    // Load Configuration takes the counter to 2000h from anywhere: every step below finds its
    // place without a new entry.
    p::LoadConfiguration(lines, 0x3FFF, s.icsp);
    p::SendCommand(lines, p::CmdBulkEraseProgram);
    DocumentWait(lines, s.part.bulkEraseMs, 10);
    if (eraseData) {
        p::SendCommand(lines, p::CmdBulkEraseData);
        DocumentWait(lines, s.part.bulkEraseMs, 10);
    }

    if (ReadCalibration(s) == saved) return {};
    ToCalibration(s);
    // Programming only clears bits: a word is written back only where the erase left it
    // erased, never over a value it still holds.
    for (std::size_t k = 0; k < saved.size(); ++k) {
        if (k > 0) p::IncrementAddress(lines);
        if (p::ReadData(lines, s.icsp) == Blank && saved[k] != Blank) (void)MidRangeWordCycle(s, saved[k]);
    }
    const std::vector<std::uint16_t> kept = ReadCalibration(s);
    CalibrationLosses lost;
    for (std::size_t k = 0; k < saved.size(); ++k) {
        if (kept[k] != saved[k])
            lost.push_back({catalogue::FirstCalibrationAddress(s.part) + static_cast<std::uint32_t>(k), saved[k]});
    }
    return lost;
}

} // namespace vexor::operations
