// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The erase procedures of the 14-bit flash parts whose programming documents give them with the
// Bulk Erase Setup pair (Setup1 000001, Setup2 000111) around Begin Erase/Programming 001000,
// and those started by a Bulk Erase command and Begin Programming, step by step, for the tests.

#include "icsp_cycles.h"

namespace vexor::sim::testing {

inline void setupPair(Host& h) {
    h.command(0x01);
    h.command(0x07);
}

// Setup1, Setup2, Begin Erase/Programming, the wait, Setup1, Setup2.
inline void pairErase(Host& h, double waitUs) {
    setupPair(h);
    h.command(0x08);
    h.waitUs(waitUs);
    setupPair(h);
}

// Program memory (Load Data for Program Memory with all ones) or data memory (Load Data for Data
// Memory with all ones), then the pair erase.
inline void pairEraseProgram(Host& h, double waitUs) {
    h.load(0x3FFF);
    pairErase(h, waitUs);
}
inline void pairEraseData(Host& h, double waitUs) {
    h.load(0x3FFF, 0x03);
    pairErase(h, waitUs);
}

// Code-protect removal: Load Configuration, Increment Address to 2007h, then the pair erase.
inline void pairRemoveProtection(Host& h, double waitUs, unsigned loadValue) {
    toConfig(h, 0x2007, loadValue);
    pairErase(h, waitUs);
}

// Load Data with all ones for the memory, the Bulk Erase command (001001 program memory, 001011
// data memory), Begin Programming, the wait.
inline void bulkEraseCommand(Host& h, unsigned command, double waitUs) {
    h.load(0x3FFF, command == 0x0B ? 0x03 : 0x02);
    h.command(command);
    h.command(0x08);
    h.waitUs(waitUs);
}

} // namespace vexor::sim::testing
