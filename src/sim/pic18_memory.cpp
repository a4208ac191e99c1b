// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/pic18_memory.h"

#include <algorithm>

#include "sim/split_mix.h"

namespace vexor::sim {

namespace {

// Configuration byte indices (address - 0x300000).
constexpr unsigned kConfig5L = 8;  // CP3:CP0
constexpr unsigned kConfig5H = 9;  // CPD (7), CPB (6)
constexpr unsigned kConfig6L = 10; // WRT3:WRT0
constexpr unsigned kConfig6H = 11; // WRTD (7), WRTB (6), WRTC (5)

constexpr unsigned kConfig7L = 12;        // EBTR3:EBTR0
constexpr unsigned kConfig7H = 13;        // EBTRB (6)
constexpr std::uint8_t kBootBit = 0x40;   // CPB, WRTB, EBTRB
constexpr std::uint8_t kEepromBit = 0x80; // CPD, WRTD

// CONFIG5L..CONFIG7H hold the protection bits: programming only clears them, and only a
// bulk erase sets them again (the chip erase all, the other options those of what they erase).
// The other configuration bytes are written as given.
constexpr unsigned kFirstProtectionByte = kConfig5L;

} // namespace

Pic18Memory::Pic18Memory(const Pic18Part& part, const FaultSpec& faults)
    : part_(part), program_(part.programBytes), eeprom_(part.eepromBytes), stuck_(faults.all(FaultKind::StuckBit)),
      hard_(faults.all(FaultKind::HardWord)), weak_(faults.all(FaultKind::WeakCell)) {
    blank();
}

void Pic18Memory::blank() {
    std::fill(program_.begin(), program_.end(), std::uint8_t{0xFF});
    id_.fill(0xFF);
    config_ = part_.configErased;
    std::fill(eeprom_.begin(), eeprom_.end(), std::uint8_t{0xFF});
    applyStuckBits();
}

void Pic18Memory::fillProtected(std::uint64_t seed) {
    std::uint64_t state = seed ^ 0xC0DEC0DEull;
    auto next = [&state] { return static_cast<std::uint8_t>(NextSplitMix(state)); };
    for (std::uint8_t& b : program_) b = next();
    for (std::uint8_t& b : id_) b = next();
    for (std::uint8_t& b : eeprom_) b = next();
    config_[kConfig5L] = 0x00;
    config_[kConfig5H] = 0x00;
    applyStuckBits();
}

bool Pic18Memory::codeProtected(std::uint32_t address) const {
    if (address < part_.bootBytes) return (config_[kConfig5H] & 0x40) == 0;
    return (config_[kConfig5L] & (1u << (address / part_.blockBytes))) == 0;
}

bool Pic18Memory::writeProtected(std::uint32_t address) const {
    if (address < part_.bootBytes) return (config_[kConfig6H] & 0x40) == 0;
    return (config_[kConfig6L] & (1u << (address / part_.blockBytes))) == 0;
}

bool Pic18Memory::hardByte(std::uint32_t address) const {
    return std::any_of(hard_.begin(), hard_.end(), [address](const Fault& f) { return address / 2 == f.address; });
}

void Pic18Memory::applyStuckBits() {
    for (const Fault& f : stuck_) {
        const std::uint64_t byte = std::uint64_t{f.address} * 2 + f.bit / 8;
        if (byte >= program_.size()) continue;
        const auto mask = static_cast<std::uint8_t>(1u << (f.bit % 8));
        if (f.level)
            program_[byte] = static_cast<std::uint8_t>(program_[byte] | mask);
        else
            program_[byte] = static_cast<std::uint8_t>(program_[byte] & ~mask);
    }
}

std::uint8_t Pic18Memory::tableRead(std::uint32_t address, double vdd) const {
    if (address < program_.size()) {
        if (codeProtected(address)) return 0x00;
        std::uint8_t value = program_[address];
        for (const Fault& f : weak_) {
            const bool wrong = f.below ? vdd < f.volts : vdd > f.volts;
            if (wrong && address == std::uint64_t{f.address} * 2) value ^= 0x01;
        }
        return value;
    }
    if (address >= kPic18IdAddress && address < kPic18IdAddress + kPic18IdBytes) return id_[address - kPic18IdAddress];
    if (address >= kPic18ConfigAddress && address < kPic18ConfigAddress + kPic18ConfigBytes)
        return config_[address - kPic18ConfigAddress];
    if (address == kPic18DevIdAddress) return static_cast<std::uint8_t>(part_.devId1 | part_.revision);
    if (address == kPic18DevIdAddress + 1) return part_.devId2;
    return 0x00;
}

void Pic18Memory::programBlock(std::uint32_t blockAddress, std::span<const std::uint8_t> bytes) {
    if (blockAddress >= kPic18IdAddress && blockAddress < kPic18IdAddress + kPic18IdBytes) {
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            const std::uint32_t at = blockAddress - kPic18IdAddress + static_cast<std::uint32_t>(i);
            if (at < id_.size()) id_[at] = static_cast<std::uint8_t>(id_[at] & bytes[i]);
        }
        return;
    }
    if (blockAddress >= program_.size() || codeProtected(blockAddress) || writeProtected(blockAddress)) return;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const std::uint32_t at = blockAddress + static_cast<std::uint32_t>(i);
        if (at >= program_.size() || hardByte(at)) continue;
        program_[at] = static_cast<std::uint8_t>(program_[at] & bytes[i]);
    }
    applyStuckBits();
}

