// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The I2C bus of a serial EEPROM in the socket (SDA on the data line, SCL on the clock line),
// decoded into transfers: a START, the bytes with their acknowledge bits, and the STOP (or the
// repeated START) that ends it.

#include <cstdint>
#include <vector>

#include "wire/socket_lines.h"

namespace vexor::wire {

struct I2cByte {
    std::uint8_t value = 0;
    bool acked = false;  // SDA low on the ninth clock
    std::uint64_t t = 0; // rise of its first clock
    std::uint64_t ackT = 0;
    std::uint8_t level = 0;
};

struct I2cTransfer {
    std::uint64_t start = 0;
    std::uint64_t end = 0;
    bool stopped = false;       // ended by a STOP (false: by a repeated START, or the trace ended)
    bool repeatedStart = false; // begun by a START without a STOP before it
    std::vector<I2cByte> bytes;
    int strayBits = 0; // clocks after the last whole byte
    bool powerOffInside = false;
};

// Decodes the lines while VDD is on; a loss of VDD inside a transfer ends it (powerOffInside).
std::vector<I2cTransfer> DecodeI2c(const std::vector<Lines>& lines);

} // namespace vexor::wire
