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
constexpr std::uint32_t kPanelBytes = 0x2000;
constexpr std::uint8_t kChipErase = 0x80;
constexpr std::uint8_t kEraseKeyHigh = 0x3F; // keyed bulk erase: 3Fh at 0x3C0005,
constexpr std::uint8_t kEraseKeyLow = 0x8F;  // then 8Fh at 0x3C0004
constexpr std::uint8_t kMultiPanel = 0x40;

} // namespace

Pic18Core::Pic18Core(const Pic18Part& part, Pic18Memory& memory) : part_(part), memory_(memory) {
    const std::uint32_t panels = std::max<std::uint32_t>(1, (part.programBytes + kPanelBytes - 1) / kPanelBytes);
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
    eraseKeyHigh_ = 0;
    eraseCode_ = 0;
    eedata_ = 0;
    unlockStep_ = 0;
    multiPanel_ = false;
    clearBuffers();
    configLatch_[0] = configLatch_[1] = 0xFF;
    programArmed_ = false;
    eraseArmed_ = false;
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
        if (eraseCode_ == kChipErase) {
            memory_.chipErase();
        } else if (eraseCode_ != 0) {
            memory_.eraseRegion(eraseCode_);
        } else {
            memory_.eraseRow(eraseRow_);
            eecon1_ = static_cast<std::uint8_t>(eecon1_ & ~kWr);
        }
        erasePending_ = false;
    }
}

void Pic18Core::abort() {
    if (eepromWriting_) eecon1_ = static_cast<std::uint8_t>((eecon1_ & ~kWr) | kWrerr);
    eepromWriting_ = false;
    erasePending_ = false;
    programArmed_ = false;
    eraseArmed_ = false;
}

namespace {
constexpr double VddMax = 5.5; // D111: the top of every programming range
} // namespace

bool Pic18Core::commandClocked(std::uint64_t riseNs, std::uint64_t fallNs, double vdd) {
    vdd_ = vdd;
    bool programmed = false;
    if (programArmed_) {
        programArmed_ = false;
        programmed = fallNs >= riseNs && fallNs - riseNs >= Pic18Timing::programHoldNs;
        // Outside D111's range for writes the cycle runs but programs nothing.
        if (programmed && (vdd < part_.writeVddMin || vdd > VddMax)) {
            ++outsideSupply_;
            clearBuffers();
        } else if (programmed) {
            program();
        }
    }
    if (eraseArmed_) {
        eraseArmed_ = false;
        if (vdd >= part_.bulkEraseVddMin && vdd <= VddMax) {
            erasePending_ = true;
            eraseEndNs_ = fallNs + Pic18Timing::bulkEraseNs;
        } else {
            ++outsideSupply_; // below the bulk erase range nothing is erased
        }
    }
    return programmed;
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
        const std::size_t panel = multiPanel_ && code ? (address / kPanelBytes) % buffers_.size() : 0;
        WriteBuffer& b = buffers_[panel];
        b.bytes[address % part_.writeBufferBytes] = value; // wraps inside the buffer
        b.block = address & ~(part_.writeBufferBytes - 1);
        b.loaded = true;
    } else if (address >= kPic18ConfigAddress && address < kPic18ConfigAddress + kPic18ConfigBytes) {
        configLatch_[address & 1] = value;
    } else if (address == kPic18EraseControl && part_.regionErase) {
        eraseArmed_ = Pic18Memory::isRegionCode(part_, value);
        eraseCode_ = value;
    } else if (address == kPic18EraseControl) {
        eraseArmed_ =
            part_.keyedBulkErase ? eraseKeyHigh_ == kEraseKeyHigh && value == kEraseKeyLow : value == kChipErase;
        eraseCode_ = kChipErase;
    } else if (address == kPic18EraseControl + 1) {
        if (part_.keyedBulkErase) eraseKeyHigh_ = value;
    } else if (part_.panelRegister && address == kPic18PanelControl) {
        // The panel register lies in configuration space: a write reaches it only with
        // EECON1 set for that space (EEPGD and CFGS).
        if ((eecon1_ & (kEepgd | kCfgs)) == (kEepgd | kCfgs)) multiPanel_ = (value & kMultiPanel) != 0;
    }
}

void Pic18Core::tableWrite(Pic18TableMode mode, std::uint16_t payload) {
    const std::uint32_t even = tblptr_ & ~1u;
    store(even, static_cast<std::uint8_t>(payload & 0xFF));
    store(even | 1u, static_cast<std::uint8_t>(payload >> 8));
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
        // Self-timed writes of program memory through WR are not what a programmer uses and
        // are not modelled; the data EEPROM write is, and the row erase of the parts whose
        // documents erase program memory that way.
        const bool rowErase = part_.regionErase && (eecon1_ & (kEepgd | kCfgs | kFree)) == (kEepgd | kFree);
        if (unlocked && (eecon1_ & kWren) != 0 && rowErase && !erasePending_ &&
            (vdd_ < part_.writeVddMin || vdd_ > VddMax)) {
            ++outsideSupply_; // outside D111's range for row erases nothing is erased
        } else if (unlocked && (eecon1_ & kWren) != 0 && rowErase && !erasePending_) {
            // The row the table pointer is in is erased, self-timed (P11); the part takes no
            // commands meanwhile.
            eecon1_ = static_cast<std::uint8_t>(eecon1_ | kWr);
            erasePending_ = true;
            eraseEndNs_ = nowNs + Pic18Timing::bulkEraseNs;
            eraseCode_ = 0;
            eraseRow_ = tblptr_;
        } else if (unlocked && (eecon1_ & kWren) != 0 && dataSpace) {
            eecon1_ = static_cast<std::uint8_t>(eecon1_ | kWr);
            eepromWriting_ = true;
            eepromEndNs_ = nowNs + Pic18Timing::eepromWriteNs;
            eepromAddress_ = eepromAddress();
            eepromData_ = eedata_;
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
