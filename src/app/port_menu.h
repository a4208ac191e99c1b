// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The port items of the Config menu: LPT1 at 378h, LPT2 at 278h, or the address typed in
// with Change Address. Exactly one of mnuLpt1, mnuLpt2 and mnuLpt carries the check mark.
// Beside them stand the kernel's parallel ports (mnuParport, one item per port), each a
// short way to its address: choosing one selects LPT1 or LPT2 when it sits at theirs, and
// otherwise the typed-in address, so the settings file keeps it in its usual form. A kernel
// port's item is checked while PortBase is its address.
// Each handler returns whether PortBase changed, so that the owner re-opens the port
// back-end for the new address.

#include <cstdint>
#include <vector>

#include "hardware/port_paths.h"
#include "session/context.h"

namespace vexor::app {

// Whether an address can be used as PortBase (1 .. FFFFh).
bool UsablePortAddress(std::uint32_t address);
// mnuLpt's caption ("LPT? on 3BCh") and its enabled flag follow CustomPort: the item can be
// chosen once a usable address is known.
void ShowCustomPort(session::Context& context);

bool mnuLpt1_Click(session::Context& context);
bool mnuLpt2_Click(session::Context& context);
// Refused (nothing changes) while CustomPort is not a usable address.
bool mnuLpt_Click(session::Context& context);
// Asks for an address. A cancelled or empty box changes nothing; any other text that is not
// a hexadecimal number from 1 to FFFF (leading zeros and a closing "h" allowed) gets a
// message and changes nothing.
bool mnuchangeadd_Click(session::Context& context);

// The kernel port items: "parport0 on 378h (PCSPP,TRISTATE,EPP)", one per port, checked by
// PortBase. Run again after every change of PortBase.
void ShowKernelPorts(session::Context& context, const std::vector<hardware::KernelPort>& ports);
bool mnuParport_Click(session::Context& context, const hardware::KernelPort& port);

inline constexpr const char* ChangeAddressPrompt = "Enter new porta address (hex format)";

} // namespace vexor::app
