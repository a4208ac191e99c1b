// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Six-bit ICSP commands of the 12- and 14-bit PICs (sent LSB first) and the 16-clock data
// frames that follow the commands that carry one (a start bit, the data word LSB first, a
// stop bit), decoded from the clock pulses of one programming entry.

#include <cstdint>
#include <set>
#include <vector>

#include "wire/clock_pulses.h"

namespace vexor::wire {

struct IcspWord {
    std::uint8_t command = 0;
    bool hasData = false;
    std::uint16_t frame = 0;                        // the 16 data-frame bits, first clock in bit 0
    bool released = false;                          // the host left the line released for the 14 data bits
    std::uint64_t commandStart = 0, commandEnd = 0; // first rise, last fall of the command
    std::uint64_t dataStart = 0, dataEnd = 0;       // first rise, last fall of the frame
    std::uint8_t level = 0;                         // supply level at the command
    bool complete = true;                           // false when the entry ended inside the word

    // The data word of the frame, dataBits wide (14 or 12).
    std::uint16_t value(int dataBits) const {
        return static_cast<std::uint16_t>((frame >> 1) & ((1u << dataBits) - 1));
    }
};

// withData: the commands that are followed by a data frame.
std::vector<IcspWord> DecodeIcsp(const Entry& entry, const std::set<std::uint8_t>& withData);

} // namespace vexor::wire
