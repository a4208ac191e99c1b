// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Device-select ("control") bytes, address bytes and the four transactions of the 24-series
// serial EEPROMs. The device names "24C04", "24C08", "24C16", "24LC515", "AT24C256" and
// "ST24256" have their own rules (compared in full, case-sensitively), and so do the makers'
// other spellings of those parts (AddressingName); any other name gets the plain rule.

#include "hardware/lines.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vexor::protocols {

// The name whose addressing rule a part follows: the 24LC and 24AA spellings of the 24C04, 24C08
// and 24C16 (24LC04B, 24AA04, ...) and the 24AA515 address as those parts do; any other name
// is its own.
std::string_view AddressingName(std::string_view deviceName);

struct EepromTarget {
    std::string deviceName;               // DeviceName
    std::uint32_t lastProgramAddress = 0; // LastProgramAddress, in bytes
};

struct ControlSelection {
    std::uint8_t control = 0;  // the control byte, bit 0 = read
    std::uint32_t address = 0; // the address left for the address bytes
};

// Control byte for an access at address (block bits from the address where the device
// takes them), and the address adjusted for the address bytes.
ControlSelection ControlByte(const std::string& deviceName, std::uint32_t address, bool read);
// Address bytes for an adjusted address: two (high, low) when the last address is above
// 7FFh, otherwise one (the low byte).
std::vector<std::uint8_t> AddressBytes(std::uint32_t lastProgramAddress, std::uint32_t adjustedAddress);
// The control byte acknowledge polling sends: no block bits.
std::uint8_t PollControlByte(const std::string& deviceName, std::uint32_t address);

// Start, control (write), address byte(s), data; no stop. The OR of the acknowledge bits.
int EEPBeginWrite(hardware::Lines& lines, const EepromTarget& target, std::uint32_t address, std::uint8_t data);
// One more byte of a write: the acknowledge bit.
int EEPSendByte(hardware::Lines& lines, std::uint8_t data);
// Start, control (write), address byte(s), repeated start, control (read), one byte read;
// no ninth clock and no stop: the caller acknowledges (the EEPROM then offers the byte at the
// next address) or ends the read with a "no acknowledge" and a stop. When ack is given it gets
// the OR of the EEPROM's acknowledge bits of the three bytes sent (0 = all acknowledged).
std::uint8_t EEPRandomRead(hardware::Lines& lines, const EepromTarget& target, std::uint32_t address,
                           int* ack = nullptr);
// Repeated start and poll control byte until acknowledged or more than 500 ms (on the
// Lines clock) have passed, 100 us apart, then a stop; the last acknowledge bit (0 = ready).
int EEPAckPoll(hardware::Lines& lines, const EepromTarget& target, std::uint32_t address);

} // namespace vexor::protocols
