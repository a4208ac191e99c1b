// SPDX-License-Identifier: GPL-3.0-or-later
#include "protocols/icsp.h"

namespace vexor::protocols {

namespace {

void sendBit(hardware::Lines& lines, int bit) {
    lines.ClockBit(bit);
}

// Start bit, optional parity bits, 14 data bits, stop bit.
void sendFrame(hardware::Lines& lines, std::uint16_t word, bool parity) {
    const auto w = static_cast<std::uint16_t>(word & 0x3FFF);
    sendBit(lines, 0);
    if (parity) {
        sendBit(lines, ParityA(w));
        sendBit(lines, ParityB(w));
    }
    for (int i = 0; i < 14; ++i) sendBit(lines, (w >> i) & 1);
    sendBit(lines, 0);
}

int ones(unsigned value) {
    int count = 0;
    for (; value != 0; value >>= 1) count += static_cast<int>(value & 1u);
    return count;
}

} // namespace

std::uint16_t BinToNum(std::string_view text) {
    std::uint32_t value = 0;
    for (const char c : text) value = value * 2 + (c >= '0' && c <= '9' ? static_cast<std::uint32_t>(c - '0') : 0u);
    return static_cast<std::uint16_t>(value);
}

std::string NumToBin(std::uint32_t value) {
    std::string text(14, '0');
    for (int i = 0; i < 14; ++i)
        if ((value >> i) & 1u) text[static_cast<std::size_t>(13 - i)] = '1';
    return text;
}

int ParityA(std::uint16_t word) {
    return ones(word & 0x2AAAu) % 2;
}

int ParityB(std::uint16_t word) {
    return ones(word & 0x1555u) % 2 == 0 ? 1 : 0;
}

void SendCommand(hardware::Lines& lines, std::uint16_t value) {
    for (int i = 0; i < 6; ++i) sendBit(lines, (value >> i) & 1);
}

void SendCommandRelease(hardware::Lines& lines, std::uint16_t value) {
    SendCommand(lines, value);
    lines.SetData(1);
}

void IncrementAddress(hardware::Lines& lines) {
    SendCommand(lines, CmdIncrementAddress);
}

void BeginProgramming(hardware::Lines& lines) {
    SendCommand(lines, CmdBeginProgramming);
    lines.SetData(0);
}

void EndProgramming(hardware::Lines& lines) {
    SendCommand(lines, CmdEndProgramming);
    lines.SetData(0);
}

void LoadConfiguration(hardware::Lines& lines, std::uint16_t word, const IcspOptions& options) {
    SendCommand(lines, CmdLoadConfiguration);
    lines.WaitMicroseconds(options.commandGapUs);
    sendFrame(lines, word, options.parityMode);
    lines.SetData(0);
}

void LoadData(hardware::Lines& lines, std::uint16_t word, const IcspOptions& options) {
    SendCommand(lines, CmdLoadData);
    lines.WaitMicroseconds(options.commandGapUs);
    sendFrame(lines, word, options.parityMode);
    lines.SetData(0);
    lines.WaitMicroseconds(options.commandGapUs);
}

void LoadDataEE(hardware::Lines& lines, std::uint16_t value, const IcspOptions& options) {
    SendCommand(lines, CmdLoadDataEE);
    lines.WaitMicroseconds(options.commandGapUs);
    sendFrame(lines, value, false);
    lines.SetData(0);
}

std::uint16_t ReadData(hardware::Lines& lines, const IcspOptions& options) {
    SendCommand(lines, CmdReadData);
    lines.SetData(1);
    if (options.core12) lines.WaitMicroseconds(options.commandGapUs);
    lines.ClockPulse(); // start bit
    if (options.parityMode) {
        lines.ClockPulse();
        lines.ClockPulse();
    }
    std::uint16_t word = 0;
    for (int i = 0; i < 14; ++i) {
        lines.ClockPulse();
        word = static_cast<std::uint16_t>(word / 2);
        if (lines.DataIn() != 0) word = static_cast<std::uint16_t>(word + 0x2000);
    }
    lines.ClockPulse(); // stop bit
    lines.SetData(0);
    return static_cast<std::uint16_t>(word & options.readMask);
}

std::uint8_t ReadDataEE(hardware::Lines& lines) {
    SendCommand(lines, CmdReadDataEE);
    lines.SetData(1);
    lines.ClockPulse(); // start bit
    std::uint16_t value = 0;
    for (int k = 0; k < 14; ++k) {
        lines.ClockPulse();
        if (lines.DataIn() != 0) value = static_cast<std::uint16_t>(value | (1u << k));
    }
    lines.ClockPulse(); // stop bit
    lines.SetData(0);
    return static_cast<std::uint8_t>(value & 0xFF);
}

void BulkErase(hardware::Lines& lines, const IcspOptions& options) {
    LoadConfiguration(lines, 0x3FFF, options);
    SendCommand(lines, CmdBulkEraseProgram);
    lines.Delay(10);
    SendCommand(lines, CmdBulkEraseData);
    lines.Delay(10);
}

void DisableCodeProtect(hardware::Lines& lines, const IcspOptions& options, int waitUnits) {
    LoadConfiguration(lines, 0x3FFF, options);
    for (int i = 0; i < 7; ++i) IncrementAddress(lines);
    SendCommand(lines, CmdEraseLoadFirst);
    SendCommand(lines, CmdEraseLoadSecond);
    SendCommand(lines, CmdBeginProgramming);
    for (int i = 0; i < waitUnits; ++i) lines.UnitDelay();
    SendCommand(lines, CmdEraseLoadFirst);
    SendCommand(lines, CmdEraseLoadSecond);
}

} // namespace vexor::protocols
