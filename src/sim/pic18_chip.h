// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A simulated PIC18FXX2/XX8 in the programmer's socket, seen from its pins: power and
// programming-mode entry on MCLR/VPP, and the programming document's serial protocol on
// PGC/PGD: a 4-bit command and a 16-bit operand, each least significant bit first, latched on
// the falling clock edge. Reads (table reads, shift-out of TABLAT) take 8 clocks in and then
// drive the byte out, least significant bit first, from the 9th to the 16th rising edge.

#include <cstdint>
#include <memory>
#include <string>

#include "sim/chip.h"
#include "sim/fault_spec.h"
#include "sim/pic18_core.h"
#include "sim/pic18_memory.h"
#include "sim/pic18_parts.h"

namespace vexor::sim {

class Pic18Chip final : public Chip {
public:
    Pic18Chip(const Pic18Part& part, std::uint64_t seed, const FaultSpec& faults);

    std::string name() const override { return std::string(part_.name); }
    // 28- and 40-pin parts: the socket routes VPP2 to MCLR; 18-pin parts: VPP1.
    VppRoute vppRoute() const override { return part_.pinCount == 18 ? VppRoute::Vpp1 : VppRoute::Vpp2; }
    void update(std::uint64_t timeNs, const Pins& pins) override;
    void linesChanged(std::uint64_t timeNs, const Pins& pins) override;
    ByteMap exportMemory() const override { return memory_.exportBytes(); }
    void importMemory(const ByteMap& bytes) override { memory_.importBytes(bytes); }

    bool inProgrammingMode() const { return programming_; }
    unsigned cyclesOutsideSupply() const { return core_.cyclesOutsideSupply(); }

private:
    void react(std::uint64_t timeNs, const Pins& pins);
    void clocked(std::uint64_t timeNs, const Pins& pins);
    void finishUpdate();
    void enter(const Pins& pins);
    void leave();
    void risingEdge(std::uint64_t timeNs);
    void fallingEdge(std::uint64_t timeNs, bool data, double vdd);
    void finishCommand(std::uint64_t timeNs);

    const Pic18Part& part_;
    Pic18Memory memory_;
    Pic18Core core_;
    std::uint64_t random_;

    bool programming_ = false;
    PinsSeen last_;
    bool inOperand_ = false;
    unsigned bit_ = 0;
    std::uint8_t command_ = 0;
    std::uint16_t operand_ = 0;
    bool ignored_ = false;
    bool reading_ = false;
    std::uint8_t outByte_ = 0;
    std::uint64_t fourthRiseNs_ = 0;
    std::uint64_t dischargeEndNs_ = 0; // clock edges before this are lost (P10)
};

// The PIC18 model for a part of the table (see pic18_parts.h), or nullptr for a name it does
// not know. The code-protected, stuck-bit, hard-word and weak-cell faults apply.
std::unique_ptr<Chip> makePic18Chip(const std::string& name, std::uint64_t seed, const FaultSpec& faults);

} // namespace vexor::sim
