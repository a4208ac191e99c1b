// SPDX-License-Identifier: GPL-3.0-or-later
#include "protocols/i2c_bus.h"

namespace vexor::protocols {

void I2CStart(hardware::Lines& lines) {
    lines.SetData(1);
    lines.SetClock(true);
    lines.WaitMicroseconds(ConditionWaitUs);
    lines.SetData(0);
    lines.SetClock(false);
}

void I2CStop(hardware::Lines& lines) {
    lines.SetClock(false);
    lines.SetData(0);
    lines.WaitMicroseconds(ConditionWaitUs);
    lines.SetClock(true);
    lines.SetData(1);
}

int I2CWriteByte(hardware::Lines& lines, std::uint16_t b) {
    for (int i = 7; i >= 0; --i) lines.WriteBitClocked((b >> i) & 1);
    return lines.ReadBitClocked();
}

std::uint8_t I2CReadByte(hardware::Lines& lines) {
    // SDA is released once for the whole byte; each bit is a clock pulse with a sample while
    // SCL is high.
    lines.SetData(1);
    unsigned value = 0;
    for (int i = 0; i < 8; ++i) {
        lines.SetClock(true);
        value = (value << 1) | static_cast<unsigned>(lines.DataIn());
        lines.SetClock(false);
    }
    return static_cast<std::uint8_t>(value);
}

void I2CAck(hardware::Lines& lines) {
    lines.SetData(0);
    lines.ClockPulse();
}

void I2CNack(hardware::Lines& lines) {
    lines.SetData(1);
    lines.ClockPulse();
}

} // namespace vexor::protocols
