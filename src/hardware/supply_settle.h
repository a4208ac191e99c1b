#pragma once
// How long the programmer board's supplies take to follow its switches: the waits a
// programming session keeps around switching them. Nothing else waits for the board; the
// chips' own minimums are in the per-part tables.
//
// The socket's VDD comes through a switch transistor from the stepped regulator into the
// socket's decoupling, and each VPP output through its own switch from the 13 V supply. On
// power-up both reach their level within a few milliseconds; on power-down the decoupling
// falls through the chip and the board's bleeder, which takes longer; a regulator set to a
// lower level waits for its output capacitor to discharge, one set higher drives it up.

namespace vexor::hardware {

// After a supply switch closes, before the next supply, the first command or a supply-level
// step: the switched supplies at the pins, steady. 10 ms is a few times the rise of the
// decoupling through the switch.
inline constexpr float SupplyOnSettleMs = 10.0f;

// From VDD switched off until it comes on again (Lines::AwaitSupplyOff counts from the
// switch): the socket's decoupling below the chip's reset level, so that the next power-up
// starts the part afresh; a part that runs its own program from its internal oscillator must
// see VPP before it has a supply again. 50 ms: what the ID-word check has always waited
// between its two sessions.
inline constexpr float SupplyOffSettleMs = 50.0f;

// After the stepped supply has been moved up (by steps, VDD off), before VDD is switched on:
// the regulator charges its output to the new level.
inline constexpr float LevelRiseSettleMs = 20.0f;

// After it has been moved down (a reset pulse from above 5.0 V, or steps that wrap past the
// top of the counter), before VDD is switched on: the regulator's output capacitor falls
// through its divider, which takes several of its time constants.
inline constexpr float LevelFallSettleMs = 100.0f;

} // namespace vexor::hardware
