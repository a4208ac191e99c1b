// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A hand-driven I2C master for the serial-EEPROM model: SDA is the host's DATA (released =
// high) ANDed with the chip's pull-down, SCL the host's CLOCK, one pin change per microsecond.

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "sim/chip.h"

namespace vexor::sim::test {

class I2cDriver {
public:
    static constexpr std::uint64_t kStepNs = 1000;

    explicit I2cDriver(Chip& chip) : chip_(chip) {}

    void wait(std::uint64_t ns) {
        now_ += ns;
        chip_.update(now_, pins_);
    }
    void powerUp(double volts = 5.0) {
        pins_.data = true;
        pins_.clock = true;
        pins_.vdd = volts;
        wait(kStepNs);
    }
    bool sda() const { return pins_.data && !chip_.pullsDataLow(); }

    void start() {
        set(pins_.data, true);
        set(pins_.clock, true);
        set(pins_.data, false);
        set(pins_.clock, false);
    }
    void stop() {
        set(pins_.clock, false);
        set(pins_.data, false);
        set(pins_.clock, true);
        set(pins_.data, true);
    }
    // Sends b most significant bit first; true when the chip acknowledged on the ninth clock.
    bool writeByte(std::uint8_t b) {
        for (int i = 7; i >= 0; --i) {
            set(pins_.data, ((b >> i) & 1) != 0);
            set(pins_.clock, true);
            set(pins_.clock, false);
        }
        set(pins_.data, true);
        set(pins_.clock, true);
        const bool ack = !sda();
        set(pins_.clock, false);
        return ack;
    }
    // Reads a byte, then gives the master's acknowledge (ack) or leaves SDA high.
    std::uint8_t readByte(bool ack) {
        set(pins_.data, true);
        unsigned v = 0;
        for (int i = 0; i < 8; ++i) {
            set(pins_.clock, true);
            v = (v << 1) | (sda() ? 1u : 0u);
            set(pins_.clock, false);
        }
        set(pins_.data, !ack);
        set(pins_.clock, true);
        set(pins_.clock, false);
        set(pins_.data, true);
        return static_cast<std::uint8_t>(v);
    }
    // Start and a sequence of bytes; true when every byte was acknowledged.
    bool send(std::initializer_list<std::uint8_t> bytes) {
        start();
        bool all = true;
        for (std::uint8_t b : bytes) all = writeByte(b) && all;
        return all;
    }
    // Reads count bytes sequentially after a read control byte, the last one not acknowledged.
    std::vector<std::uint8_t> readSequential(unsigned count) {
        std::vector<std::uint8_t> out;
        for (unsigned i = 0; i < count; ++i) out.push_back(readByte(i + 1 < count));
        stop();
        return out;
    }

    Pins& pins() { return pins_; }
    std::uint64_t now() const { return now_; }

private:
    void set(bool& line, bool level) {
        line = level;
        wait(kStepNs);
    }

    Chip& chip_;
    Pins pins_{};
    std::uint64_t now_ = 0;
};

} // namespace vexor::sim::test
