// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a PIC18FXX2/XX8 does with the programmer's commands once they are shifted in: the core
// instructions a programmer uses (MOVLW, MOVWF, CLRF, SETF, MOVF, INCF, DECF, BSF, BCF, NOP), the table
// pointer and table latch, EECON1/EECON2 with the data EEPROM's self-timed write, the write
// buffers, the erase and panel control registers at 0x3C0004/0x3C0006, the programming
// cycle started by a table write with 1111, the bulk erase options and the row erases of the
// part's programming document (pic18_erase_options.h).

#include <cstdint>
#include <limits>
#include <vector>

#include "sim/pic18_erase_options.h"
#include "sim/pic18_memory.h"
#include "sim/pic18_parts.h"

namespace vexor::sim {

enum class Pic18TableMode { Plain, PostIncrement, PostDecrement, PreIncrement };

class Pic18Core {
public:
    Pic18Core(const Pic18Part& part, Pic18Memory& memory);

    // Entry into programming mode: registers at their reset values. EECON1's EEPGD, CFGS and
    // WRERR come up unknown on silicon; they are taken from unknownBits.
    void reset(std::uint8_t unknownBits);
    // Brings self-timed work up to nowNs: a finished data EEPROM write, bulk erase or self-timed
    // row erase lands.
    void advance(std::uint64_t nowNs) {
        if (eepromWriting_ || erasePending_) landFinishedWork(nowNs);
    }
    // Leaving programming mode: work still running is cut off and lands nowhere.
    void abort();
    // True while a bulk erase or a self-timed row erase runs; the part ignores the programmer
    // meanwhile.
    bool erasing(std::uint64_t nowNs) const { return erasePending_ && nowNs < eraseEndNs_; }
    // When advance() next has work to land: the earlier end of a running data EEPROM write
    // or erase, or never.
    std::uint64_t nextLandingNs() const {
        std::uint64_t next = std::numeric_limits<std::uint64_t>::max();
        if (eepromWriting_ && eepromEndNs_ < next) next = eepromEndNs_;
        if (erasePending_ && eraseEndNs_ < next) next = eraseEndNs_;
        return next;
    }

    // The 4-bit command after a programming or erase request has been clocked in: its fourth
    // clock rose at riseNs and fell at fallNs. Programming and the clock-timed row erase need
    // that clock held high for P9; an armed bulk erase or self-timed row erase starts at the
    // fall. vdd is the supply at that clock: a cycle it leaves outside the part's range (D111)
    // changes nothing. True when a programming or clock-timed erase cycle ran: the high-voltage
    // discharge (P10) follows the fall.
    bool commandClocked(std::uint64_t riseNs, std::uint64_t fallNs, double vdd);

    // 0000: a core instruction.
    void execute(std::uint16_t instruction, std::uint64_t nowNs);
    // 1000-1011: a table read into TABLAT; returns the byte read.
    std::uint8_t tableRead(Pic18TableMode mode, double vdd);
    // 1100-1110 (and the load of 1111): the payload's low byte goes to the even and its high
    // byte to the odd address of the pair TBLPTR points into.
    void tableWrite(Pic18TableMode mode, std::uint16_t payload);
    // 1111: table write, then programming starts with the next command's fourth clock.
    void tableWriteAndProgram(std::uint16_t payload);
    std::uint8_t tablat() const { return tablat_; }
    // Programming cycles, bulk and row erases requested at a supply outside the range D111 gives
    // for them; each left the memory as it was.
    unsigned cyclesOutsideSupply() const { return outsideSupply_; }
    std::uint32_t tblptr() const { return tblptr_; }

private:
    void landFinishedWork(std::uint64_t nowNs);
    struct WriteBuffer {
        std::vector<std::uint8_t> bytes;
        std::uint32_t block = 0;
        bool loaded = false;
    };

    std::uint8_t readRegister(std::uint8_t address) const;
    void writeRegister(std::uint8_t address, std::uint8_t value, std::uint64_t nowNs);
    void writeEecon1(std::uint8_t value, std::uint64_t nowNs);
    void writeEraseControl(unsigned registerIndex, std::uint8_t value);
    void startErase(const Pic18BulkEraseOption* option, std::uint64_t startNs);
    void store(std::uint32_t address, std::uint8_t value);
    std::uint32_t eepromAddress() const { return std::uint32_t{eeadrh_} << 8 | eeadr_; }
    void program();
    void clearBuffers();

    const Pic18Part& part_;
    const Pic18EraseFamily& erase_;
    Pic18Memory& memory_;

    std::uint8_t w_ = 0;
    std::uint32_t tblptr_ = 0; // 22 bits
    std::uint8_t tablat_ = 0;
    std::uint8_t eecon1_ = 0;
    std::uint8_t eeadr_ = 0;
    std::uint8_t eeadrh_ = 0; // parts with more than 256 data bytes
    std::uint8_t eedata_ = 0;
    unsigned unlockStep_ = 0;    // 0x55 then 0xAA written to EECON2
    unsigned outsideSupply_ = 0; // cycles started outside their supply range

    bool multiPanel_ = false;
    std::vector<WriteBuffer> buffers_; // one per 8 KB panel; single-panel mode uses the first
    std::uint8_t configLatch_[2] = {0xFF, 0xFF};

    // Armed by the last command, started (or not) by the next command's fourth clock.
    enum class RowStart { None, SelfTimed, ClockTimed };
    bool programArmed_ = false;
    const Pic18BulkEraseOption* bulkArmed_ = nullptr; // the option written to 0x3C0004
    RowStart rowArmed_ = RowStart::None;              // WR set for a row erase
    std::uint32_t rowAddress_ = 0;
    // The self-timed erase under way: a bulk option, or (none) the row at pendingRow_.
    bool erasePending_ = false;
    std::uint64_t eraseEndNs_ = 0;
    const Pic18BulkEraseOption* pendingBulk_ = nullptr;
    std::uint32_t pendingRow_ = 0;
    bool pendingEveryPanel_ = false;
    bool eepromWriting_ = false;
    std::uint64_t eepromEndNs_ = 0;
    std::uint32_t eepromAddress_ = 0;
    std::uint8_t eraseControl_[2] = {0, 0}; // 0x3C0004, 0x3C0005 (the latter on two-register parts)
    std::uint8_t eepromData_ = 0;
};

} // namespace vexor::sim
