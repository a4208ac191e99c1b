#pragma once
// The power-ups of the 12/14-bit operations.

#include <optional>
#include <string>
#include <vector>

#include "operations/session.h"

namespace vexor::operations {

// The level to power the part up at instead of level, for a part with a supply ceiling (the HV
// parts, damaged above 4.7 V): its cycle level where level (or, without one, the level the
// programmer holds) lies above the ceiling; level itself otherwise.
std::optional<float> SafePowerUpLevel(const Session& session, std::optional<float> level);

// PowerUp in the part's entry order (VPP first where its programming document asks; the key
// sequence, with no VPP at all, for a key-entry part: operations/enhanced_session.h), never above
// the part's supply ceiling (SafePowerUpLevel). A production level outside the
// programmer's range is refused by the lines before anything is switched: then the message of ReportSupplyOutOfRange is
// shown and the result is false.
bool PowerUpDevice(Session& session, std::optional<float> level, const std::vector<std::string>& waitExempt,
                   float settle);

// Supply and programming voltage up at the level already set (moved to the part's cycle level
// first where it lies above the part's supply ceiling), in the part's entry order (a key-entry
// part: EnterByKey at that level when it fits the part, VPP never on).
// VDD first: Vdd(true); 100 ms for 18-pin parts other than "16F81" and "16C55"; the ICSP
// delay when asked and the ICSP box is ticked; VppOn(true); Delay(settleMs). VPP first:
// VppOn(true); the part's hold time; Vdd(true); the same waits; Delay(settleMs).
void EnterProgramming(Session& session, float settleMs, bool icspDelay);

// EnterProgramming(100 ms, with the ICSP delay), then SetData(0): the compare procedures'.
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
