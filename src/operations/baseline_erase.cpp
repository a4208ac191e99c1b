#include "operations/baseline_erase.h"

#include <optional>

#include "operations/cycle_wait.h"
#include "operations/power_up.h"
#include "operations/program_word.h"
#include "protocols/icsp.h"

namespace vexor::operations {

namespace {

namespace p = protocols;
constexpr std::uint16_t Blank = 0xFFF;
constexpr std::uint32_t IdWords = 4;

void Increments(Session& s, std::uint32_t count) {
    for (std::uint32_t i = 0; i < count; ++i) p::IncrementAddress(s.lines);
}

struct Calibration {
    std::optional<std::uint16_t> word;   // at the last program address
    std::optional<std::uint16_t> backup; // right after the ID words
};

} // namespace

std::optional<std::uint32_t> EraseBaseline(Session& s, bool keepCalibration) {
    auto& lines = s.lines;
    const auto last = static_cast<std::uint32_t>(static_cast<std::int16_t>(s.device().LastProgramAddress));
    const bool hasWord = CalibrationAtLastAddress(s.device().OscCalMode);
    const bool hasBackup = hasWord && s.part.backupCalibration;

    // From the configuration word: one increment to address 0, last more to the last word.
    Calibration saved;
    Increments(s, last + 1);
    if (hasWord) saved.word = p::ReadData(lines, s.icsp);
    Increments(s, 1 + IdWords); // past the ID words: the backup, in the ID region either way
    if (hasBackup) saved.backup = p::ReadData(lines, s.icsp);

    p::SendCommand(lines, p::CmdBulkEraseProgram);
    lines.SetData(0);
    DocumentWait(lines, s.part.bulkEraseMs, 10);

    if (!keepCalibration || (!saved.word && !saved.backup)) return std::nullopt;
    // A new entry puts the address counter back at the configuration word.
    lines.PowerDown();
    lines.Delay(50);
    EnterProgramming(s, 50, false);
    lines.SetData(0);
    Increments(s, last + 1);
    if (saved.word && *saved.word != Blank && !ProgramBaselineWord(s, *saved.word)) return last;
    Increments(s, 1 + IdWords);
    if (saved.backup && *saved.backup != Blank && !ProgramBaselineWord(s, *saved.backup)) return last + 1 + IdWords;
    return std::nullopt;
}

} // namespace vexor::operations
