// SPDX-License-Identifier: GPL-3.0-or-later
#include "wire/i2c_decoder.h"

namespace vexor::wire {

// Rebuilds bus transfers by comparing each sample with the one before it. A data edge while the
// clock stays high opens or closes a transfer, a clock rise stamps times, and a clock fall takes
// the bit. Eight falls fill a byte and the ninth stores it with its acknowledge.
std::vector<I2cTransfer> DecodeI2c(const std::vector<Lines>& lines) {
    std::vector<I2cTransfer> transfers;
    bool inTransfer = false;
    int bit = 0;
    I2cByte current;
    std::uint16_t shift = 0;
    bool changedWhileHigh = false;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const Lines& a = lines[i - 1];
        const Lines& b = lines[i];
        if (!b.vdd) {
            if (inTransfer) {
                transfers.back().end = b.t;
                transfers.back().powerOffInside = true;
                inTransfer = false;
            }
            continue;
        }
        // The first sample after power returns has no powered sample before it, so no edge is read
        // from the pair.
        if (!a.vdd) continue;
        if (a.clock && b.clock && a.data != b.data) {
            if (!a.data) { // SDA rises with SCL high: STOP
                if (inTransfer) {
                    transfers.back().end = b.t;
                    transfers.back().stopped = true;
                    // Bits are counted at the clock's fall, so the clock still high under the STOP
                    // is not among them.
                    transfers.back().strayBits = bit;
                    inTransfer = false;
                }
            } else { // SDA falls with SCL high: START
                if (inTransfer) {
                    transfers.back().end = b.t;
                    transfers.back().strayBits = bit;
                }
                transfers.push_back({});
                transfers.back().start = b.t;
                // inTransfer still tells the state before this START, so it has to be read before
                // it is set.
                transfers.back().repeatedStart = inTransfer;
                inTransfer = true;
                bit = 0;
                shift = 0;
            }
            // The clock pulse that carries a START or STOP is no data bit; this flag makes its
            // fall be skipped.
            changedWhileHigh = true;
            continue;
        }
        if (!a.clock && b.clock) {
            changedWhileHigh = false;
            if (bit == 0) {
                current = {};
                current.t = b.t;
                current.level = b.level;
            }
            if (bit == 8) current.ackT = b.t;
        }
        if (a.clock && !b.clock && inTransfer && !changedWhileHigh) {
            // a.data: SDA while SCL was high
            if (bit < 8) {
                shift = static_cast<std::uint16_t>((shift << 1) | (a.data ? 1 : 0));
                ++bit;
            } else {
                // The first bit has moved up to bit 7 by now: 1, 0, 1 and five zeros give A0h.
                current.value = static_cast<std::uint8_t>(shift);
                current.acked = !a.data;
                transfers.back().bytes.push_back(current);
                bit = 0;
                shift = 0;
            }
        }
    }
    if (inTransfer) {
        transfers.back().end = lines.back().t;
        transfers.back().strayBits = bit;
    }
    return transfers;
}

} // namespace vexor::wire
