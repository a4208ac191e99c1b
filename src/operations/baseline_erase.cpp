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

// A factory calibration word: MOVLW k (Ckkh).
bool IsCalibration(std::optional<std::uint16_t> word) {
    return word && (*word & 0xF00) == 0xC00;
}

struct Calibration {
    std::optional<std::uint16_t> word;   // at the last program address
    std::optional<std::uint16_t> backup; // right after the ID words
};

// The value a calibration word goes back with: its own where it holds one, otherwise the
// other's (a code-protected part reads its last program word as 000h, its backup as it is);
// nothing where neither holds one.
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
    const bool hasWord = CalibrationAtLastAddress(s.device().OscCalMode);
    const bool hasBackup = hasWord && s.part.backupCalibration;

    // From the configuration word: one increment to address 0, last more to the last word.
    std::uint32_t steps = last + 1;
    if (counterAt && *counterAt <= last) steps = last - *counterAt;
    const std::uint32_t past = counterAt && *counterAt > last ? *counterAt - last : 0;
    Calibration saved;
    Increments(s, steps);
    if (hasWord) saved.word = p::ReadData(lines, s.icsp);
    // Past the ID words: the backup, in the ID region either way.
    Increments(s, past > 1 + IdWords ? 0 : 1 + IdWords - past);
    if (hasBackup) saved.backup = p::ReadData(lines, s.icsp);

    p::SendCommand(lines, p::CmdBulkEraseProgram);
    lines.SetData(0);
    DocumentWait(lines, s.part.bulkEraseMs, 10);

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
    Increments(s, last + 1);
    CalibrationLosses lost;
    if (back.word && !ProgramBaselineWord(s, *back.word)) lost.push_back({last, *back.word});
    // The backup goes back whatever became of the word: it is what a later erase restores from.
    Increments(s, 1 + IdWords);
    const std::uint32_t backupAt = last + 1 + IdWords;
    if (back.backup && !ProgramBaselineWord(s, *back.backup)) lost.push_back({backupAt, *back.backup});
    s.counterAtEntry = false; // past the backup now
    return lost;
}

} // namespace vexor::operations
