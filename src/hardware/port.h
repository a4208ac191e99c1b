// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Byte access to the programmer's parallel port: the data register at the port's base
// address and the status register at base + 1. Every call reports success; the line
// operations keep the last result as LastPortResult.

#include <cstdint>
#include <string>

namespace vexor::hardware {

class Port {
public:
    virtual ~Port() = default;

    // Makes the port usable (InitializeWinIo). False when no access is possible; reason()
    // then tells why in words a user can act on.
    virtual bool open() = 0;
    // Gives the port back (ShutdownWinIo).
    virtual bool close() = 0;
    // Writes one byte to the I/O address (SetPortVal).
    virtual bool write(std::uint16_t address, std::uint8_t value) = 0;
    // Reads one byte from the I/O address (GetPortVal).
    virtual bool read(std::uint16_t address, std::uint8_t& value) = 0;

    // Why the last open() failed; empty after a success.
    virtual std::string reason() const { return {}; }
};

} // namespace vexor::hardware
