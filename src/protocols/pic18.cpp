// SPDX-License-Identifier: GPL-3.0-or-later
#include "protocols/pic18.h"

namespace vexor::protocols {

namespace {

void sendBits(hardware::Lines& lines, std::uint32_t value, int count) {
    // Two writes a bit: the device latches DATA on the falling edge (ClockBit).
    for (int i = 0; i < count; ++i) lines.ClockBit(static_cast<int>((value >> i) & 1u));
}

} // namespace

void SendCommand4(hardware::Lines& lines, std::uint16_t value) {
    sendBits(lines, value, 4);
}

void SendPayload16(hardware::Lines& lines, std::uint32_t value) {
    sendBits(lines, value, 16);
    lines.SetData(0);
}

void SendByteRelease(hardware::Lines& lines, std::uint16_t value) {
    sendBits(lines, value, 8);
    lines.SetData(1);
}

std::uint8_t ReadByte(hardware::Lines& lines) {
    unsigned value = 0;
    for (int i = 0; i < 8; ++i) {
        lines.ClockPulse();
        value >>= 1;
        if (lines.DataIn() != 0) value += 0x80;
    }
    return static_cast<std::uint8_t>(value);
}

} // namespace vexor::protocols
