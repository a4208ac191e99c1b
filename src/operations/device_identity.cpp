// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/device_identity.h"

#include <cstdio>

#include "catalogue/device_ids.h"
#include "operations/enhanced_memory.h"
#include "operations/pic18_sequences.h"
#include "operations/power_up.h"
#include "session/error_log.h"

namespace vexor::operations {

namespace {

namespace p = protocols;
using catalogue::IdFamily;

constexpr std::uint16_t Pic14IdOffset = 6; // 2006h: six increments past 2000h

std::string Hex4(std::uint16_t value) {
    char text[8];
    std::snprintf(text, sizeof text, "%04X", static_cast<unsigned>(value));
    return text;
}

std::uint16_t ReadIdWord(Session& s, IdFamily family) {
    auto& lines = s.lines;
    if (family == IdFamily::Pic18) {
        Pic18SetTablePointer(lines, 0x3FFFFE);
        const std::uint8_t low = Pic18ReadTableByte(lines);
        const std::uint8_t high = Pic18ReadTableByte(lines);
        return static_cast<std::uint16_t>(high << 8 | low);
    }
    if (s.keyEntry()) return EnhancedReadDeviceId(s); // 8006h
    p::LoadConfiguration(lines, 0, s.icsp);
    for (std::uint16_t i = 0; i < Pic14IdOffset; ++i) p::IncrementAddress(lines);
    return static_cast<std::uint16_t>(p::ReadData(lines, s.icsp) & 0x3FFF);
}

// The ID read in a session already powered, left powered.
Identity ReadDeviceIdentityPowered(Session& s) {
    Identity identity;
    const auto expected = catalogue::FindDeviceId(s.name);
    if (!expected) return identity;
    identity.word = ReadIdWord(s, expected->family);
    s.lines.SetData(0);

    const std::uint16_t all = expected->family == IdFamily::Pic18 ? 0xFFFF : 0x3FFF;
    const std::string selected(expected->name);
    if ((identity.word & expected->mask) == expected->id) {
        identity.outcome = IdentityOutcome::Match;
    } else if (identity.word == all || identity.word == 0) {
        // An open data line reads as all ones; a line held low as all zeros.
        identity.outcome = IdentityOutcome::NoChip;
        identity.message = s.keyEntry() ? NoChipKeyEntryMessage(s.name) : NoChipMessage;
    } else {
        identity.outcome = IdentityOutcome::WrongChip;
        const std::uint16_t id = static_cast<std::uint16_t>(identity.word & expected->mask);
        const auto answering = catalogue::PartAnsweringWith(expected->family, identity.word);
        identity.message = answering ? "The chip in the socket answers as " + std::string(answering->name) + " (ID " +
                                           Hex4(id) + "h), not " + selected
                                     : "The chip in the socket answers with ID " + Hex4(id) +
                                           "h, no part this program knows, not " + selected;
    }
    return identity;
}

// Tells what a read found and asks; true when the command may go on. The chip is off.
bool ConfirmIdentity(Session& s, const Identity& identity) {
    if (identity.outcome == IdentityOutcome::Match || identity.outcome == IdentityOutcome::NoId) return true;
    auto& c = s.context;
    if (c.QuietMode && !c.options.yes) {
        c.frontend.message(identity.message, "Vexor 2 error", session::Icon::Critical);
        session::WriteErrorLog(c, identity.outcome == IdentityOutcome::WrongChip ? session::ErrorLine::WrongChip
                                                                                 : session::ErrorLine::NoChip);
    }
    const bool goOn = c.frontend.message(identity.message + ". Go on anyway?", "Vexor 2 Alert", session::Icon::Question,
                                         session::Buttons::YesNo) == session::Answer::Yes;
    if (!goOn)
        c.window.Statusbar.caption =
            identity.outcome == IdentityOutcome::NoChip ? NoChipAnswersStatus : WrongChipStatus;
    return goOn;
}

} // namespace

std::string NoChipKeyEntryMessage(const std::string& part) {
    return std::string(NoChipMessage) + ". A " + part +
           " enters programming mode by its low-voltage key only while LVP is on in its configuration and "
           "its MCLR pin is held at 0 V: a part whose LVP was turned off, or a board that does not hold MCLR "
           "low (the hardware test shows the 0 V to check), does not answer either";
}

Identity ReadDeviceIdentity(Session& s) {
    if (!catalogue::FindDeviceId(s.name)) return {};
    // A production level the supply cannot reach is refused by the command itself before
    // anything is powered; the chip is not powered for its ID either.
    const auto& c = s.context;
    if (s.production() && (!hardware::VddTargetStep(c.VddMin) || !hardware::VddTargetStep(c.VddMax))) return {};
    if (!EnterAt(s, std::nullopt)) return {};
    const Identity identity = ReadDeviceIdentityPowered(s);
    s.lines.PowerDown();
    return identity;
}

SessionIdentity CheckIdentityPowered(Session& s) {
    const Identity identity = ReadDeviceIdentityPowered(s);
    if (identity.outcome == IdentityOutcome::Match || identity.outcome == IdentityOutcome::NoId)
        return SessionIdentity::Passed;
    s.lines.PowerDown();
    return ConfirmIdentity(s, identity) ? SessionIdentity::GoOn : SessionIdentity::Refused;
}

IdentityCheck CheckDeviceIdentityPowered(Session& s) {
    const Identity identity = ReadDeviceIdentityPowered(s);
    if (identity.outcome == IdentityOutcome::Match || identity.outcome == IdentityOutcome::NoId)
        return {true, identity.outcome == IdentityOutcome::Match};
    s.lines.PowerDown();
    return {ConfirmIdentity(s, identity), false};
}

std::optional<bool> AnswersAsSelectedPart(Session& s) {
    const Identity identity = ReadDeviceIdentityPowered(s);
    if (identity.outcome == IdentityOutcome::NoId) return std::nullopt;
    return identity.outcome == IdentityOutcome::Match;
}

bool ConfirmDeviceIdentity(Session& s) {
    return CheckDeviceIdentity(s).goOn;
}

IdentityCheck CheckDeviceIdentity(Session& s) {
    const Identity identity = ReadDeviceIdentity(s);
    return {ConfirmIdentity(s, identity), identity.outcome == IdentityOutcome::Match};
}

} // namespace vexor::operations
