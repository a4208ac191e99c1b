// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Bit-level model of a 12- or 14-bit PIC in serial programming mode, parameterised by its
// row of the part table. It follows the serial protocol of the programming documents:
// 6-bit commands and 16-clock data frames (start bit, 12 or 14 data bits, stop bit), least
// significant bit first, data latched on the falling clock edge, read data driven from the
// second rising edge to the sixteenth.

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "sim/chip.h"
#include "sim/fault_spec.h"
#include "sim/pic_part.h"

namespace vexor::sim {

class IcspChip : public Chip {
public:
    static constexpr std::uint64_t CommandGapNs = 1000;  // between a command and its data or the next
    static constexpr std::uint64_t MinPulseNs = 100'000; // an EPROM pulse shorter than 100 us does not count
    static constexpr double MarginVolts = 4.6;           // below it an under-margined EPROM word reads wrong

    IcspChip(const PicPart& part, std::uint64_t seed, const FaultSpec& faults);

    std::string name() const override { return std::string(part_.name); }
    VppRoute vppRoute() const override { return part_.route; }
    void update(std::uint64_t timeNs, const Pins& pins) override;
    ByteMap exportMemory() const override;
    void importMemory(const ByteMap& bytes) override;

    // For tests and the app.
    const PicPart& part() const { return part_; }
    bool inProgrammingMode() const { return inMode_; }
    std::uint16_t programCounter() const { return pc_; }
    // Word at a logical address as it reads at the nominal supply, without protection or
    // injected faults: program memory 0.., IDs and configuration at 0x2000.. (14-bit) or
    // after program memory and at 0xFFF (12-bit).
    std::uint16_t cell(std::uint32_t address) const;
    std::uint8_t dataCell(std::uint32_t address) const;
    // Pulses the healthy cell at that address needs (EPROM parts).
    unsigned pulseNeed(std::uint32_t address) const;
    // The part is running its own program (entered supply first with an internal oscillator
    // and MCLR off): it does not answer until its supply goes.
    bool running() const { return running_; }
    // Commands received in programming mode that the part does not have (ignored), and
    // commands lost because they came too soon (inside a self-timed cycle or TDIS).
    unsigned ignoredCommands() const { return ignored_; }
    unsigned lostCommands() const { return lost_; }
    // A supply above the part's limit has damaged it (the HV parts' shunt regulator): it never
    // enters programming mode again and holds the data line low whenever it has a supply.
    bool destroyed() const { return destroyed_; }
    // Programming and erase cycles started at a supply outside the range the part's document
    // gives for them; each left its cells as they were.
    unsigned cyclesOutsideSupply() const { return outsideSupply_; }
    // The MCLR level that enters programming mode at this supply.
    double vihh(double vdd) const { return part_.vppMinAboveVdd ? vdd + part_.vppMin : part_.vppMin; }
    // Above this supply a cell whose write or erase was cut short reads wrong.
    static constexpr double UnreliableReadVolts = 5.25;

private:
    enum class Phase { Command, LoadData, ReadData };
    enum class Target { Program, Data };
    enum class Job { None, Write, EraseProgram, EraseData, RowErase, EraseDataByte, ChipErase, CpDisable, Pulse };

    struct Cycle {
        Job job = Job::None;
        bool external = false;
        bool erase = false;
        Target target = Target::Program;
        std::uint16_t pc = 0;
        std::uint64_t startNs = 0;
        std::uint64_t endNs = 0; // internal: when it is done; external: earliest good end
        std::array<std::uint16_t, 8> latches{};
        std::uint8_t loaded = 0;
        std::uint8_t dataLatch = 0xFF;
        bool dataLoaded = false;
        bool outsideSupply = false; // started outside the supply range the document gives for it
        bool cutShort = false;      // ended before its time
        bool configWords = false;   // bulk erase: the configuration words too (not the IDs)
        bool calibration = false;   // bulk erase: the calibration words too
        bool closedByPair = false;  // takes only when the Bulk Erase Setup pair follows its time
    };

    struct EpromCell {
        std::uint16_t pending = 0; // the value being programmed
        unsigned count = 0;        // pulses since the value last changed
        unsigned extra = 0;        // pulses after the cell first read right
    };

