// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rule checks of one recorded operation against the part's row of the document table,
// and the memory its decoded writes rebuild.

#include <cstdint>
#include <map>
#include <vector>

#include "wire/findings.h"
#include "wire/part_rules.h"
#include "wire/socket_lines.h"

namespace vexor::wire {

enum class Operation { Program, Read, Verify, Blank, Erase };

struct WireReport {
    std::vector<Finding> findings;
    // What the decoded writes put into the part: 12/14-bit word address -> word, PIC18 and
    // serial-EEPROM byte address -> byte.
    std::map<std::uint32_t, std::uint32_t> written;
    std::map<std::uint32_t, std::uint32_t> writtenData; // data EEPROM of the 14-bit parts
    // An erase of program memory or of the data EEPROM of the 14-bit parts ran: what the file
    // leaves blank there needs no write of its own.
    bool programErased = false;
    bool dataErased = false;
    struct Read {
        std::uint64_t t;
        double volts;
    };
    std::vector<Read> reads;       // each read of the part's memory and the supply then
    std::uint64_t lastCycleNs = 0; // the start of the last programming or erase cycle
    std::vector<std::uint8_t> commandsSeen;
    int cycles = 0; // programming and erase cycles decoded
};

// Entry order and hold, exit order, everything off at the end.
void CheckPower(const std::vector<Lines>& lines, const PartRules& part, WireReport& report);
void CheckIcsp(const std::vector<Lines>& lines, const PartRules& part, Operation op, WireReport& report);
void CheckPic18(const std::vector<Lines>& lines, const PartRules& part, Operation op, WireReport& report);
void CheckSerialEeprom(const std::vector<Lines>& lines, const PartRules& part, Operation op, WireReport& report);
// The low-voltage key entry of the enhanced mid-range: each VDD session's key, then its commands.
void CheckKeyEntry(const std::vector<Lines>& lines, const PartRules& part, Operation op, WireReport& report);

// All of the above that apply to the part, then the supply of production reads (at VDD min
// and at VDD max) when production is set and the operation reads the part back.
WireReport CheckWire(const std::vector<Lines>& lines, const PartRules& part, Operation op, bool production);

// The supply at nominal: within half a supply step... of 5.0 V.
bool AtVolts(double volts, double target);

} // namespace vexor::wire
