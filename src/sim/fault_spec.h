// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Faults the simulated programmer can inject, per chip, seeded and reproducible. Each fault is
// given as text KIND[:ARGS] (the command line's --sim-fault, repeatable). Addresses are
// hexadecimal (an optional 0x prefix or h suffix), word addresses on PICs and byte addresses
// on serial EEPROMs; bit numbers are decimal; voltages are decimal volts.
//
// The board applies empty-socket, wrong-socket, low-supply and mclr-floating; the chip models
// apply the rest.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sim/chip.h"

namespace vexor::sim {

enum class FaultKind {
    EmptySocket,   // empty-socket: no chip in the socket
    WrongSocket,   // wrong-socket[:VPP1|VPP2|VPP3|NONE]: the chip sits where another VPP output reaches it
    StuckBit,      // stuck-bit:ADDR:BIT[:0|1]: that bit of that word always reads and stays at the level
    HardWord,      // hard-word:ADDR: the word needs more pulses than any algorithm gives; flash never takes it
    WeakCell,      // weak-cell:ADDR:below|above:VOLTS: the word reads wrong below (or above) that supply
    CodeProtected, // code-protected: the chip comes programmed with seeded content and protected
    EepromNack,    // eeprom-nack:ADDR: the serial EEPROM stops acknowledging data at that byte address
    EepromBusy,    // eeprom-busy: the serial EEPROM's write cycle never ends
    LowSupply,     // low-supply[:VOLTS]: the board's supply never rises above VOLTS (default 2.0)
    LvpOff,        // lvp-off: the chip comes with low-voltage (key) entry turned off in its configuration
    MclrFloating,  // mclr-floating: with VPP off the board leaves MCLR open, and the chip pulls it up to VDD
};

struct Fault {
    FaultKind kind = FaultKind::EmptySocket;
    std::uint32_t address = 0;     // stuck-bit, hard-word, weak-cell, eeprom-nack
    unsigned bit = 0;              // stuck-bit
    bool level = false;            // stuck-bit: the level the bit is stuck at
    bool below = true;             // weak-cell: wrong below volts (true) or above (false)
    double volts = 0.0;            // weak-cell threshold; low-supply ceiling
    std::optional<VppRoute> route; // wrong-socket: the output that reaches MCLR (unset: any other)
};

struct FaultSpec {
    std::vector<Fault> faults;

    bool has(FaultKind kind) const;
    // The first fault of the kind, or nullptr.
    const Fault* find(FaultKind kind) const;
    // Every fault of the kind, in the order given.
    std::vector<Fault> all(FaultKind kind) const;
};

struct FaultKindInfo {
    FaultKind kind;
    std::string_view name;   // the KIND word, e.g. "stuck-bit"
    std::string_view syntax; // e.g. "stuck-bit:ADDR:BIT[:0|1]"
    std::string_view help;   // one line
};

// Every fault kind with its name, syntax and help line, in a fixed order.
const std::vector<FaultKindInfo>& faultKinds();
// The help block for --help: one line per kind, "  SYNTAX  HELP".
std::string faultHelpText();

// Parses one KIND[:ARGS] text and appends the fault to faultSet. On failure returns false, leaves
// faultSet unchanged and puts a message a user can act on in error.
bool parseFault(std::string_view text, FaultSpec& faultSet, std::string& error);

} // namespace vexor::sim
