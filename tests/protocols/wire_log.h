// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A port and clock in one for protocol tests: every data-register write, status read and
// clock read goes into one ordered log, from which the tests decode what was on the wire.
// Status reads answer from a queue of return-line bits, then from a steady level. The clock
// advances one millisecond every msEvery clock reads (never, when 0).

#include "hardware/clock.h"
#include "hardware/lines.h"
#include "hardware/port.h"

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace vexor::testing {

class WireLog : public hardware::Port, public hardware::Clock {
public:
    enum class Kind { Write, Read, Tick };
    struct Event {
        Kind kind;
        std::uint8_t latch; // the data register after a write, or as it stood at a read or tick
        std::uint32_t at;   // the clock's time
    };

    bool open() override { return true; }
    bool close() override { return true; }
    bool write(std::uint16_t, std::uint8_t value) override {
        latch_ = value;
        events_.push_back({Kind::Write, value, now_});
        return true;
    }
    bool read(std::uint16_t, std::uint8_t& value) override {
        int bit = level_;
        if (!replies_.empty()) {
            bit = replies_.front();
            replies_.pop_front();
        }
        value = bit ? 0x40 : 0x00;
        events_.push_back({Kind::Read, latch_, now_});
        return true;
    }
    std::uint32_t milliseconds() override {
        events_.push_back({Kind::Tick, latch_, now_});
        const std::uint32_t value = now_;
        if (msEvery_ != 0 && ++ticks_ % msEvery_ == 0) ++now_;
        return value;
    }
    void idleUntil(std::uint32_t target) override {
        if (static_cast<std::int32_t>(target - now_) > 0) now_ = target;
    }

    void setLevel(int level) { level_ = level; }
    // Return-line bits for the next reads, in order.
    void reply(const std::vector<int>& bits) { replies_.insert(replies_.end(), bits.begin(), bits.end()); }
    // Answers the next reads with the bits of value, least significant first.
    void replyLsbFirst(unsigned value, int count) {
        for (int i = 0; i < count; ++i) replies_.push_back(static_cast<int>((value >> i) & 1u));
    }
    void msEvery(std::uint32_t reads) { msEvery_ = reads; }
    std::uint32_t now() const { return now_; }

    void clear() {
        events_.clear();
        startLatch_ = latch_;
    }
    const std::vector<Event>& events() const { return events_; }

    // DATA at every rising edge of CLOCK.
    std::vector<int> bits() const {
        std::vector<int> out;
        for (const auto& edge : edges()) out.push_back(edge.data);
        return out;
    }
    // The bits as a string of '0'/'1', for readable expectations.
    std::string bitString() const {
        std::string s;
        for (const int b : bits()) s += static_cast<char>('0' + b);
        return s;
    }

    struct Edge {
        int data;           // DATA at the rising edge
        int ticksBefore;    // clock reads since the previous rising edge (or the start)
        int readsAfter;     // status reads after this edge, before the next one
        bool readsClockLow; // every one of those reads was made with CLOCK low and DATA released
        std::uint32_t at;   // the clock's time at the edge
    };
    std::vector<Edge> edges() const {
        std::vector<Edge> out;
        std::uint8_t previous = startLatch_;
        int ticks = 0;
        for (const auto& e : events_) {
            if (e.kind == Kind::Tick) {
                ++ticks;
            } else if (e.kind == Kind::Read) {
                if (!out.empty()) {
                    ++out.back().readsAfter;
                    out.back().readsClockLow =
                        out.back().readsClockLow && (e.latch & 0x02) == 0 && (e.latch & 0x01) != 0;
                }
            } else {
                if ((previous & 0x02) == 0 && (e.latch & 0x02) != 0) {
                    out.push_back({e.latch & 0x01, ticks, 0, true, e.at});
                    ticks = 0;
                }
                previous = e.latch;
            }
        }
        return out;
    }
    // Clock reads after the last rising edge.
    int ticksAtEnd() const {
        int ticks = 0;
        for (auto it = events_.rbegin(); it != events_.rend(); ++it) {
            if (it->kind == Kind::Tick) ++ticks;
            if (it->kind == Kind::Write && (it->latch & 0x02) != 0) break;
        }
        return ticks;
    }
    std::uint8_t latch() const { return latch_; }
    // The clock's time at the last event.
    std::uint32_t lastAt() const { return events_.empty() ? now_ : events_.back().at; }

    // I2C view as the master drives it: "S" start, "P" stop (DATA changing while CLOCK is
    // high), and between them, each bit taken at the rising edge and counted once CLOCK
    // falls without a condition, each nine bits as two hex digits of the first eight and the
    // ninth bit ("AE1": AEh, then DATA released for the acknowledge). Left-over bits follow
    // as digits.
    std::string i2c() const {
        std::string out;
        std::string bits;
        const auto flush = [&] {
            static const char hex[] = "0123456789ABCDEF";
            std::size_t i = 0;
            for (; i + 9 <= bits.size(); i += 9) {
                unsigned byte = 0;
                for (std::size_t j = 0; j < 8; ++j) byte = byte * 2 + static_cast<unsigned>(bits[i + j] - '0');
                out += ' ';
                out += hex[byte >> 4];
                out += hex[byte & 15];
                out += bits[i + 8];
            }
            if (i < bits.size()) out += " " + bits.substr(i);
            bits.clear();
        };
        std::uint8_t previous = startLatch_;
        int pending = -1; // DATA at the last rising edge, a bit once CLOCK falls
        for (const auto& e : events_) {
            if (e.kind != Kind::Write) continue;
            const bool clockWasHigh = (previous & 0x02) != 0;
            const bool clockHigh = (e.latch & 0x02) != 0;
            const int dataWas = previous & 0x01;
            const int data = e.latch & 0x01;
            if (clockWasHigh && clockHigh && dataWas != data) {
                pending = -1; // a condition, not a bit
                flush();
                out += data ? " P" : " S";
            } else if (!clockWasHigh && clockHigh) {
                pending = data;
            } else if (clockWasHigh && !clockHigh && pending >= 0) {
                bits += static_cast<char>('0' + pending);
                pending = -1;
            }
            previous = e.latch;
        }
        flush();
        return out.empty() ? out : out.substr(1);
    }

private:
    std::vector<Event> events_;
    std::deque<int> replies_;
    int level_ = 1;
    std::uint8_t latch_ = 0x3C;
    std::uint8_t startLatch_ = 0x3C;
    std::uint32_t now_ = 1000;
    std::uint32_t msEvery_ = 0;
    std::uint64_t ticks_ = 0;
};

// Lines on a WireLog, idle (3Ch) and with a unit of one clock read.
struct Bus {
    WireLog wire;
    hardware::Lines lines{wire, wire};
    Bus() { lines.setTimingUnit(1); }
};

} // namespace vexor::testing
