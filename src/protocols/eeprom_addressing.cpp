// SPDX-License-Identifier: GPL-3.0-or-later
#include "protocols/eeprom_addressing.h"

#include "protocols/i2c_bus.h"

namespace vexor::protocols {

namespace {

constexpr std::uint32_t BlockSelect = 0x8000;
constexpr std::uint32_t PollLimitMs = 500;
// Between two polls that went unanswered: a write cycle lasts milliseconds, and a poll every
// few tens of microseconds only adds bus traffic (and host work) without ending it sooner.
constexpr double PollGapUs = 100.0;

bool blockAddressed(std::string_view name) {
    return name == "ST24256" || name == "AT24C256" || name == "24LC515";
}

// Control byte, address bytes: what every addressed transaction begins with. The OR of the
// acknowledge bits.
int sendAddress(hardware::Lines& lines, const EepromTarget& target, std::uint32_t address) {
    const auto selection = ControlByte(target.deviceName, address, false);
    I2CStart(lines);
    int ack = I2CWriteByte(lines, selection.control);
    for (const auto byte : AddressBytes(target.lastProgramAddress, selection.address)) ack |= I2CWriteByte(lines, byte);
    return ack;
}

} // namespace

std::string_view AddressingName(std::string_view deviceName) {
    struct Spelling {
        std::string_view name, rule;
    };
    static constexpr Spelling spellings[] = {
        {"24LC04B", "24C04"}, {"24AA04", "24C04"}, {"24LC08B", "24C08"},   {"24AA08", "24C08"},
        {"24LC16B", "24C16"}, {"24AA16", "24C16"}, {"24AA515", "24LC515"},
    };
    for (const Spelling& s : spellings)
        if (deviceName == s.name) return s.rule;
    return deviceName;
}

ControlSelection ControlByte(const std::string& fullName, std::uint32_t address, bool read) {
    const std::string_view deviceName = AddressingName(fullName);
    std::uint32_t c = 0xA8;
    if (blockAddressed(deviceName)) c = 0xA0;
    if (address >= BlockSelect) {
        c = 0xA8;
        address -= BlockSelect;
    }
    if (deviceName == "24C04" || deviceName == "24C08") c = 0xA8 + ((address >> 7) & 0x1E);
    if (deviceName == "24C16") c = 0xA0 + ((address >> 7) & 0x1E);
    if (read) c |= 1;
    return {static_cast<std::uint8_t>(c), address};
}

std::vector<std::uint8_t> AddressBytes(std::uint32_t lastProgramAddress, std::uint32_t adjustedAddress) {
    if (lastProgramAddress > 0x7FF) {
        const std::uint32_t high = adjustedAddress / 256;
        return {static_cast<std::uint8_t>(high & 0xFF), static_cast<std::uint8_t>(adjustedAddress - 256 * high)};
    }
    return {static_cast<std::uint8_t>(adjustedAddress & 0xFF)};
}

std::uint8_t PollControlByte(const std::string& deviceName, std::uint32_t address) {
    if (address >= BlockSelect) return 0xA8;
    return blockAddressed(AddressingName(deviceName)) ? 0xA0 : 0xA8;
}

int EEPBeginWrite(hardware::Lines& lines, const EepromTarget& target, std::uint32_t address, std::uint8_t data) {
    const int ack = sendAddress(lines, target, address);
    return ack | I2CWriteByte(lines, data);
}

int EEPSendByte(hardware::Lines& lines, std::uint8_t data) {
    return I2CWriteByte(lines, data);
}

std::uint8_t EEPRandomRead(hardware::Lines& lines, const EepromTarget& target, std::uint32_t address, int* ack) {
    int bits = sendAddress(lines, target, address);
    I2CStart(lines);
    bits |= I2CWriteByte(lines, ControlByte(target.deviceName, address, true).control);
    if (ack != nullptr) *ack = bits;
    return I2CReadByte(lines);
}

int EEPAckPoll(hardware::Lines& lines, const EepromTarget& target, std::uint32_t address) {
    const std::uint8_t control = PollControlByte(target.deviceName, address);
    hardware::Clock& clock = lines.clock();
    const std::uint32_t t0 = clock.milliseconds();
    int ack = 1;
    for (;;) {
        I2CStart(lines);
        ack = I2CWriteByte(lines, control);
        if (ack == 0 || static_cast<std::uint32_t>(clock.milliseconds() - t0) > PollLimitMs) break;
        lines.WaitMicroseconds(PollGapUs);
    }
    // The answered (or last) control byte opened a transfer; the stop closes it, so that the
    // bus is free for the next command and the supply never goes off under an open transfer.
    I2CStop(lines);
    return ack;
}

} // namespace vexor::protocols
