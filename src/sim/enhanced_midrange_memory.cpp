// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/enhanced_midrange_memory.h"

#include <algorithm>

#include "sim/split_mix.h"

namespace vexor::sim {

namespace {

constexpr std::uint32_t ConfigBlockMask = 0x1FF; // configuration memory repeats every 200h words
constexpr std::uint16_t DataBlank = 0xFF;

// The result depends only on seed, salt and address, so a chip with the same seed shows the same
// contents. Each use has its own salt: 3 program words, 4 data bytes, 6 calibration, 7 and 8 plus
// the cycle count for spoiled cycles.
std::uint64_t hashAt(std::uint64_t seed, std::uint64_t salt, std::uint64_t address) {
    return SplitMix(seed ^ SplitMix(salt * 0x100000001B3ull + address));
}

// ANDs v with its two's complement: 0110b gives 0010b, and 0 gives 0.
std::uint16_t lowestBit(std::uint16_t v) {
    return static_cast<std::uint16_t>(v & (~v + 1u));
}

} // namespace

// Keeps a reference to the part row, so the row must outlive this object.
EnhancedMidrangeMemory::EnhancedMidrangeMemory(const EnhancedMidrangePart& part, std::uint64_t seed,
                                               const FaultSpec& faults)
    : part_(part), seed_(seed), program_(part.programWords, Blank), data_(part.dataBytes, DataBlank) {
    stuck_ = faults.all(FaultKind::StuckBit);
    weak_ = faults.all(FaultKind::WeakCell);
    for (const Fault& f : faults.all(FaultKind::HardWord)) hard_.push_back(f.address);

    ids_.fill(Blank);
    config_.fill(Blank);
    // The low five bits hold a revision from 1 to 3 picked by the seed: seed 5 gives 1 + 5 % 3 =
    // 3.
    deviceId_ = static_cast<std::uint16_t>(part_.deviceId | ((1 + seed % 3) & 0x1F));
    // Factory trim: any value but the erased one.
    for (unsigned i = 0; i < calibration_.size(); ++i)
        calibration_[i] = static_cast<std::uint16_t>(hashAt(seed, 6, i) % Blank);
    // importBytes starts from this copy, so a chip file without calibration words still leaves the
    // factory values in place.
    factoryCalibration_ = calibration_;

    // Protection is active when its bit is 0, so the bits are cleared after config_ was filled
    // with ones. A part without data protection has cpdBit 0 and nothing more is cleared.
    if (faults.has(FaultKind::CodeProtected)) {
        for (std::uint32_t a = 0; a < program_.size(); ++a)
            program_[a] = static_cast<std::uint16_t>(hashAt(seed, 3, a) & Blank);
        for (std::uint32_t a = 0; a < data_.size(); ++a) data_[a] = static_cast<std::uint8_t>(hashAt(seed, 4, a));
        config_[0] = static_cast<std::uint16_t>(config_[0] & ~(part_.cpBit | part_.cpdBit));
    }
    if (faults.has(FaultKind::LvpOff)) config_[1] = static_cast<std::uint16_t>(config_[1] & ~part_.lvpBit);
}

// --- addresses -------------------------------------------------------------------------

std::uint32_t EnhancedMidrangeMemory::logical(std::uint32_t counter) const {
    // Program memory repeats up to configBase: with 2048 words, counter 0805h reaches word 5.
    if (counter < part_.configBase) return counter % part_.programWords;
    // Counter 8207h becomes 8007h, configuration word 1. This relies on configBase being a
    // multiple of 200h.
    return part_.configBase + (counter & ConfigBlockMask);
}

// Gives only the cells a programming cycle may change. Device ID, calibration and reserved words
// yield null, which makes program() leave them alone.
std::uint16_t* EnhancedMidrangeMemory::cellPtr(std::uint32_t address) {
    if (address < program_.size()) return &program_[address];
    if (address < part_.configBase) return nullptr;
    const std::uint32_t offset = address - part_.configBase;
    if (offset < ids_.size()) return &ids_[offset];
    if (offset == Config1Offset || offset == Config2Offset) return &config_[offset - Config1Offset];
    return nullptr;
}

std::uint16_t EnhancedMidrangeMemory::implementedMask(std::uint32_t address) const {
    if (address == part_.configBase + Config1Offset) return part_.config1Mask;
    if (address == part_.configBase + Config2Offset) return part_.config2Mask;
    return Blank;
}

bool EnhancedMidrangeMemory::hard(std::uint32_t address) const {
    return std::find(hard_.begin(), hard_.end(), address) != hard_.end();
}

// Code protection blocks only program memory; user IDs and configuration words stay writable.
bool EnhancedMidrangeMemory::writable(std::uint32_t counter) const {
    const std::uint32_t a = logical(counter);
    if (a < part_.configBase) return !programProtected();
    const std::uint32_t offset = a - part_.configBase;
    return offset < ids_.size() || offset == Config1Offset || offset == Config2Offset;
}

bool EnhancedMidrangeMemory::isConfigWord(std::uint32_t counter) const {
    const std::uint32_t a = logical(counter);
    return a == part_.configBase + Config1Offset || a == part_.configBase + Config2Offset;
}

// Takes a logical address, so nothing is mirrored here: an address between the end of program
// memory and configBase gives Blank.
std::uint16_t EnhancedMidrangeMemory::cell(std::uint32_t address) const {
    if (address < program_.size()) return program_[address];
    if (address < part_.configBase) return Blank;
    const std::uint32_t offset = address - part_.configBase;
    if (offset < ids_.size()) return ids_[offset];
    if (offset == DeviceIdOffset) return deviceId_;
    if (offset == Config1Offset || offset == Config2Offset) return config_[offset - Config1Offset];
    if (offset == CalibrationOffset || offset == CalibrationOffset + 1) return calibration_[offset - CalibrationOffset];
    return Blank;
}

// --- reading -----------------------------------------------------------------------------

std::uint16_t EnhancedMidrangeMemory::read(std::uint32_t counter, double vdd) const {
    if (destroyed_) return 0;
    const std::uint32_t a = logical(counter);
    std::uint16_t value = 0; // reserved words
    if (a < part_.configBase) {
        // Returns before the faults are applied, so a stuck or weak bit cannot show through
        // protection.
        if (programProtected()) return 0;
        value = program_[a];
    } else {
        const std::uint32_t offset = a - part_.configBase;
        // Offsets 0-3 and 6-10 hold words. The others must not go through cell(), which would give
        // 3FFFh instead of 0.
        if (offset < ids_.size() || (offset >= DeviceIdOffset && offset <= CalibrationOffset + 1)) value = cell(a);
    }
    // Compared with the logical address, so a fault shows at every mirror of its word. The stored
    // cell is not changed.
    for (const Fault& f : stuck_) {
        if (f.address != a) continue;
        const auto bit = static_cast<std::uint16_t>(1u << f.bit);
        value = f.level ? static_cast<std::uint16_t>(value | bit) : static_cast<std::uint16_t>(value & ~bit);
    }
    // Flips bit 0 while the supply is strictly past the limit: with below set and volts 3.0, a
    // read at 2.8 V is wrong and one at 3.0 V is right.
    for (const Fault& f : weak_)
        if (f.address == a && (f.below ? vdd < f.volts : vdd > f.volts)) value ^= 1u;
    return static_cast<std::uint16_t>(value & Blank);
}

std::uint8_t EnhancedMidrangeMemory::readData(std::uint32_t counter) const {
    if (destroyed_ || data_.empty() || dataProtected()) return 0;
    // The mask wraps the counter and needs a power-of-two size: with 256 bytes, counter 105h reads
    // byte 5. The empty check above keeps size - 1 from wrapping round.
    return data_[counter & (data_.size() - 1u)];
}

// --- cycles ------------------------------------------------------------------------------

std::uint16_t EnhancedMidrangeMemory::partlyProgrammed(std::uint16_t old, std::uint16_t target, std::uint32_t address) {
    const auto toClear = static_cast<std::uint16_t>(old & ~target);
    // Callers raise cycles_ first, so repeating a spoiled write picks a new set of bits.
    auto taken = static_cast<std::uint16_t>(toClear & hashAt(seed_, 7 + cycles_, address));
    // If the hash took every bit, one is given back. From 3FFFh to 3FF0h, toClear is 000Fh; if all
    // four are taken, bit 0 is dropped and the word ends as 3FF1h. With nothing to clear, the word
    // stays as it was.
    if (taken == toClear) taken = static_cast<std::uint16_t>(taken & ~lowestBit(taken));
    return static_cast<std::uint16_t>(old & ~taken);
}

std::uint16_t EnhancedMidrangeMemory::partlyErased(std::uint16_t old, std::uint16_t blank, std::uint32_t address) {
    // The mirror image of partlyProgrammed: picks among the 0 bits that should become 1 and holds
    // back at least one.
    const auto toSet = static_cast<std::uint16_t>(blank & ~old);
    auto set = static_cast<std::uint16_t>(toSet & hashAt(seed_, 8 + cycles_, address));
    if (set == toSet) set = static_cast<std::uint16_t>(set & ~lowestBit(set));
    return static_cast<std::uint16_t>(old | set);
}

void EnhancedMidrangeMemory::erase(std::uint16_t& word, std::uint16_t blank, std::uint32_t address, bool good) {
    word = good ? blank : partlyErased(word, blank, address);
}

void EnhancedMidrangeMemory::program(std::uint32_t counter, std::uint16_t latch, bool good, bool keepLvp) {
    ++cycles_;
    const std::uint32_t a = logical(counter);
    std::uint16_t* p = cellPtr(a);
    // A hard word ignores programming, but erase() does not look at hard_, so it can still be
    // erased.
    if (p == nullptr || hard(a)) return;
    const std::uint16_t unimplemented = static_cast<std::uint16_t>(Blank & ~implementedMask(a));
    // Unimplemented bits count as 1 in the latch. With mask 3713h they are 08ECh, so latch 0 on a
    // blank word gives 08ECh, or 28ECh once keepLvp puts bit 13 back.
    auto target = static_cast<std::uint16_t>(*p & (latch | unimplemented) & Blank);
    if (keepLvp && a == part_.configBase + Config2Offset) target = static_cast<std::uint16_t>(target | part_.lvpBit);
    *p = good ? target : partlyProgrammed(*p, target, a);
}

void EnhancedMidrangeMemory::writeData(std::uint32_t counter, std::uint8_t value, bool erase, bool good) {
    if (data_.empty()) return;
    ++cycles_;
    const auto index = static_cast<std::uint32_t>(counter & (data_.size() - 1u));
    std::uint8_t& d = data_[index];
    // Passed to the hash as the address, so data bytes get patterns apart from those of program
    // and configuration words.
    const std::uint32_t salt = DataFileWord + index;
    if (good) {
        // Without an erase, bits can only fall: F0h written with 3Ch leaves 30h.
        d = erase ? value : static_cast<std::uint8_t>(d & value);
        return;
    }
    // A spoiled write with erase goes through both steps, so the byte may keep old 0 bits as well
    // as miss new ones.
    const std::uint16_t start = erase ? partlyErased(d, DataBlank, salt) : d;
    d = static_cast<std::uint8_t>(partlyProgrammed(start, static_cast<std::uint16_t>(start & value), salt));
}

void EnhancedMidrangeMemory::bulkErase(bool ids, bool data, bool good) {
    ++cycles_;
    for (std::uint32_t a = 0; a < program_.size(); ++a) erase(program_[a], Blank, a, good);
    // Blank configuration words have the protection bits at 1, so a good bulk erase also ends code
    // protection. Calibration words are left out on purpose of the loop.
    for (unsigned i = 0; i < config_.size(); ++i) erase(config_[i], Blank, part_.configBase + Config1Offset + i, good);
    if (ids) eraseIds(good);
    if (data) eraseData(good);
}

void EnhancedMidrangeMemory::eraseData(bool good) {
    ++cycles_;
    for (std::uint32_t i = 0; i < data_.size(); ++i) {
        // erase() works on 16-bit words, so the byte goes through a copy. With DataBlank as the
        // target no bit above 7 is set.
        std::uint16_t d = data_[i];
        erase(d, DataBlank, DataFileWord + i, good);
        data_[i] = static_cast<std::uint8_t>(d);
    }
}

void EnhancedMidrangeMemory::eraseRow(std::uint32_t counter, bool good) {
    ++cycles_;
    // Rounds down to the row's start, which needs a power-of-two row size: with 32 words, 47h
    // gives 40h. For a counter in configuration memory the loop below ends at once.
    const std::uint32_t first = logical(counter) & ~static_cast<std::uint32_t>(part_.rowWords - 1u);
    for (std::uint32_t a = first; a < first + part_.rowWords && a < program_.size(); ++a)
        erase(program_[a], Blank, a, good);
}

void EnhancedMidrangeMemory::eraseIds(bool good) {
    ++cycles_;
    for (unsigned i = 0; i < ids_.size(); ++i) erase(ids_[i], Blank, part_.configBase + i, good);
}

// --- chip files --------------------------------------------------------------------------

ByteMap EnhancedMidrangeMemory::exportBytes() const {
    ByteMap out;
    const bool zeros = destroyed_;
    // Low byte first: word 8007h goes to bytes 1000Eh and 1000Fh.
    auto put = [&](std::uint32_t wordAddress, std::uint16_t w) {
        out[2 * wordAddress] = static_cast<std::uint8_t>(w & 0xFF);
        out[2 * wordAddress + 1] = static_cast<std::uint8_t>(w >> 8);
    };
    for (std::uint32_t a = 0; a < program_.size(); ++a)
        if (zeros || program_[a] != Blank) put(a, zeros ? 0 : program_[a]);
    for (unsigned i = 0; i < ids_.size(); ++i)
        if (zeros || ids_[i] != Blank) put(part_.configBase + i, zeros ? 0 : ids_[i]);
    if (zeros) put(part_.configBase + DeviceIdOffset, 0);
    for (unsigned i = 0; i < config_.size(); ++i)
        if (zeros || config_[i] != Blank) put(part_.configBase + Config1Offset + i, zeros ? 0 : config_[i]);
    // Written even when unchanged, unlike the other words, which are left out while blank.
    for (unsigned i = 0; i < calibration_.size(); ++i)
        put(part_.configBase + CalibrationOffset + i, zeros ? 0 : calibration_[i]);
    for (std::uint32_t i = 0; i < data_.size(); ++i)
        if (zeros || data_[i] != DataBlank) put(DataFileWord + i, zeros ? 0 : data_[i]);
    return out;
}

void EnhancedMidrangeMemory::importBytes(const ByteMap& bytes) {
    // Everything is reset first, so whatever the file leaves out ends up blank and an earlier
    // damage mark is gone.
    std::fill(program_.begin(), program_.end(), Blank);
    ids_.fill(Blank);
    config_.fill(Blank);
    calibration_ = factoryCalibration_;
    std::fill(data_.begin(), data_.end(), static_cast<std::uint8_t>(DataBlank));
    destroyed_ = false;
    for (const auto& [address, low] : bytes) {
        if (address % 2 != 0) continue;
        const auto hi = bytes.find(address + 1);
        // A missing high byte counts as FFh: a lone 34h gives 3F34h. An odd byte without its even
        // partner is skipped.
        const auto w = static_cast<std::uint16_t>((low | ((hi != bytes.end() ? hi->second : 0xFF) << 8)) & Blank);
        const std::uint32_t a = address / 2;
        // Must come before the configBase test, since F000h lies above configBase and would be
        // dropped as an unknown offset.
        if (!data_.empty() && a >= DataFileWord && a < DataFileWord + data_.size()) {
            data_[a - DataFileWord] = low;
            continue;
        }
        if (a < part_.configBase) {
            // Words beyond program memory are dropped, not mirrored as logical() would do.
            if (a < program_.size()) program_[a] = w;
            continue;
        }
        const std::uint32_t offset = a - part_.configBase;
        if (offset < ids_.size()) {
            ids_[offset] = w;
        } else if (offset == DeviceIdOffset) {
            if (w == 0) destroyed_ = true; // the mark of a damaged part; any other ID is the chip's own
        } else if (offset == Config1Offset || offset == Config2Offset) {
            // Unimplemented bits are stored as 1 whatever the file says: 3713h under mask 3713h
            // becomes 3FFFh.
            config_[offset - Config1Offset] = static_cast<std::uint16_t>(w | (Blank & ~implementedMask(a)));
        } else if (offset == CalibrationOffset || offset == CalibrationOffset + 1) {
            calibration_[offset - CalibrationOffset] = w;
        }
    }
}

} // namespace vexor::sim
