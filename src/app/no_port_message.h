// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The box at first activation when the programmer's port could not be opened: what failed,
// why (the back-end's reason: no kernel parallel port at that address, no permission for
// /dev/parportN, the driver not loaded), the fix, and in the window the offer of the simulated
// programmer for the rest of the session.

#include <cstdint>
#include <string>

namespace vexor::app {

inline constexpr const char* NoPortTitle = "Vexor 2 error";
inline constexpr const char* SimulationOffer =
    "Use the simulated programmer for this session? Every command then works on a simulated chip and the "
    "parallel port is not used.";
inline constexpr const char* SimulatedSessionStatus = "The simulated programmer is in use for this session";

// What failed, why, and how to reach the programmer.
std::string NoPortMessage(std::uint32_t portBase, const std::string& reason);

} // namespace vexor::app
