#pragma once
// The port items of the Config menu: LPT1 at 378h, LPT2 at 278h, or the address typed in
// with Change Address. Exactly one of mnuLpt1, mnuLpt2 and mnuLpt carries the check mark.
// Each handler returns whether PortBase changed, so that the owner re-opens the port
// back-end for the new address.

#include <cstdint>

#include "session/context.h"

namespace vexor::app {

// Whether an address can be used as PortBase (1 .. 7FFFh).
bool UsablePortAddress(std::uint32_t address);
// mnuLpt's caption ("LPT? on 3BCh") and its enabled flag follow CustomPort: the item can be
// chosen once a usable address is known.
void ShowCustomPort(session::Context& context);

bool mnuLpt1_Click(session::Context& context);
bool mnuLpt2_Click(session::Context& context);
// Refused (nothing changes) while CustomPort is not a usable address.
bool mnuLpt_Click(session::Context& context);
// Asks for an address. A cancelled or empty box changes nothing; any other text that is not
// a hexadecimal number from 1 to FFFF, or a number of 8000h or more (the port must lie below
// it), gets a message and changes nothing.
bool mnuchangeadd_Click(session::Context& context);

inline constexpr const char* ChangeAddressPrompt = "Enter new porta address (hex format)";

} // namespace vexor::app
