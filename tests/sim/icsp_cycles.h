// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Programming cycles as the parts' programming documents give them, for the tests.

#include "icsp_driver.h"

namespace vexor::sim::testing {

// The discharge time (TDIS) of the chip in the socket, with a margin.
inline double dischargeOf(Host& h) {
    const auto* chip = dynamic_cast<const IcspChip*>(h.port.chip());
    return chip ? chip->part().dischargeUs + 10.0 : 0.0;
}

inline void runCycle(Host& h, const CycleSpec& cycle, unsigned beginCommand, unsigned endCommand, double slackUs = 50) {
    h.command(beginCommand);
    h.waitUs(cycle.us + slackUs);
    if (cycle.kind == CycleKind::ExternalProgram || cycle.kind == CycleKind::ExternalEraseProgram ||
        cycle.kind == CycleKind::ExternalErase) {
        h.command(endCommand);
        h.waitUs(h.port.chip() ? dischargeOf(h) : 0); // TDIS before the next command
    }
}

// Writes what was loaded with the part's plain program cycle: Begin Programming Only when the
// part has it, else Begin (Erase/)Programming; data memory with the data-memory cycle.
inline void programCycle(Host& h, const PicPart& p, bool dataMemory = false) {
    const CycleSpec& only = dataMemory ? p.beginOnlyData : p.beginOnly;
    const CycleSpec& begin = dataMemory ? p.beginData : p.begin;
    if (only.kind != CycleKind::None)
        runCycle(h, only, 0x18, p.endCommand);
    else
        runCycle(h, begin, 0x08, p.endCommand);
}

// Erase-and-write cycle (001000) of the part.
inline void eraseProgramCycle(Host& h, const PicPart& p, bool dataMemory = false) {
    runCycle(h, dataMemory ? p.beginData : p.begin, 0x08, p.endCommand);
}

// Counter to a configuration-space address (14-bit).
inline void toConfig(Host& h, unsigned address, unsigned loadValue = 0x3FFF) {
    h.command(0x00);
    h.sendWord(loadValue);
    h.increment(address - 0x2000);
}

} // namespace vexor::sim::testing
