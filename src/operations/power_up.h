#pragma once
// The power-ups of the 12/14-bit operations.

#include <optional>
#include <string>
#include <vector>

#include "operations/session.h"

namespace vexor::operations {

// PowerUp with early VPP for "16F62" parts. A production level outside the programmer's
// range is refused by the lines before anything is switched: then the message of
// ReportSupplyOutOfRange is shown and the result is false.
bool PowerUpDevice(Session& session, std::optional<float> level, const std::vector<std::string>& waitExempt,
                   float settle);

// Supply up as the compare procedures do it, at the level already set: Vdd(true); 100 ms for
// 18-pin parts other than "16F81" and "16C55"; the ICSP delay when the ICSP box is ticked;
// VppOn(true); Delay(100); SetData(0).
void CompareSupplyUp(Session& session);

// "Supply level X V is outside the programmer's range" (critical icon, title "Vexor 2 error").
void ReportSupplyOutOfRange(Session& session, float volts);

// The number at the start of an ICSP delay text ("150 ms" -> 150); 0 when there is none.
float IcspDelayMs(const std::string& text);

} // namespace vexor::operations
