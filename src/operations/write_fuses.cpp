// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/write_fuses.h"

#include "operations/cycle_wait.h"
#include "operations/enhanced_memory.h"
#include "operations/enhanced_session.h"
#include "operations/mid_range_rows.h"
#include "operations/power_up.h"
#include "operations/program_word.h"
#include "protocols/icsp.h"

namespace vexor::operations {

namespace {

namespace p = protocols;

// Load Configuration loads its word into the write latch of 2000h as well. On parts whose
// write rows span 2000h-2007h the configuration word's cycle writes that latch too, so the
// word loaded there must change nothing: the erased value.
void ToConfigurationWord(Session& s) {
    p::LoadConfiguration(s.lines, 0x3FFF, s.icsp);
    for (int i = 0; i < 7; ++i) p::IncrementAddress(s.lines);
}

// The pulse-programmed families (and family 9's second write): 100 short pulses, each
// program-and-verify call allowed 25 cycles.
bool PulseConfiguration(Session& s, std::int32_t config) {
    if (s.core != catalogue::CoreOtp12) ToConfigurationWord(s);
    p::LoadData(s.lines, static_cast<std::uint16_t>(config), s.icsp);
    p::LoadData(s.lines, static_cast<std::uint16_t>(config), s.icsp);
    for (int i = 0; i < 100; ++i)
        if (ProgramWord(s, config, PulseMode) > CycleLimit) return false;
    return true;
}

} // namespace

bool WriteFuses(Session& s, std::optional<std::int32_t> savedBandGap) {
    auto& lines = s.lines;
    auto& window = s.window();
    window.Barra.visible = true;
    window.txtStatus.visible = true;
    window.txtStatus.caption = "Writing fuses...";

    lines.SetData(0);
    if (s.keyEntry()) {
        // Both configuration words, in the internally timed cycles the key-entry parts need for
        // them, at the part's cycle level, in a session of their own.
        lines.VppOn(false);
        lines.Vdd(false);
        lines.Delay(250);
        return EnterForCycles(s) && EnhancedWriteConfiguration(s) == ConfigWrite::Written;
    }
    // At the level programming cycles run at (in prototype mode the level the programmer holds,
    // unless the configuration cycle may not run there). The 12-bit configuration word is
    // reached only where an entry puts the counter; the 14-bit one by Load Configuration from
    // anywhere.
    const bool twelveBit = catalogue::IsTwelveBit(s.core);
    if (!(twelveBit ? EnterAt(s, ProgramLevel(s)) : PoweredAt(s, ProgramLevel(s)))) return false;

    const std::int32_t config = s.image().ConfigWord;
    const bool family21 = s.device().ConfigFamily == 21;
    switch (s.core) {
    case catalogue::CoreFlashMid:
    case catalogue::CoreFlashRows: {
        // One cycle per configuration word; the 16F88X's second one follows at 2008h.
        ToConfigurationWord(s);
        const bool first = MidRangeWordCycle(s, config);
        if (!s.secondConfigWord()) return first;
        p::IncrementAddress(lines);
        const bool second = MidRangeWordCycle(s, s.image().ConfigWord2);
        return first && second;
    }
    case catalogue::CoreFlash8: {
        ToConfigurationWord(s);
        p::LoadData(lines, static_cast<std::uint16_t>(config), s.icsp);
        p::SendCommand(lines, p::CmdBeginProgramming);
        CycleWait(lines, 10);
        return p::ReadData(lines, s.icsp) == config;
    }
    case catalogue::CoreFlash1:
    case catalogue::CoreFlash6: {
        ToConfigurationWord(s);
        std::int32_t load = config;
        if (family21) {
            // The bandgap bits are the part's own, whatever the image's word holds there (a read
            // keeps the bits of the part it came from).
            const std::int32_t bandGap = savedBandGap ? *savedBandGap : (p::ReadData(lines, s.icsp) & 0x3000);
            load = bandGap | (config & ~0x3000);
        }
        p::LoadData(lines, static_cast<std::uint16_t>(load), s.icsp);
        p::BeginProgramming(lines);
        if (s.core == catalogue::CoreFlash1) {
            DocumentWait(lines, s.part.beginCycleMs, 10);
        } else {
            CycleWait(lines, 1);
            EndCycle(s, false);
        }
        const std::int32_t r = p::ReadData(lines, s.icsp);
        if (family21) return (r & 0x1FF) == (config & 0x1FF);
        if (r != config) return false;
        if (!s.secondConfigWord()) return true;
        // The 16F7X7's second word at 2008h, in a cycle of its own.
        const std::int32_t config2 = s.image().ConfigWord2;
        p::IncrementAddress(lines);
        p::LoadData(lines, static_cast<std::uint16_t>(config2), s.icsp);
        p::BeginProgramming(lines);
        CycleWait(lines, 1);
        EndCycle(s, false);
        return p::ReadData(lines, s.icsp) == config2;
    }
    case catalogue::CoreBaseline: {
        // The address counter starts at the configuration word, and stays there.
        const bool ok = ProgramBaselineWord(s, config);
        KeepEntry(s);
        return ok;
    }
    case catalogue::CoreFlash9:
    case catalogue::CoreFlash87xA: {
        ToConfigurationWord(s);
        p::LoadData(lines, static_cast<std::uint16_t>(config), s.icsp);
        p::SendCommand(lines, p::CmdBeginProgramOnly);
        CycleWait(lines, 1);
        EndCycle(s, true);
        if (!PulseConfiguration(s, config)) return false;
        if (!s.secondConfigWord()) return true;
        // The 16F87/88's second word at 2008h, in a program-only cycle of its own.
        const std::int32_t config2 = s.image().ConfigWord2;
        p::IncrementAddress(lines);
        p::LoadData(lines, static_cast<std::uint16_t>(config2), s.icsp);
        p::SendCommand(lines, p::CmdBeginProgramOnly);
        CycleWait(lines, 1);
        EndCycle(s, true);
        return p::ReadData(lines, s.icsp) == config2;
    }
    default: {
        const bool ok = PulseConfiguration(s, config);
        if (twelveBit) KeepEntry(s);
        return ok;
    }
    }
}

} // namespace vexor::operations