void Pic18Memory::programConfig(std::uint32_t address, std::uint8_t value) {
    if (address < kPic18ConfigAddress || address >= kPic18ConfigAddress + kPic18ConfigBytes) return;
    if ((config_[kConfig6H] & 0x20) == 0) return; // WRTC: configuration write-protected
    const unsigned index = address - kPic18ConfigAddress;
    const std::uint8_t mask = part_.configMask[index];
    if (index >= kFirstProtectionByte)
        config_[index] = static_cast<std::uint8_t>(config_[index] & value & mask);
    else
        config_[index] = static_cast<std::uint8_t>(value & mask);
}

std::uint8_t Pic18Memory::readEeprom(std::uint32_t address) const {
    if ((config_[kConfig5H] & 0x80) == 0) return 0x00; // CPD
    return eeprom_[address % eeprom_.size()];
}

void Pic18Memory::writeEeprom(std::uint32_t address, std::uint8_t value) {
    if ((config_[kConfig5H] & 0x80) == 0 || (config_[kConfig6H] & 0x80) == 0) return; // CPD, WRTD
    eeprom_[address % eeprom_.size()] = value;
}

void Pic18Memory::chipErase() {
    std::fill(program_.begin(), program_.end(), std::uint8_t{0xFF});
    id_.fill(0xFF);
    std::fill(eeprom_.begin(), eeprom_.end(), std::uint8_t{0xFF});
    // The erase clears code, ID and data memory and the protection bits; the other
    // configuration bytes keep their values and are reprogrammed to ones by the programmer.
    for (unsigned i = kFirstProtectionByte; i < kPic18ConfigBytes; ++i) config_[i] = part_.configErased[i];
    applyStuckBits();
}

void Pic18Memory::bulkErase(Pic18EraseRegion region, unsigned index) {
    switch (region) {
    case Pic18EraseRegion::Chip:
        chipErase();
        return;
    case Pic18EraseRegion::DataEeprom:
        std::fill(eeprom_.begin(), eeprom_.end(), std::uint8_t{0xFF});
        unprotect(kConfig5H, kEepromBit);
        unprotect(kConfig6H, kEepromBit);
        return;
    case Pic18EraseRegion::BootBlock:
        eraseCode(0, part_.bootBytes);
        break;
    case Pic18EraseRegion::CodeBlock:
        eraseCode(std::max(index * part_.blockBytes, part_.bootBytes), (index + 1) * part_.blockBytes);
        break;
    case Pic18EraseRegion::Panel:
        eraseCode(index * kPic18PanelBytes, (index + 1) * kPic18PanelBytes);
        break;
    case Pic18EraseRegion::Configuration:
        config_ = part_.configErased;
        return;
    }
    applyStuckBits();
}

