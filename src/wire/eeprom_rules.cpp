// SPDX-License-Identifier: GPL-3.0-or-later
// The serial EEPROMs: every transfer framed by START and STOP, its control and address bytes,
// each write followed by acknowledge polling until the part answers, each read ended with a
// no-acknowledge before the STOP, and the bytes the writes put in.

#include <iomanip>
#include <sstream>

#include "wire/i2c_decoder.h"
#include "wire/wire_checks.h"

namespace vexor::wire {

namespace {

// Checks a serial EEPROM session transfer by transfer and rebuilds what was written.
// CheckSerialEeprom takes the decoded I2C transfers in order and carries an address pointer and a
// polling flag from one to the next. Each transfer is first tested for framing and its control
// byte, then handled as a poll, a write or a read. Broken rules become findings in the report,
// which also collects written bytes, read voltages and the count of write cycles.
std::string Hex(unsigned v) {
    std::ostringstream s;
    s << std::hex << std::uppercase << std::setw(2) << std::setfill('0') << v << 'h';
    return s.str();
}

} // namespace

void CheckSerialEeprom(const std::vector<Lines>& lines, const PartRules& part, Operation op, WireReport& report) {
    auto& f = report.findings;
    const auto transfers = DecodeI2c(lines);
    std::uint32_t pointer = 0;
    bool polling = false; // a write cycle runs until the part acknowledges its control byte
    std::uint64_t writeEnd = 0;
    bool wrote = false;
    for (std::size_t i = 0; i < transfers.size(); ++i) {
        const I2cTransfer& t = transfers[i];
        if (t.powerOffInside) f.push_back({Rule::SerialBus, t.end, "VDD switched off inside a transfer"});
        if (t.strayBits != 0)
            f.push_back({Rule::SerialBus, t.end, std::to_string(t.strayBits) + " clocks after the last whole byte"});
        if (t.bytes.empty()) {
            f.push_back({Rule::SerialBus, t.start, "a START with no byte after it"});
            continue;
        }
        const I2cByte& control = t.bytes.front();
        if ((control.value & 0xF0) != 0xA0) {
            f.push_back({Rule::SerialBus, control.t, "control byte " + Hex(control.value) + " is not 1010xxxx"});
            continue;
        }
        // After a write, a refused control byte means the part is still busy and is no finding. An
        // acknowledged one ends the polling, and if more bytes follow, the same transfer goes on
        // below as an ordinary read or write.
        if (polling) {
            if (control.acked) {
                polling = false;
                // The answered poll alone, ended by a STOP or a repeated START: the EEPROM is
                // ready and nothing is written (the data sheets' polling flow leaves the next
                // operation to the host).
                if (t.bytes.size() == 1) continue;
            } else {
                if (t.bytes.size() > 1)
                    f.push_back({Rule::SerialBus, t.bytes[1].t, "bytes sent after an unacknowledged poll"});
                continue;
            }
        } else if (!control.acked) {
            f.push_back({Rule::SerialBus, control.t, "control byte " + Hex(control.value) + " not acknowledged"});
            continue;
        }
        const bool read = (control.value & 1) != 0;
        // The three bits above the read/write bit: control byte A6h gives block 3.
        const std::uint32_t block = (control.value >> 1) & 0x07;
        if (!read) {
            if (t.bytes.size() < 1u + part.addressBytes) {
                if (t.bytes.size() > 1 || t.stopped)
                    f.push_back({Rule::SerialBus, t.start, "a write transfer without its whole address"});
                // A lone control byte without a STOP is passed over; with a STOP it was reported
                // just above.
                if (t.bytes.size() == 1 && !t.stopped) continue; // a poll followed by the next transfer
                continue;
            }
            if (part.addressBytes == 1) {
                // With one address byte the block supplies address bits 8 to 10: A6h then 10h
                // gives 310h.
                pointer = (block << 8) | t.bytes[1].value;
            } else {
                // With two address bytes only the top block bit counts, moved to address bit 15:
                // control byte A8h gives block 4, which adds 8000h.
                pointer = ((block & 0x04) << 13) | (t.bytes[1].value << 8) | t.bytes[2].value;
            }
            // Folds the address into the part's size: on a 256-byte part 310h becomes 10h.
            pointer %= part.bytes;
            for (std::size_t b = 1; b < t.bytes.size(); ++b)
                if (!t.bytes[b].acked)
                    f.push_back({Rule::SerialBus, t.bytes[b].t, "the part did not acknowledge a written byte"});
            const auto dataBytes =
                static_cast<std::uint32_t>(t.bytes.size() - 1 - static_cast<std::size_t>(part.addressBytes));
            // Setting an address alone starts no write cycle, so it leaves polling, wrote and the
            // cycle count untouched.
            if (dataBytes == 0) {
                if (t.stopped && !t.repeatedStart && i + 1 < transfers.size() && !transfers[i + 1].repeatedStart) {
                    // An address set alone, then a STOP: allowed (a current-address read follows).
                }
                continue;
            }
            if (!t.stopped) f.push_back({Rule::SerialBus, t.end, "a write not ended by a STOP"});
            const std::uint32_t page = pointer / part.pageBytes;
            // Addresses wrap inside the page. With 16-byte pages, four bytes from address 30 go to
            // 30, 31, 16 and 17; if more than a page is sent, later bytes replace earlier ones.
            for (std::uint32_t b = 0; b < dataBytes; ++b) {
                const std::uint32_t a = page * part.pageBytes + (pointer + b) % part.pageBytes;
                report.written[a] = t.bytes[1 + part.addressBytes + b].value;
            }
            // Filling the page exactly is no wrap: offset 14 plus 2 bytes passes with 16-byte
            // pages, plus 4 is reported.
            if ((pointer % part.pageBytes) + dataBytes > part.pageBytes)
                f.push_back({Rule::SerialBus, t.start,
                             "a page write of " + std::to_string(dataBytes) + " bytes from " + std::to_string(pointer) +
                                 " wraps inside its " + std::to_string(part.pageBytes) + "-byte page"});
            // The pointer wraps like the data, so the write of four bytes from 30 leaves it at 18.
            pointer = page * part.pageBytes + (pointer + dataBytes) % part.pageBytes;
            ++report.cycles;
            report.lastCycleNs = t.end;
            const double volts = t.bytes.back().level * Lines::VoltsPerStep;
            if (!AtVolts(volts, PartRules::VddNominal)) {
                std::ostringstream s;
                s << "write cycle at " << volts << " V, not the nominal 5.0 V";
                f.push_back({Rule::Supply, t.end, s.str()});
            }
            // From here on transfers count as polls until one is acknowledged.
            polling = true;
            writeEnd = t.end;
            wrote = true;
        } else {
            // Byte 0 is the control byte, so the data starts at 1. The host acknowledges each byte
            // it wants followed by another and refuses the last.
            for (std::size_t b = 1; b < t.bytes.size(); ++b) {
                report.reads.push_back({t.bytes[b].t, t.bytes[b].level * Lines::VoltsPerStep});
                const bool last = b + 1 == t.bytes.size();
                if (last && t.bytes[b].acked)
                    f.push_back({Rule::SerialBus, t.bytes[b].ackT, "the last byte of a read acknowledged"});
                if (!last && !t.bytes[b].acked)
                    f.push_back({Rule::SerialBus, t.bytes[b].ackT, "a read byte not acknowledged before the last"});
            }
            if (!t.stopped) f.push_back({Rule::SerialBus, t.end, "a read not ended by a STOP"});
            // Reads run on across page borders and wrap only at the end of the part, unlike
            // writes.
            pointer = (pointer + static_cast<std::uint32_t>(t.bytes.size() - 1)) % part.bytes;
        }
    }
    // Reported at the end of the last write, because no later transfer answered it.
    if (polling) f.push_back({Rule::SerialBus, writeEnd, "a write cycle not ended by an acknowledged poll"});
    // Only transfers with data bytes set wrote, so an Erase that merely sets addresses or reads is
    // reported too.
    if (op == Operation::Erase && !wrote)
        f.push_back({Rule::SerialBus, lines.empty() ? 0 : lines.back().t, "an Erase run that writes nothing"});
}

} // namespace vexor::wire
