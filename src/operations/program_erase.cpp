// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/program_erase.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "catalogue/config_word.h"
#include "operations/cycle_wait.h"
#include "operations/mid_range_erase.h"
#include "operations/power_up.h"
#include "operations/program_word.h"
#include "protocols/icsp.h"

namespace vexor::operations {

namespace {

namespace p = protocols;
constexpr std::uint16_t Blank = 0x3FFF;

void Increments(Session& s, int count) {
    for (int i = 0; i < count; ++i) p::IncrementAddress(s.lines);
}

// The bulk erase of program memory is refused while code protection is on: on the parts with
// the code-protect-disable sequence (DS30262E 2.3.1.9, DS30034D 3.3, DS39025F 2.5.2) and on the
// rows parts (DS39589B 2.5.1.1, DS39603C 2.5.1.1, DS39607B 3.5.1.1). The others erase a
// protected part with the same command.
bool ProtectionRefusesBulkErase(const Session& s) {
    return s.part.cpDisableSequence || s.core == catalogue::CoreFlash9 || s.core == catalogue::CoreFlash87xA;
}

// The configuration word protects program memory: a code-protection bit (CP0, CP1 of the
// part's configuration names) is programmed.
bool ProgramProtected(const Session& s, std::uint16_t config) {
    for (const char* name : {"CP0", "CP1"}) {
        const std::int16_t mask = catalogue::FuseMask(s.context.FuseNameTable, name);
        if (catalogue::OptionHoldsOn(config, mask, 0)) return true;
    }
    return false;
}

// Bulk Erase Program Memory with the counter in configuration memory: program memory and the
// ID words go (the configuration word too, where the part erases it so), the data EEPROM stays.
// The load of all ones comes first (DS30262E 2.3.1.9, DS30034D 3.1, DS41196G 3.1); on the parts
// whose bulk erase runs at the next Begin Programming, that command starts it.
void BulkEraseProgram(Session& s) {
    auto& lines = s.lines;
    p::LoadData(lines, Blank, s.icsp);
    p::SendCommand(lines, p::CmdBulkEraseProgram);
    if (s.part.bulkEraseEndedByCommand) {
        // Begin Erase starts it; End Programming ends it (DS39603C, DS39607B 2.5.1.1).
        p::BeginProgramming(lines);
        CycleWait(lines, static_cast<float>(s.part.bulkEraseMs));
        EndCycle(s, true);
        return;
    }
    if (s.part.eraseRunsAtBegin) p::BeginProgramming(lines);
    lines.SetData(0);
    DocumentWait(lines, s.part.bulkEraseMs, 10);
}

// The program-memory erase of the parts whose documents give it as a load of all ones and the
// setup pair 000001 / 000111 around Begin Erase/Programming, with the counter in program memory
// (DS39025F 2.5.1, and DS30262E 2.3.1.9 for the 16F84 and 16CR8X).
void EraseProgramBySetupPair(Session& s) {
    auto& lines = s.lines;
    p::LoadData(lines, Blank, s.icsp);
    p::SendCommand(lines, p::CmdEraseLoadFirst);
    p::SendCommand(lines, p::CmdEraseLoadSecond);
    p::BeginProgramming(lines);
    DocumentWait(lines, std::max(s.part.bulkEraseMs, s.part.cpDisableWaitMs), 10);
    p::SendCommand(lines, p::CmdEraseLoadFirst);
    p::SendCommand(lines, p::CmdEraseLoadSecond);
    lines.SetData(0);
}

ProgramMemoryErase Lost(CalibrationLosses lost) {
    return {ProgramMemoryErase::Kind::CalibrationLost, std::move(lost)};
}

} // namespace

bool ErasesWholePart(const Session& s) {
    if (s.device().ConfigFamily == 21) return false;
    return s.device().LastDataAddress > 0 && s.window().opEEdata.checked;
}

void ReadCalibrationWord(Session& s, std::uint32_t counterAt) {
    const auto last = static_cast<std::uint32_t>(static_cast<std::int16_t>(s.device().LastProgramAddress));
    Increments(s, static_cast<int>(last - std::min(counterAt, last)));
    const std::uint16_t word = p::ReadData(s.lines, s.icsp);
    s.calibrationBack.word.reset();
    if (word != Blank) s.calibrationBack.word = word;
}

CalibrationLosses WritePendingCalibration(Session& s) {
    auto& back = s.calibrationBack;
    if (!back.word && !back.backup) return {};
    const StopHold held(s.pacer);
    CalibrationLosses lost;
    const auto last = static_cast<std::uint32_t>(static_cast<std::int16_t>(s.device().LastProgramAddress));
    if (!EnterAt(s, std::nullopt)) return lost;
    if (s.core == catalogue::CoreBaseline) {
        // From the configuration word: one increment to address 0; the backup after the ID words.
        constexpr std::uint32_t IdWords = 4;
        Increments(s, static_cast<int>(last + 1));
        if (back.word && !ProgramBaselineWord(s, *back.word)) lost.push_back({last, *back.word});
        Increments(s, 1 + IdWords);
        if (back.backup && !ProgramBaselineWord(s, *back.backup)) lost.push_back({last + 1 + IdWords, *back.backup});
    } else if (back.word) {
        Increments(s, static_cast<int>(last));
        if (ProgramWord(s, *back.word, TimedMode) > CycleLimit) lost.push_back({last, *back.word});
    }
    back = {};
    return lost;
}

ProgramMemoryErase EraseProgramMemory(Session& s) {
    // A Stop waits for the end of the erase: the calibration it read is written back first.
    const StopHold held(s.pacer);
    auto& lines = s.lines;
    if (s.core == catalogue::CoreFlashMid || s.core == catalogue::CoreFlashRows) {
        // Its bulk erase takes a protected part too; the calibration words are kept.
        const auto lost = EraseMidRange(s, false);
        Reenter(s);
        if (!lost.empty()) return Lost(lost);
        return {};
    }
    const bool family21 = s.device().ConfigFamily == 21;
    p::LoadConfiguration(lines, Blank, s.icsp);
    Increments(s, 7); // 2007h
    const std::uint16_t config = p::ReadData(lines, s.icsp);
    if (ProtectionRefusesBulkErase(s) && ProgramProtected(s, config)) {
        Reenter(s);
        return {ProgramMemoryErase::Kind::Protected, {}};
    }
    if (family21) s.savedBandGap = config & 0x3000;
    CalibrationLosses lost;
    // Parts without Bulk Erase commands (16F87X) are erased by the setup-pair sequence alone.
    if (s.part.bulkEraseCommands) {
        BulkEraseProgram(s);
        if (family21 && s.device().LastDataAddress > 0 && s.window().opEEdata.checked) {
            p::SendCommand(lines, p::CmdBulkEraseData);
            lines.SetData(0);
            DocumentWait(lines, s.part.bulkEraseMs, 10);
            s.dataErased = true;
        }
        if (family21 && *s.savedBandGap != 0x3000) {
            // The bandgap bits go back at once (DS41191D 2.3.1.9 note 2), in a configuration word
            // of ones besides them (as the Erase command writes it), so that a run that fails or
            // is stopped before its own configuration word does not leave them erased. That word
            // programs them again. Load Configuration finds the word from where the erase left
            // the counter, in the erase's session.
            const auto bandGap = static_cast<std::uint16_t>(*s.savedBandGap);
            p::LoadConfiguration(lines, Blank, s.icsp);
            Increments(s, 7); // 2007h
            ProgramWord(s, bandGap | 0x1FF, TimedMode);
            if ((p::ReadData(lines, s.icsp) & 0x3000) != bandGap) lost.push_back({0x2007, bandGap, true});
        }
        Reenter(s);
    }
    if (s.part.cpDisableSequence && (s.part.eraseRunsAtBegin || !s.part.bulkEraseCommands)) {
        EraseProgramBySetupPair(s);
        Reenter(s);
    }
    // The calibration word read before the erase (2.3.1.9 note 1) is left to the program pass
    // (Session::calibrationBack), which reaches it from this entry.
    if (!lost.empty()) return Lost(lost);
    return {};
}

} // namespace vexor::operations
