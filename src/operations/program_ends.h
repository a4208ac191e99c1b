// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The ends of the Program command.

#include <cstdint>

#include "operations/calibration_loss.h"
#include "operations/session.h"

namespace vexor::operations {

// Power down, wait 500 ms, the serial-number step (AdvanceSerial; a serial file that cannot be
// written ends there), then the common end.
void SuccessEnd(Session& session);
// Power down, the OK sound when "Sound" is ticked, progress and status hidden, "Operation OK".
void CommonEnd(Session& session);
// A question answered No: power down, progress and status hidden, "Operation cancelled"; no
// sound and no "Operation OK", because nothing was written.
void CancelledEnd(Session& session);
// Power down; quiet mode: "Erro gravando dados" and the end of the program; otherwise
// "Writing error in mem ADDRh", progress and status hidden, "Writing error".
void WriteFailureEnd(Session& session, std::uint32_t address);
// Power down; quiet mode: "Erro gravando fuses" and the end of the program; otherwise
// "Error writing fuses", progress and status hidden, "Writing error".
void ConfigFailureEnd(Session& session);

// The production supply level was refused (its message already shown): power down; quiet
// mode: "Erro gravando dados" and the end of the program; otherwise "Writing error".
void SupplyFailureEnd(Session& session);
// After a verify that found and reported a difference: off, progress hidden, "Writing error".
void VerifyFailureEnd(Session& session);
// The Erase command's erase before writing failed (its message already shown): power down;
// quiet mode: "Erro gravando dados" and the end of the program; otherwise "Writing error".
void EraseFailureEnd(Session& session);
// The erase before writing could not write a calibration word back: power down, the words and
// what they held told so that they can be written back by hand; quiet mode: "Erro na palavra
// de calibração" and the end of the program; otherwise "Writing error".
void CalibrationLostEnd(Session& session, const CalibrationLosses& lost);

inline constexpr const char* CancelledStatus = "Operation cancelled";

} // namespace vexor::operations
