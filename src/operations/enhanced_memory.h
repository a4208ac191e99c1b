// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading and writing the memories of an enhanced mid-range part inside a session entered by
// its key (operations/enhanced_session.h). The part's address counter runs through program
// memory from 0 (Reset Address brings it back) and through configuration memory from 8000h
// (Load Configuration puts it there); data memory is addressed by the same counter from 0.

#include <cstdint>
#include <optional>
#include <vector>

#include "operations/pass_result.h"
#include "operations/session.h"

namespace vexor::operations {

// Word address of data byte i in messages and files: F000h + i.
constexpr std::uint32_t EnhancedDataWord(int i) {
    return catalogue::EnhancedDataAddress + static_cast<std::uint32_t>(i);
}

void EnhancedIncrements(Session& session, std::uint32_t count);
std::uint16_t EnhancedReadWord(Session& session);

// Load Configuration (with 3FFFh, which no cycle follows), then Increment Address up to address
// (8000h-800Ah).
void EnhancedToConfiguration(Session& session, std::uint32_t address);

// The part's device ID (8006h) and configuration word 1 (8007h), read in the session as it
// stands (the counter is moved to configuration memory).
std::uint16_t EnhancedReadDeviceId(Session& session);
std::uint16_t EnhancedReadConfig1(Session& session);
// The calibration words at 8009h-800Ah.
std::vector<std::uint16_t> EnhancedReadCalibration(Session& session);

// One internally timed cycle at the current address: Begin Internally Timed Programming, then
// the document's time with the margin.
void EnhancedCycle(Session& session, double documentMs);

// The writes of the Program command, each from the address it names and each read back. Program
// memory from address 0 in rows of the part's latches (a row the image leaves blank is stepped
// over): the failing row's last word. The user IDs (Load Configuration: from anywhere): 8000h +
// k. The data EEPROM after Bulk Erase Data (Reset Address first, externally timed cycles for the
// bytes other than FFh, every byte read back): F000h + i.
PassResult EnhancedWriteProgramMemory(Session& session);
PassResult EnhancedWriteUserIds(Session& session);
PassResult EnhancedWriteDataMemory(Session& session);

// Both configuration words (from anywhere: Load Configuration first), each in an internally
// timed cycle of its own and read back, compared in the bits the part implements (Table 7-1).
enum class ConfigWrite {
    Written, // both read back as written
    LvpKept, // word 2 reads back with LVP on where the image clears it, and otherwise as written
    Differs, // any other difference
};
ConfigWrite EnhancedWriteConfiguration(Session& session);

// The implemented bits of configuration word 1 or 2 (k = 0, 1).
std::uint16_t EnhancedConfigMask(const Session& session, int k);

// The configuration word 2 of the image clears LVP.
bool ImageClearsLvp(const Session& session);

} // namespace vexor::operations
