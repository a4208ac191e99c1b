// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A simulated 24-series I2C serial EEPROM in the programmer's EEPROM socket (A2 high, A1 and
// A0 low, WP low, powered from the VDD switch). DATA is SDA and CLOCK is SCL. The model
// decodes start, stop and repeated start, takes bits on the rising SCL edge, acknowledges by
// pulling SDA low for the ninth clock, and shifts read data out most significant bit first,
// changing SDA only while SCL is low. A stop after a data byte starts the self-timed write
// cycle, during which nothing is acknowledged.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sim/chip.h"
#include "sim/eeprom24_parts.h"
#include "sim/fault_spec.h"

namespace vexor::sim {

class Eeprom24Chip final : public Chip {
public:
    Eeprom24Chip(const Eeprom24Part& part, const FaultSpec& faults);

    std::string name() const override { return std::string(part_.name); }
    VppRoute vppRoute() const override { return VppRoute::None; }
    void update(std::uint64_t timeNs, const Pins& pins) override;
    void linesChanged(std::uint64_t timeNs, const Pins& pins) override;
    ByteMap exportMemory() const override;
    void importMemory(const ByteMap& bytes) override;

    bool writeCycleRunning() const { return busy_; }
    // Reads the master never ended: the supply went while the part was still sending (it had
    // acknowledged the last byte, and a stop with the part holding SDA low is no stop).
    unsigned abandonedReads() const { return abandonedReads_; }

private:
    enum class State { Idle, Control, AddressHigh, AddressLow, Data, Read, Ignore };

    void react(std::uint64_t timeNs, const Pins& pins);
    void bus(std::uint64_t timeNs, const Pins& pins);
    void setQuietTime();
    void powerOn();
    void startCondition();
    void stopCondition(std::uint64_t timeNs);
    void risingEdge(bool sda);
    void fallingEdge();
    void byteReceived();
    void controlByte();
    void dataByte();
    void beginTransmit();
    void finishWrite();
    std::uint8_t readCell(std::uint32_t address) const;
    std::uint32_t nextReadAddress(std::uint32_t address) const;
    void applyStuckBits(std::uint32_t address);

    const Eeprom24Part& part_;
    std::vector<std::uint8_t> memory_;
    std::vector<Fault> stuck_;
    std::vector<Fault> hard_;
    std::vector<Fault> weak_;
    std::optional<std::uint32_t> nackAddress_;
    bool neverFinishes_ = false;
    unsigned abandonedReads_ = 0;

    bool powered_ = false;
    double vdd_ = 0.0;
    PinsSeen last_;
    bool lastSda_ = true;

    State state_ = State::Idle;
    State next_ = State::Idle;
    unsigned bit_ = 0; // bits of the current byte; 8 = waiting for, 9 = in the ninth clock
    std::uint8_t shift_ = 0;
    bool ack_ = false;
    std::uint32_t block_ = 0;
    std::uint8_t addressHigh_ = 0;
    std::uint32_t pointer_ = 0;

    std::vector<std::uint8_t> page_;
    std::vector<bool> loaded_;
    std::uint32_t pageBase_ = 0;
    std::uint32_t pageOffset_ = 0;
    bool anyLoaded_ = false;
    bool refusing_ = false;

    std::uint8_t outByte_ = 0;
    unsigned txBit_ = 0; // 0..7 the bit on the line, 8 the master's acknowledge clock
    bool masterAck_ = false;

    bool busy_ = false;
    std::uint64_t busyEndNs_ = 0;
    std::uint32_t busyBlock_ = 0;
};

// The 24-series model for a part of the table (see eeprom24_parts.h), or nullptr for a name it
// does not know. The eeprom-nack, eeprom-busy, stuck-bit (byte address, bits 0-7), hard-word
// and weak-cell faults apply.
std::unique_ptr<Chip> makeEeprom24Chip(const std::string& name, std::uint64_t seed, const FaultSpec& faults);

} // namespace vexor::sim
