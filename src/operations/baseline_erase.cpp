// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/baseline_erase.h"

#include <optional>

#include "operations/cycle_wait.h"
#include "operations/power_up.h"
#include "operations/program_word.h"
#include "protocols/icsp.h"

namespace vexor::operations {

namespace {

namespace p = protocols;
constexpr std::uint32_t IdWords = 4;

void Increments(Session& s, std::uint32_t count) {
    for (std::uint32_t i = 0; i < count; ++i) p::IncrementAddress(s.lines);
}

void BulkErase(Session& s) {
    p::SendCommand(s.lines, p::CmdBulkEraseProgram);
    s.lines.SetData(0);
    DocumentWait(s.lines, s.part.bulkEraseMs, 10);
}

// A factory calibration word: MOVLW k (Ckkh).
bool IsCalibration(std::optional<std::uint16_t> word) {
    return word && (*word & 0xF00) == 0xC00;
}

struct Calibration {
    std::optional<std::uint16_t> word;   // at the last program address
    std::optional<std::uint16_t> backup; // right after the ID words
};

// The value a calibration word goes back with: its own where it holds one, otherwise the
// other's (one of the two lost to an earlier erase or write); nothing where neither holds one.
std::optional<std::uint16_t> WriteBack(std::optional<std::uint16_t> own, std::optional<std::uint16_t> other) {
    if (IsCalibration(own)) return own;
    if (IsCalibration(other)) return other;
    return std::nullopt;
}

} // namespace

CalibrationLosses EraseBaseline(Session& s, bool keepCalibration, std::optional<std::uint32_t> counterAt,
                                bool writeBackLater) {
    auto& lines = s.lines;
    const auto last = static_cast<std::uint32_t>(static_cast<std::int16_t>(s.device().LastProgramAddress));
    const auto calibrationAt = CalibrationWordAddress(s);
    const std::uint32_t wordAt = calibrationAt.value_or(last);
    const bool hasWord = calibrationAt.has_value();
    const bool hasBackup = hasWord && s.part.backupCalibration;
    const std::uint32_t dataWords = s.part.flashDataWords;

    // A counter past the calibration word (a blank test of the flash data memory after it) only
    // goes back to it by a new entry.
    if (hasWord && counterAt && *counterAt > wordAt) {
        Reenter(s);
        counterAt.reset();
    }
    // From the configuration word: one increment to address 0, then on to the calibration word
    // (from counterAt, what is left to it).
    std::uint32_t steps = wordAt + 1;
    if (counterAt && *counterAt <= wordAt) steps = wordAt - *counterAt;
    const std::uint32_t past = counterAt && *counterAt > wordAt ? *counterAt - wordAt : 0;
    Calibration saved;
    Increments(s, steps);
    if (hasWord) saved.word = p::ReadData(lines, s.icsp);
    // Past the ID words: the backup, in the ID region either way.
    const std::uint32_t toBackup = last - wordAt + 1 + IdWords;
    Increments(s, past > toBackup ? 0 : toBackup - past);
    if (hasBackup) saved.backup = p::ReadData(lines, s.icsp);

    if (dataWords == 0) {
        // From the ID region the bulk erase takes everything: program memory, the configuration
        // word, the IDs and the backup.
        BulkErase(s);
    } else {
        // The parts with flash data memory erase what the counter selects (DS41316B, DS41317B
        // Table 3-2, Figure 3-17): from the configuration word program memory and the word (the
        // data memory too while its protection is on), then from the data memory the data memory
        // (with its protection off now), then from the ID region the IDs and the backup.
        Reenter(s);
        BulkErase(s);
        Reenter(s);
        Increments(s, last - dataWords + 2); // to the first data word
        BulkErase(s);
        Reenter(s);
        Increments(s, last + 2); // to the first ID word
        BulkErase(s);
    }

    Calibration back;
    if (hasWord) back.word = WriteBack(saved.word, saved.backup);
    if (hasBackup) back.backup = WriteBack(saved.backup, saved.word);
    if (!keepCalibration || (!back.word && !back.backup)) return {};
    if (writeBackLater) {
        s.calibrationBack = {back.word, back.backup};
        return {};
    }
    // A new entry puts the address counter back at the configuration word.
    Reenter(s);
    Increments(s, wordAt + 1);
    CalibrationLosses lost;
    if (back.word && !ProgramBaselineWord(s, *back.word)) lost.push_back({wordAt, *back.word});
    // The backup goes back whatever became of the word: it is what a later erase restores from.
    Increments(s, last - wordAt + 1 + IdWords);
    const std::uint32_t backupAt = last + 1 + IdWords;
    if (back.backup && !ProgramBaselineWord(s, *back.backup)) lost.push_back({backupAt, *back.backup});
    return lost;
}

} // namespace vexor::operations
