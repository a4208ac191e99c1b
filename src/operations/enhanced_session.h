// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The sessions of the enhanced mid-range parts (Session::keyEntry): into programming mode by the
// low-voltage key sequence, never by VPP. Every VPP output stays off, so the board holds MCLR at
// 0 V; the supply is put inside the part's range before VDD comes on (the LF parts take at most
// 3.6 V, below the board's 5.0 V position); VDD on; TENTH; the key. Leaving is switching VDD off.

#include <exception>
#include <optional>

#include "operations/session.h"
#include "protocols/enhanced_icsp.h"

namespace vexor::operations {

// The part's TDLY for the transfers.
protocols::enhanced::Timing EnhancedTiming(const Session& session);

// Whether the board's supply step nearest to volts lies inside the part's range for reads and
// writes (Table 8-1: 2.1-5.5 V, the LF parts 2.1-3.6 V). The steps are 0.0392 V apart: 3.6 V
// gives the step at 3.606 V, outside it.
bool LevelFitsPart(const catalogue::EnhancedPart& part, float volts);

// "Supply level 5.00 V is outside the 16LF1827's range of 2.10-3.60 V" (critical icon, title
// "Vexor 2 error").
void ReportLevelOutsidePart(Session& session, float volts);

// Into programming mode by the key: every VPP output off (MCLR at 0 V); the supply at level
// (a compare's or blank test's) or, without one, at the level in force when it fits the part
// and else at the part's cycle level (Session::enhanced->cycleVdd); VDD on; settleMs, and at
// least TENTH with its margin; the ICSP delay when icspDelay and the box is ticked; the key and
// its 33rd clock (the address at 0 then); DATA low. False, with the message shown and nothing
// powered, when the level lies outside the part's range or the programmer's.
bool EnterByKey(Session& session, std::optional<float> level, float settleMs, bool icspDelay = false);

// The supply at the part's cycle level: the level its program and erase cycles run at (5.0 V,
// or 3.3 V on the LF parts). False when the programmer refused it (message shown).
bool EnterForCycles(Session& session);

// VDD off (the session ends, the address counter with it), a wait, and in again at the level in
// force. False as EnterByKey.
bool ReenterByKey(Session& session);

// A command of a key-entry part that moved the board's supply off its 5.0 V position puts it
// back when it ends, with the part switched off first, so that the next command of any part
// starts where the others expect it. Does nothing for other parts.
class SupplyRestore {
public:
    explicit SupplyRestore(Session& session) : session_(session), uncaught_(std::uncaught_exceptions()) {}
    ~SupplyRestore() noexcept(false);
    SupplyRestore(const SupplyRestore&) = delete;
    SupplyRestore& operator=(const SupplyRestore&) = delete;

private:
    Session& session_;
    int uncaught_;
};

} // namespace vexor::operations