    bool isBaseline() const { return part_.core == PicCore::Baseline12; }
    std::uint16_t mask() const { return wordMask(part_.core); }
    unsigned dataBits() const { return isBaseline() ? 12u : 14u; }
    std::uint16_t configAddress() const { return isBaseline() ? 0x0FFF : 0x2007; }

    void enterMode();
    void exitMode();
    void onRise(std::uint64_t t);
    void onFall(std::uint64_t t, bool data);
    void execute(std::uint8_t command, std::uint64_t t);
    void finishLoad(std::uint16_t value);
    std::uint16_t readValue(bool dataMemory) const;

    void startCycle(const CycleSpec& cycle, SupplyRange supply, Target target, std::uint64_t t);
    void startErase(Job job, std::uint32_t us, std::uint64_t t, bool external = false);
    void startPairErase(std::uint64_t t);
    SupplyRange supplyOf(Job job) const;
    void finishCycle(std::uint64_t t);
    void commit(const Cycle& c);
    void applyPulse(std::uint16_t address, std::uint16_t data);
    void clearLatches();
    void incrementPc();

    bool hasCommand(std::uint8_t command) const;
    bool intOscMclrOff() const;
    void markWritten(std::uint32_t address, bool unreliable);
    std::uint16_t stored(std::uint32_t address, std::uint16_t old, std::uint16_t latch, bool erase) const;
    bool writable(std::uint32_t address) const;
    std::uint16_t* cellPtr(std::uint32_t address);
    bool programProtected() const;
    bool programProtected(std::uint32_t address) const;
    bool dataProtected() const;
    void erasePrograms(bool idsToo, bool configToo);
    void eraseRow(std::uint16_t pc, bool unreliable);
    bool isCalibration(std::uint32_t address) const;
    void cutShort();
    void eraseData();
    std::uint16_t faulted(std::uint32_t address, std::uint16_t value) const;
    std::uint16_t epromRead(std::uint32_t address, std::uint16_t stored) const;

    const PicPart& part_;
    std::uint64_t seed_;
    std::vector<Fault> stuck_, weak_;
    std::vector<std::uint32_t> hard_;

    // Non-volatile memory.
    std::vector<std::uint16_t> program_;
    std::array<std::uint16_t, 10> config_{}; // 14-bit: 0x2000..0x2009; 12-bit: IDs 0..3, [7] config
    std::vector<std::uint8_t> data_;
    std::map<std::uint32_t, EpromCell> eprom_;
    std::vector<std::uint32_t> unreliable_;     // cells whose last write was cut short
    std::vector<std::uint32_t> dataUnreliable_; // data bytes whose write was cut short
    bool underErased_ = false;                  // program memory whose last bulk erase was cut short

    // Programming-mode logic (reset on entry and exit).
    bool inMode_ = false;
    bool destroyed_ = false;
    bool powered_ = false;
    bool running_ = false;
    bool vppHigh_ = false;
    std::uint64_t vppHighSinceNs_ = 0;
    std::uint64_t dischargeEndNs_ = 0;
    unsigned ignored_ = 0;
    unsigned lost_ = 0;
    unsigned outsideSupply_ = 0;
    std::uint64_t vddRiseNs_ = 0;
    bool clock_ = false;
    double vdd_ = 0.0;
    std::uint16_t pc_ = 0;
    bool configSpace_ = false;
    Phase phase_ = Phase::Command;
    unsigned rises_ = 0, falls_ = 0;
    std::uint32_t shift_ = 0;
    std::uint8_t command_ = 0;
    bool spoiled_ = false;
    bool commandLost_ = false;
    std::uint64_t frameEndNs_ = 0;
    bool driving_ = false, outBit_ = true;
    std::uint16_t readWord_ = 0;
    Target lastLoad_ = Target::Program;
    std::array<std::uint16_t, 8> latches_{};
    std::uint8_t loaded_ = 0;
    std::uint8_t dataLatch_ = 0xFF;
    bool dataLoaded_ = false;
    Job armed_ = Job::None;
    int cpStep_ = 0;
    static constexpr std::uint8_t NoLoad = 0xFF;
    std::uint8_t lastLoadCommand_ = NoLoad; // the last load of the session: 000000, 000010 or 000011
    Cycle cycle_;
    Cycle closing_; // a Bulk Erase Setup erase whose time is over, waiting for the closing pair
};

} // namespace vexor::sim
