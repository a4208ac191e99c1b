// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// ProgramWord: program and verify one word at the device's current address.

#include <cstdint>

#include "operations/session.h"

namespace vexor::operations {

// Modes of the programming cycle. Families 8 and 9 ignore them: their cycle is always the
// program-only pair 011000, 1 ms, 010111 (their parts have no End Programming 001110, so the
// Begin Programming cycle of the other families would never take on them).
inline constexpr int PulseMode = 100; // Begin Programming, the pulse (PulseMs or more), End Programming
// Begin Programming, the part's cycle time (10 ms without one), no end command (the device
// times it); Begin Programming Only instead on a part erased as a whole that has it.
inline constexpr int TimedMode = 10;
inline constexpr int ShortMode = 1; // Begin Programming, 1 ms, End Programming

// The EPROM parts' programming pulse (DS30190, DS30228): 100 us.
inline constexpr float PulseMs = 0.1f;

// Most cycles a word may need: 25 (8 in the main pass of the 12-bit family).
inline constexpr int CycleLimit = 25;
inline constexpr int CycleLimit12 = 8;

// Loads the word and applies cycles, each followed by a read-back, until the word reads back
// or 26 cycles have run (9 on the 12-bit family); the read-back of that last cycle is not
// compared. Returns the number of cycles applied: k when the word read back after k cycles,
// 26 (9) when it never did.
int ProgramWord(Session& session, std::int32_t word, int mode);

// The erasable 12-bit family's cycle on the words loaded: Begin Programming 001000, the part's
// TPROG (with the margin), then EndCycle with End Programming 001110.
void BaselineCycle(Session& session);
// Loads word at the current address, one BaselineCycle, reads the word back: true when it
// reads as loaded.
bool ProgramBaselineWord(Session& session, std::int32_t word);

// Ends an externally timed cycle: 010111 (code89) or End Programming 001110 with DATA low,
// then the part's discharge time (TDIS, with a margin) before anything else is sent.
void EndCycle(Session& session, bool code89);

} // namespace vexor::operations