void Pic18Memory::eraseCode(std::uint32_t from, std::uint32_t to) {
    for (std::uint32_t a = from; a < to && a < program_.size(); ++a) program_[a] = 0xFF;
    if (from < part_.bootBytes) {
        unprotect(kConfig5H, kBootBit);
        unprotect(kConfig6H, kBootBit);
        unprotect(kConfig7H, kBootBit);
    }
    const std::uint32_t first = std::max(from, part_.bootBytes);
    if (first >= to) return;
    for (std::uint32_t block = first / part_.blockBytes; block <= (to - 1) / part_.blockBytes && block < 8; ++block) {
        const auto bit = static_cast<std::uint8_t>(1u << block);
        unprotect(kConfig5L, bit);
        unprotect(kConfig6L, bit);
        unprotect(kConfig7L, bit);
    }
}

void Pic18Memory::unprotect(unsigned configByte, std::uint8_t bits) {
    config_[configByte] =
        static_cast<std::uint8_t>((config_[configByte] & ~bits) | (part_.configErased[configByte] & bits));
}

void Pic18Memory::eraseRow(std::uint32_t address, bool everyPanel) {
    if (address >= kPic18IdAddress && address < kPic18IdAddress + kPic18RowBytes) {
        id_.fill(0xFF); // the ID locations read normally under code protection and erase so too
        return;
    }
    if (address >= program_.size()) return;
    const std::uint32_t row = address & ~(kPic18RowBytes - 1);
    if (everyPanel) {
        for (std::uint32_t at = row % kPic18PanelBytes; at < program_.size(); at += kPic18PanelBytes)
            eraseUnprotectedRow(at);
    } else {
        eraseUnprotectedRow(row);
    }
    applyStuckBits();
}

void Pic18Memory::eraseUnprotectedRow(std::uint32_t row) {
    if (codeProtected(row) || writeProtected(row)) return;
    std::fill_n(program_.begin() + row, std::min<std::size_t>(kPic18RowBytes, program_.size() - row),
                std::uint8_t{0xFF});
}

ByteMap Pic18Memory::exportBytes() const {
    ByteMap out;
    auto hint = out.end();
    for (std::uint32_t a = 0; a < program_.size(); ++a) hint = out.emplace_hint(hint, a, program_[a]);
    for (std::uint32_t i = 0; i < kPic18IdBytes; ++i) out[kPic18IdAddress + i] = id_[i];
    for (std::uint32_t i = 0; i < kPic18ConfigBytes; ++i)
        if (part_.configMask[i] != 0) out[kPic18ConfigAddress + i] = config_[i];
    for (std::uint32_t a = 0; a < eeprom_.size(); ++a) out[kPic18EepromAddress + a] = eeprom_[a];
    return out;
}

void Pic18Memory::importBytes(const ByteMap& bytes) {
    blank();
    for (const auto& [address, value] : bytes) {
        if (address < program_.size())
            program_[address] = value;
        else if (address >= kPic18IdAddress && address < kPic18IdAddress + kPic18IdBytes)
            id_[address - kPic18IdAddress] = value;
        else if (address >= kPic18ConfigAddress && address < kPic18ConfigAddress + kPic18ConfigBytes)
            config_[address - kPic18ConfigAddress] =
                static_cast<std::uint8_t>(value & part_.configMask[address - kPic18ConfigAddress]);
        else if (address >= kPic18EepromAddress && address - kPic18EepromAddress < eeprom_.size())
            eeprom_[address - kPic18EepromAddress] = value;
    }
    applyStuckBits();
}

} // namespace vexor::sim
