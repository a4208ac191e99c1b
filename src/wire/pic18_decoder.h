// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// PIC18 four-bit commands (LSB first) and their 16-bit operands (LSB first), decoded from the
// clock pulses of one programming entry, with the clock times the programming holds are
// measured on: the fourth clock of each command, how long it stayed high and how long the
// clock then stayed low before the operand.

#include <cstdint>
#include <vector>

#include "wire/clock_pulses.h"

namespace vexor::wire {

struct Pic18Word {
    std::uint8_t command = 0;
    std::uint16_t operand = 0;
    std::uint64_t start = 0, end = 0;   // first rise, last fall
    std::uint64_t fourthHighNs = 0;     // the fourth command clock's high time
    std::uint64_t lowAfterFourthNs = 0; // from its fall to the first operand clock's rise
    std::uint8_t level = 0;
    bool complete = true;
};

std::vector<Pic18Word> DecodePic18(const Entry& entry);

} // namespace vexor::wire
