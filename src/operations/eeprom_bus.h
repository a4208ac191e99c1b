// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the serial-EEPROM operations share: the target of the bus transactions, the power-up,
// the sequential read of the whole array with its restarts, and the page size check.

#include <cstdint>
#include <functional>

#include "operations/session.h"
#include "protocols/eeprom_addressing.h"

namespace vexor::operations {

// The selected EEPROM as the addressing rules see it: its name and last byte address (never
// beyond the image).
protocols::EepromTarget EepromTargetOf(const Session& session);

// What is left of the board's power-off wait; SetData(1); SetClock(true); VPP2 on when withVpp2;
// Vdd(true); Delay(settleMs).
void EepromPowerUp(Session& session, bool withVpp2, float settleMs);

// Where a sequential read starts over with a random read.
enum class ReadRestarts {
    Blocks, // read and compare: a stop and a random read at 256 and 32768
    Bank,   // blank check: a random read (no stop) at 32768 only
};

// Reads bytes 0..last of target in one pass: a random read of byte 0, then sequential reads,
// the master acknowledging each byte except the last one, those at 255 (Blocks only) and
// 32767, which get a "no acknowledge" so that the stop or restart after them finds the bus
// free. act(address, byte) is called for every byte; when it returns false the read ends
// there (that byte gets the "no acknowledge"). A stop ends the read.
// Progress on Barra at every 100th address and at the last one. True when the EEPROM
// acknowledged the first random read (its control and address bytes): a chip answered.
bool SequentialRead(Session& session, const protocols::EepromTarget& target, ReadRestarts restarts,
                    const std::function<bool(std::uint32_t address, std::uint8_t value)>& act);

// The catalogue's page size, when it is at least 1 and no larger than the EEPROM; otherwise
// 0 (a page loop must not run).
std::uint32_t UsablePageSize(const Session& session);

} // namespace vexor::operations
