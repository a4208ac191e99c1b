// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/pic18_core.h"

#include <algorithm>

namespace vexor::sim {

namespace {

// Access-bank addresses of the special function registers the programmer uses.
constexpr std::uint8_t kTablat = 0xF5;
constexpr std::uint8_t kTblptrL = 0xF6;
constexpr std::uint8_t kTblptrH = 0xF7;
constexpr std::uint8_t kTblptrU = 0xF8;
constexpr std::uint8_t kWreg = 0xE8;
constexpr std::uint8_t kEecon1 = 0xA6;
constexpr std::uint8_t kEecon2 = 0xA7;
constexpr std::uint8_t kEedata = 0xA8;
constexpr std::uint8_t kEeadr = 0xA9;
constexpr std::uint8_t kEeadrh = 0xAA;

// EECON1 bits.
constexpr std::uint8_t kEepgd = 0x80;
constexpr std::uint8_t kCfgs = 0x40;
constexpr std::uint8_t kFree = 0x10;
constexpr std::uint8_t kWrerr = 0x08;
constexpr std::uint8_t kWren = 0x04;
constexpr std::uint8_t kWr = 0x02;
constexpr std::uint8_t kRd = 0x01;
constexpr std::uint8_t kEecon1Implemented = 0xDF;

constexpr std::uint32_t kTblptrMask = 0x3FFFFF;
constexpr std::uint8_t kMultiPanel = 0x40;

} // namespace

Pic18Core::Pic18Core(const Pic18Part& part, Pic18Memory& memory)
    : part_(part), erase_(pic18EraseFamily(part)), memory_(memory) {
    // A part whose last panel is a half one (12 KB) still has a write buffer for it.
    const std::uint32_t panels =
        std::max<std::uint32_t>(1, (part.programBytes + kPic18PanelBytes - 1) / kPic18PanelBytes);
    buffers_.resize(panels);
    for (WriteBuffer& b : buffers_) b.bytes.assign(part.writeBufferBytes, 0xFF);
    reset(0);
}

void Pic18Core::reset(std::uint8_t unknownBits) {
    w_ = 0;
    tblptr_ = 0;
    tablat_ = 0;
    eecon1_ = static_cast<std::uint8_t>(unknownBits & (kEepgd | kCfgs | kWrerr));
    eeadr_ = 0;
    eeadrh_ = 0;
    eraseControl_[0] = eraseControl_[1] = 0;
    eedata_ = 0;
    unlockStep_ = 0;
    multiPanel_ = false;
    clearBuffers();
    configLatch_[0] = configLatch_[1] = 0xFF;
    programArmed_ = false;
    bulkArmed_ = nullptr;
    rowArmed_ = RowStart::None;
    erasePending_ = false;
    eepromWriting_ = false;
}

void Pic18Core::clearBuffers() {
    for (WriteBuffer& b : buffers_) {
        std::fill(b.bytes.begin(), b.bytes.end(), std::uint8_t{0xFF});
        b.loaded = false;
    }
}

void Pic18Core::landFinishedWork(std::uint64_t nowNs) {
    if (eepromWriting_ && nowNs >= eepromEndNs_) {
        memory_.writeEeprom(eepromAddress_, eepromData_);
        eepromWriting_ = false;
        eecon1_ = static_cast<std::uint8_t>(eecon1_ & ~kWr);
    }
    if (erasePending_ && nowNs >= eraseEndNs_) {
        if (pendingBulk_ != nullptr) {
            memory_.bulkErase(pendingBulk_->region, pendingBulk_->index);
        } else {
            memory_.eraseRow(pendingRow_, pendingEveryPanel_);
            eecon1_ = static_cast<std::uint8_t>(eecon1_ & ~(kWr | kFree)); // FREE clears when the erase is done
        }
        erasePending_ = false;
    }
}

void Pic18Core::abort() {
    if (eepromWriting_) eecon1_ = static_cast<std::uint8_t>((eecon1_ & ~kWr) | kWrerr);
    eepromWriting_ = false;
    erasePending_ = false;
    programArmed_ = false;
    bulkArmed_ = nullptr;
    rowArmed_ = RowStart::None;
}

void Pic18Core::startErase(const Pic18BulkEraseOption* option, std::uint64_t startNs) {
    erasePending_ = true;
    eraseEndNs_ = startNs + Pic18Timing::bulkEraseNs;
    pendingBulk_ = option;
    pendingRow_ = rowAddress_;
    pendingEveryPanel_ = multiPanel_;
}

namespace {
constexpr double VddMax = 5.5; // D111: the top of every programming range
} // namespace

bool Pic18Core::commandClocked(std::uint64_t riseNs, std::uint64_t fallNs, double vdd) {
    const bool held = fallNs >= riseNs && fallNs - riseNs >= Pic18Timing::programHoldNs;
    // D111: programming cycles and every row erase (self-timed, clock-timed or in every panel)
    // need writeVddMin to 5.5 V, the bulk erase options bulkEraseVddMin to 5.5 V. A cycle started
    // outside its range changes nothing and is counted.
    const bool writeSupply = vdd >= part_.writeVddMin && vdd <= VddMax;
    bool cycle = false;
    if (programArmed_) {
        programArmed_ = false;
        cycle = held;
        if (held && writeSupply) {
            program();
        } else if (held) {
            ++outsideSupply_; // the cycle runs but programs (or, FREE set, erases) nothing
            clearBuffers();
        }
    }
    if (rowArmed_ == RowStart::ClockTimed) {
        // A fourth clock released before P9 ends the erase before it has acted.
        eecon1_ = static_cast<std::uint8_t>(eecon1_ & ~kWr);
        if (held && writeSupply) {
            memory_.eraseRow(rowAddress_, multiPanel_);
            eecon1_ = static_cast<std::uint8_t>(eecon1_ & ~kFree);
        } else if (held) {
            ++outsideSupply_;
        }
        cycle = cycle || held;
    } else if (rowArmed_ == RowStart::SelfTimed) {
        if (writeSupply) {
            startErase(nullptr, fallNs);
        } else {
            ++outsideSupply_; // the erase does not start: WR clears at once, the row is kept
            eecon1_ = static_cast<std::uint8_t>(eecon1_ & ~kWr);
        }
    }
    rowArmed_ = RowStart::None;
    if (bulkArmed_ != nullptr) {
        if (vdd >= part_.bulkEraseVddMin && vdd <= VddMax)
            startErase(bulkArmed_, fallNs);
        else
            ++outsideSupply_;
        bulkArmed_ = nullptr;
    }
    return cycle;
}

void Pic18Core::program() {
    const std::uint8_t space = static_cast<std::uint8_t>(eecon1_ & (kEepgd | kCfgs));
    const bool config = tblptr_ >= kPic18ConfigAddress && tblptr_ < kPic18ConfigAddress + kPic18ConfigBytes;
    if (config) {
        const bool enabled = !part_.writesNeedWren || (eecon1_ & kWren) != 0;
        if (space == (kEepgd | kCfgs) && enabled) memory_.programConfig(tblptr_, configLatch_[tblptr_ & 1]);
        configLatch_[0] = configLatch_[1] = 0xFF;
        return;
    }
    if (space != kEepgd) return; // program memory and ID locations need EEPGD = 1, CFGS = 0
    if ((eecon1_ & kFree) != 0 && erase_.rowErase != Pic18RowErase::None) {
        // With FREE set the cycle erases the row TBLPTR points into (in multi-panel mode, that
        // row of every panel) instead of programming it; the dummy bytes loaded are dropped.
        // FREE stays set, so that the next row is erased by 1111 and a NOP alone. The cycle
        // needs WREN where a programming cycle does.
        if (!part_.writesNeedWren || (eecon1_ & kWren) != 0) memory_.eraseRow(tblptr_, multiPanel_);
        clearBuffers();
        return;
    }
    if (part_.writesNeedWren && (eecon1_ & kWren) == 0) {
        clearBuffers();
        return;
    }
    const std::uint32_t blockMask = ~(part_.writeBufferBytes - 1);
    if (multiPanel_) {
        for (WriteBuffer& b : buffers_)
            if (b.loaded) memory_.programBlock(b.block, b.bytes);
    } else {
        memory_.programBlock(tblptr_ & blockMask, buffers_[0].bytes);
    }
    clearBuffers();
}

void Pic18Core::store(std::uint32_t address, std::uint8_t value) {
    const bool code = address < part_.programBytes;
    const bool id = address >= kPic18IdAddress && address < kPic18IdAddress + kPic18IdBytes;
    if (code || id) {
        const std::size_t panel = multiPanel_ && code ? (address / kPic18PanelBytes) % buffers_.size() : 0;
        WriteBuffer& b = buffers_[panel];
        b.bytes[address % part_.writeBufferBytes] = value; // wraps inside the buffer
        b.block = address & ~(part_.writeBufferBytes - 1);
        b.loaded = true;
    } else if (address >= kPic18ConfigAddress && address < kPic18ConfigAddress + kPic18ConfigBytes) {
        configLatch_[address & 1] = value;
    } else if (part_.panelRegister && address == kPic18PanelControl) {
        // The panel register lies in configuration space: a write reaches it only with
        // EECON1 set for that space (EEPGD and CFGS).
        if ((eecon1_ & (kEepgd | kCfgs)) == (kEepgd | kCfgs)) multiPanel_ = (value & kMultiPanel) != 0;
    }
}

void Pic18Core::writeEraseControl(unsigned registerIndex, std::uint8_t value) {
    if (registerIndex == 1) {
        if (erase_.twoRegisters) eraseControl_[1] = value;
        return;
    }
    eraseControl_[0] = value;
    const auto key =
        static_cast<std::uint16_t>(erase_.twoRegisters ? (std::uint32_t{eraseControl_[1]} << 8 | value) : value);
    bulkArmed_ = findPic18EraseOption(erase_, key); // a key the document does not list does nothing
}

void Pic18Core::tableWrite(Pic18TableMode mode, std::uint16_t payload) {
    const std::uint32_t even = tblptr_ & ~1u;
    if (even == kPic18EraseControl) {
        // Like a configuration byte, an erase control register takes only the payload's half
        // that matches the pointer: the low byte at 0x3C0004, the high byte at 0x3C0005.
        writeEraseControl(tblptr_ & 1u, static_cast<std::uint8_t>(payload >> ((tblptr_ & 1u) * 8)));
    } else {
        store(even, static_cast<std::uint8_t>(payload & 0xFF));
        store(even | 1u, static_cast<std::uint8_t>(payload >> 8));
    }
    tablat_ = static_cast<std::uint8_t>(payload >> ((tblptr_ & 1) * 8));
    if (mode == Pic18TableMode::PostIncrement) tblptr_ = (tblptr_ + 2) & kTblptrMask;
    if (mode == Pic18TableMode::PostDecrement) tblptr_ = (tblptr_ - 2) & kTblptrMask;
}

void Pic18Core::tableWriteAndProgram(std::uint16_t payload) {
    tableWrite(Pic18TableMode::Plain, payload);
    programArmed_ = true;
}

std::uint8_t Pic18Core::tableRead(Pic18TableMode mode, double vdd) {
    if (mode == Pic18TableMode::PreIncrement) tblptr_ = (tblptr_ + 1) & kTblptrMask;
    tablat_ = memory_.tableRead(tblptr_, vdd);
    if (mode == Pic18TableMode::PostIncrement) tblptr_ = (tblptr_ + 1) & kTblptrMask;
    if (mode == Pic18TableMode::PostDecrement) tblptr_ = (tblptr_ - 1) & kTblptrMask;
    return tablat_;
}

std::uint8_t Pic18Core::readRegister(std::uint8_t address) const {
    switch (address) {
    case kTablat:
        return tablat_;
    case kTblptrL:
        return static_cast<std::uint8_t>(tblptr_);
    case kTblptrH:
        return static_cast<std::uint8_t>(tblptr_ >> 8);
    case kTblptrU:
        return static_cast<std::uint8_t>(tblptr_ >> 16);
    case kWreg:
        return w_;
    case kEecon1:
        return eecon1_;
    case kEedata:
        return eedata_;
    case kEeadr:
        return eeadr_;
    case kEeadrh:
        return part_.eepromBytes > 256 ? eeadrh_ : 0;
    default:
        return 0; // EECON2 and registers the model does not hold read 0
    }
}

void Pic18Core::writeRegister(std::uint8_t address, std::uint8_t value, std::uint64_t nowNs) {
    switch (address) {
    case kTablat:
        tablat_ = value;
        break;
    case kTblptrL:
        tblptr_ = (tblptr_ & 0x3FFF00) | value;
        break;
    case kTblptrH:
        tblptr_ = (tblptr_ & 0x3F00FF) | (std::uint32_t{value} << 8);
        break;
    case kTblptrU:
        tblptr_ = (tblptr_ & 0x00FFFF) | (std::uint32_t{value & 0x3Fu} << 16);
        break;
    case kWreg:
        w_ = value;
        break;
    case kEecon1:
        writeEecon1(value, nowNs);
        break;
    case kEecon2:
        if (value == 0x55)
            unlockStep_ = 1;
        else if (value == 0xAA && unlockStep_ == 1)
            unlockStep_ = 2;
        else
            unlockStep_ = 0;
        break;
    case kEedata:
        eedata_ = value;
        break;
    case kEeadr:
        eeadr_ = value;
        break;
    case kEeadrh:
        if (part_.eepromBytes > 256) eeadrh_ = static_cast<std::uint8_t>(value & 0x03);
        break;
    default:
        break;
    }
}

void Pic18Core::writeEecon1(std::uint8_t value, std::uint64_t nowNs) {
    // RD and WR are set by software and cleared by hardware only.
    const std::uint8_t sticky = static_cast<std::uint8_t>(eecon1_ & kWr);
    eecon1_ = static_cast<std::uint8_t>(((value & kEecon1Implemented) & ~(kRd | kWr)) | sticky);
    const bool dataSpace = (eecon1_ & (kEepgd | kCfgs)) == 0;
    if ((value & kRd) != 0 && dataSpace && !eepromWriting_) eedata_ = memory_.readEeprom(eepromAddress());
    if ((value & kWr) != 0 && (sticky & kWr) == 0) {
        const bool unlocked = unlockStep_ == 2;
        unlockStep_ = 0;
        // Writes of program memory through WR are not what a programmer uses and are not
        // modelled; the data EEPROM write and the row erase (FREE set) are.
        const bool enabled = (eecon1_ & kWren) != 0;
        const bool rowErase = enabled && (eecon1_ & kFree) != 0 && (eecon1_ & (kEepgd | kCfgs)) == kEepgd;
        if (unlocked && enabled && dataSpace) {
            eecon1_ = static_cast<std::uint8_t>(eecon1_ | kWr);
            eepromWriting_ = true;
            eepromEndNs_ = nowNs + Pic18Timing::eepromWriteNs;
            eepromAddress_ = eepromAddress();
            eepromData_ = eedata_;
        } else if (rowErase && (erase_.rowErase == Pic18RowErase::ClockTimed ||
                                (erase_.rowErase == Pic18RowErase::SelfTimed && unlocked))) {
            eecon1_ = static_cast<std::uint8_t>(eecon1_ | kWr);
            rowArmed_ = erase_.rowErase == Pic18RowErase::ClockTimed ? RowStart::ClockTimed : RowStart::SelfTimed;
            rowAddress_ = tblptr_;
        }
    }
}

void Pic18Core::execute(std::uint16_t instruction, std::uint64_t nowNs) {
    const auto high = static_cast<std::uint8_t>(instruction >> 8);
    const auto f = static_cast<std::uint8_t>(instruction & 0xFF);
    const bool banked = (high & 0x01) != 0; // a = 1: a GPR bank the model does not hold
    if (high == 0x0E) {                     // MOVLW k
        w_ = f;
    } else if ((high & 0xFE) == 0x6E) { // MOVWF f
        if (!banked) writeRegister(f, w_, nowNs);
    } else if ((high & 0xFE) == 0x6A) { // CLRF f
        if (!banked) writeRegister(f, 0x00, nowNs);
    } else if ((high & 0xFE) == 0x68) { // SETF f
        if (!banked) writeRegister(f, 0xFF, nowNs);
    } else if ((high & 0xFC) == 0x50) { // MOVF f, d
        const std::uint8_t value = banked ? 0 : readRegister(f);
        if ((high & 0x02) == 0) w_ = value;
    } else if ((high & 0xFC) == 0x28 || (high & 0xFC) == 0x04) { // INCF / DECF f, d
        if (banked) return;
        const int step = (high & 0xFC) == 0x28 ? 1 : -1;
        const auto value = static_cast<std::uint8_t>(readRegister(f) + step);
        if ((high & 0x02) == 0)
            w_ = value;
        else
            writeRegister(f, value, nowNs);
    } else if ((high & 0xE0) == 0x80) { // BSF (100 0) / BCF (100 1) f, b
        if (banked) return;
        const auto bit = static_cast<std::uint8_t>(1u << ((high >> 1) & 0x07));
        const bool set = (high & 0x10) == 0;
        const std::uint8_t old = readRegister(f);
        if (f == kEecon1 && !set) {
            writeEecon1(static_cast<std::uint8_t>(old & ~bit), nowNs);
        } else if (f == kEecon1) {
            // Only the bit named is set: a BSF of WREN does not start a write again.
            writeEecon1(static_cast<std::uint8_t>((old & ~(kWr | kRd)) | bit), nowNs);
        } else {
            writeRegister(f, static_cast<std::uint8_t>(set ? (old | bit) : (old & ~bit)), nowNs);
        }
    }
    // NOP (0x0000, 0xFxxx), GOTO and every other instruction change nothing the programmer sees.
}

} // namespace vexor::sim
