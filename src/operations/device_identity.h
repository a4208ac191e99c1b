// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The device-ID check before a write (program memory or configuration word), read or verify
// of a part that has an ID (see catalogue/device_ids.h). The chip is powered up as a read
// powers it, its ID read, and the chip powered down again; a chip that answers as the selected
// part (revision bits ignored) passes. Any other answer is told:
//   "The chip in the socket answers as 16F876 (ID 09E0h), not 16F877"
//   "The chip in the socket answers with ID 1234h, no part this program knows, not 16F877"
//   "No chip answers: check that it sits at the lever end and the lever is closed"
// With a window the message asks whether to go on anyway. In quiet mode it is told and the
// error log gets "Chip errado no soquete" or "Nenhum chip responde" (the run ends, status 10 or
// 11), unless the run was started with --yes, whose frontend answers the question Yes.

#include <cstdint>
#include <optional>
#include <string>

#include "operations/session.h"

namespace vexor::operations {

enum class IdentityOutcome { Match, NoId, WrongChip, NoChip };

struct Identity {
    IdentityOutcome outcome = IdentityOutcome::NoId;
    std::uint16_t word = 0; // what the chip answered
    std::string message;    // the text told for WrongChip and NoChip
};

// Reads the ID of the chip in the socket. Nothing is done (NoId) for a part without one, nor in
// production mode when the supply cannot reach VDD min or max: the command refuses that level
// itself before anything is powered.
Identity ReadDeviceIdentity(Session& session);

// The check inside a session the caller has powered into programming mode (on the 12/14-bit
// parts it leaves the address counter at 2006h). A chip that answers as the selected part, or
// a part without an ID, leaves the session as it was: Passed. Any other answer switches the
// chip off before it is told and asked: GoOn or Refused.
enum class SessionIdentity { Passed, GoOn, Refused };
SessionIdentity CheckIdentityPowered(Session& session);

// With the device powered into programming mode: whether it answers as the selected part,
// told to nobody (on the 12/14-bit parts the address counter is left at 2006h); nullopt for a
// part without an ID.
std::optional<bool> AnswersAsSelectedPart(Session& session);

// The check with its message and question, in a session of its own; true when the command may
// go on.
bool ConfirmDeviceIdentity(Session& session);

// The same, telling also whether the chip answered as the selected part: then whatever it
// holds came from a chip, blank or not.
struct IdentityCheck {
    bool goOn = true;
    bool answered = false; // the selected part's ID was read
};
IdentityCheck CheckDeviceIdentity(Session& session);
// Inside a session the caller has powered (as CheckIdentityPowered).
IdentityCheck CheckDeviceIdentityPowered(Session& session);

// The status line after the user did not go on.
inline constexpr const char* NoChipAnswersStatus = "No chip answers";
inline constexpr const char* WrongChipStatus = "Wrong chip in the socket";

inline constexpr const char* NoChipMessage =
    "No chip answers: check that it sits at the lever end and the lever is closed";
// The same for a part entered by its key sequence, with the causes of its own: LVP turned off
// in the part's configuration, MCLR not held low by the board.
std::string NoChipKeyEntryMessage(const std::string& part);

} // namespace vexor::operations
