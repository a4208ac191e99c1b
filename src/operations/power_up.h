// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The power-ups of the 12/14-bit and PIC18 operations, and the sessions they make up.
//
// A session is one entry into programming mode: supply and programming voltage on, the steps
// that run at one supply level, supply off. Each step asks for what it needs and the part is
// powered down and up again only where that needs it:
// - The address counter of the 12- and 14-bit parts starts where an entry puts it (address 0;
//   the configuration word on the 12-bit parts). It counts on through program memory, Load
//   Configuration takes it to 2000h, and from configuration memory only a new entry takes it
//   back ("The only way to point to user program memory is to reset the part and re-enter
//   Program/Verify mode", DS30262E 2.1, DS41196G 2.1, DS39025F 2.1). A step that walks program
//   memory from its start needs a fresh entry (EnterAt); one that finds its place itself (Load
//   Configuration, the PIC18 table pointer) needs only the part powered at its level
//   (PoweredAt).
// - The supply level moves up, and back to 5.0 V with the reset pulse, with the part powered;
//   down only with it off, because the programmer's level counter only counts up and would
//   pass through 10 V on its way.
// Every power-up waits out what is left of the board's power-off and level-change waits
// (hardware::BoardWaits), so a level moved while the part is off settles during the off time.

#include <optional>
#include <string>

#include "operations/session.h"

namespace vexor::operations {

// The supply level a step runs at: nullopt leaves it where it is (prototype mode, the 5.0 V
// position); otherwise a production level in volts.
using Level = std::optional<float>;

// The level to power the part up at instead of level, for a part with a supply ceiling (the HV
// parts, damaged above 4.7 V): its cycle level where level (or, without one, the level the
// programmer holds) lies above the ceiling; level itself otherwise. EnterAt and PoweredAt never
// take a part above it.
std::optional<float> SafePowerUpLevel(const Session& session, std::optional<float> level);

// The level program (and, with erase, erase) cycles run at: the part's cycle level in
// production mode (5.0 V, or below the supply ceiling of the HV parts); in prototype mode the
// level the programmer holds, or that cycle level where the programmer's lies outside the range
// the part's document gives for those cycles (CycleSupplyLevel, operations/cycle_supply.h).
Level ProgramLevel(const Session& session, bool erase = false);

// The part powered at level with its address counter where an entry puts it. Powers it down
// and up again unless it was entered at that level (or KeepEntry said the counter is still
// there) and nothing has been clocked since (Session::entryAtClock); the level moves while it
// is off. A level the programmer cannot produce
// is told (ReportSupplyOutOfRange) before anything is switched: false.
bool EnterAt(Session& session, Level level);
// The part powered at level, its counter wherever the steps before left it. Powered already:
// a higher level, or 5.0 V, is reached without a power cycle; a lower one needs one (EnterAt).
// False as EnterAt.
bool PoweredAt(Session& session, Level level);
// The step that just ran left the counter where the entry put it (it only read there, or
// wrote the 12-bit configuration word): the next EnterAt at the same level needs no new entry,
// unless something is clocked in between.
void KeepEntry(Session& session);
// A new entry at the level the supply has now: supply off, the board's power-off wait, the
// part entered again (its counter back at the start).
void Reenter(Session& session);

// The supply at rest after an operation: programming voltage and supply off, the level back
// at the 5.0 V position (the reset pulse) when it was moved; with afterOperation the board's
// after-operation wait too, counted from the power-off (the reset pulse runs inside it).
void RestSupply(Session& session, bool afterOperation);

// Supply and programming voltage up at the level already set (moved to the part's cycle level
// first, with the part still off, where it lies above the part's supply ceiling), in the part's
// entry order (a
// key-entry part: EnterByKey at that level when it fits the part, VPP never on,
// operations/enhanced_session.h), once what is left of the board's power-off and level-change
// waits has passed. VDD first: Vdd(true); the board's 18-pin wait for 18-pin parts other than
// "16F81" and "16C55"; the ICSP delay when asked and the ICSP box is ticked; VppOn(true);
// Delay(settleMs) (a part whose document asks VPP within a short time of VDD takes neither
// wait between them). VPP first:
// VppOn(true); the part's hold time; Vdd(true); the same waits; Delay(settleMs).
void EnterProgramming(Session& session, float settleMs, bool icspDelay);

// EnterProgramming(the board's power-up wait, with the ICSP delay), then SetData(0).
void CompareSupplyUp(Session& session);

// For a level a command was asked to run the part at (VDD max of production mode): true, with
// the message "Supply level X V is above the 4.7 V the 12HV609 takes by DS41284C: nothing was
// run there", when it lies above the part's supply ceiling.
bool RefusedAboveCeiling(Session& session, float volts);

// "Supply level X V is outside the programmer's range" (critical icon, title "Vexor 2 error").
void ReportSupplyOutOfRange(Session& session, float volts);

// The number at the start of an ICSP delay text ("150 ms" -> 150); 0 when there is none.
float IcspDelayMs(const std::string& text);

} // namespace vexor::operations
