// SPDX-License-Identifier: GPL-3.0-or-later
#include "image/program_checksum.h"

#include <algorithm>
#include <bit>

#include "catalogue/checksum_rules.h"
#include "catalogue/config_word.h"
#include "catalogue/pic18_family.h"

namespace vexor::image {

namespace {

// CP1:CP0 of the configuration word as two bits (3: off). A bit is 1 only when every copy of it
// is; a part with one protection option reads it for both.
unsigned ProtectionCode(std::int32_t config, const catalogue::FuseNameTable& names) {
    // A negative mask counts as 0, and set() is true for a mask of 0, so a part with neither name
    // gets code 3, protection off.
    const auto cp0 = static_cast<std::uint16_t>(std::max<std::int16_t>(catalogue::FuseMask(names, "CP0"), 0));
    const auto cp1 = static_cast<std::uint16_t>(std::max<std::int16_t>(catalogue::FuseMask(names, "CP1"), 0));
    const auto set = [config](std::uint16_t mask) { return (static_cast<std::uint32_t>(config) & mask) == mask; };
    const unsigned low = set(cp0) ? 1 : 0;
    // With CP0 at 10h and CP1 at 20h, a word of 3FDFh gives high 0 and low 1, code 1. Without a
    // CP1 mask high copies low, which leaves only codes 0 and 3.
    const unsigned high = cp1 != 0 ? (set(cp1) ? 1 : 0) : low;
    return high << 1 | low;
}

// Sums the words that stay readable under the current protection code, then adds the masked
// configuration and, when protected, what the rule puts in place of the hidden words. The sum is
// 32 bits wide; ProgramChecksum() cuts it to 16.
std::uint32_t MidRangeChecksum(const MemoryImage& image, const catalogue::DeviceRecord& record,
                               const catalogue::ChecksumRule& rule, const catalogue::FuseNameTable& names) {
    const std::uint32_t width = catalogue::IsTwelveBit(record.CoreType) ? 0xFFF : 0x3FFF;
    const auto word = [&](std::uint32_t a) { return static_cast<std::uint32_t>(image.ProgramWords[a]) & width; };
    // The smallest of the three limits wins, which also keeps word() inside ProgramWords.
    const std::uint32_t last = std::min<std::uint32_t>(
        {rule.summedLast, record.LastProgramAddress, static_cast<std::uint32_t>(MemoryImage::ProgramSize - 1)});
    const auto config = static_cast<std::uint32_t>(image.ConfigWord);
    const std::uint32_t second = static_cast<std::uint32_t>(image.ConfigWord2) & rule.config2Mask;
    const unsigned code = ProtectionCode(image.ConfigWord, names);
    // Code 3 lands on ProtectedAll here as well, but the next test takes it out before summed is
    // used.
    std::int32_t summed = code == 2 ? rule.halfLast : code == 1 ? rule.quarterLast : catalogue::ProtectedAll;
    std::uint32_t sum = 0;
    if (code == 3 || summed == catalogue::Unprotected) {
        for (std::uint32_t a = 0; a <= last; ++a) sum += word(a);
        return sum + (config & rule.configMask) + rule.configAdd + second;
    }
    // Words up to readableLast count even under protection. This must follow the Unprotected test,
    // or the marker could be replaced by an ordinary address.
    summed = std::max<std::int32_t>(summed, rule.readableLast);
    for (std::int32_t a = 0; a <= summed && static_cast<std::uint32_t>(a) <= last; ++a)
        sum += word(static_cast<std::uint32_t>(a));
    // The words after the readable part still count, each as its seven-bit Xnor7() value.
    if (rule.scrambled)
        for (auto a = static_cast<std::uint32_t>(summed + 1); a <= last; ++a) sum += Xnor7(word(a));
    sum += (config & rule.configMask) + rule.protectedAdd + second;
    // ID nibbles 1, 2, 3, 4 add Ah when summed one by one, but 1234h when joined by IdNibbles(). A
    // scrambled part without idNibblesAdded adds no ID at all.
    if (rule.idNibblesAdded)
        for (const std::int32_t id : image.IdWords) sum += static_cast<std::uint32_t>(id) & 0xF;
    else if (!rule.scrambled)
        sum += IdNibbles(image.IdWords);
    return sum;
}

// Walks the code memory word by word and skips what the protection bits hide, then adds the
// configuration bytes and, if a block is protected, the ID nibbles.
std::uint32_t Pic18Checksum(const MemoryImage& image, const catalogue::DeviceRecord& record,
                            const catalogue::Pic18Part& part) {
    const auto& config = image.Pic18.Config;
    const auto& implemented = part.configMask;
    const auto& summed = part.checksumMask == decltype(part.checksumMask){} ? implemented : part.checksumMask;
    // LastProgramAddress counts words: 3FFFh gives 8000h bytes.
    const std::uint32_t bytes =
        2 * (std::min<std::uint32_t>(record.LastProgramAddress, MemoryImage::ProgramSize - 1) + 1);
    // CONFIG5L: CP0, CP1, ..., one per block; CONFIG5H bit 6: CPB, the boot block. 0 protects.
    constexpr std::size_t Config5L = 8, Config5H = 9;
    const unsigned cpBits = implemented[Config5L];
    const int blocks = std::popcount(cpBits);
    const bool words = part.document == "DS39622";
    std::uint32_t blockBytes = part.codeBlockBytes;
    // Without a given block size the memory is shared out evenly: 8000h bytes and four CP bits
    // give blocks of 2000h. With no CP bit the whole memory is one block, which avoids dividing by
    // zero.
    if (blockBytes == 0) blockBytes = blocks > 0 ? bytes / static_cast<std::uint32_t>(blocks) : bytes;
    // A 0 protects only where the part implements the bit; an unimplemented bit hides nothing.
    const bool bootProtected = (implemented[Config5H] & 0x40) != 0 && (config[Config5H] & 0x40) == 0;
    const auto blockProtected = [&](std::uint32_t block) {
        return block < 8 && (cpBits >> block & 1) != 0 && (config[Config5L] >> block & 1) == 0;
    };
    // The boot block is tested first and obeys CPB alone. With a boot block of 800h and blocks of
    // 2000h, byte 7FEh follows CPB, 800h follows CP0 and 2000h follows CP1.
    const auto hidden = [&](std::uint32_t byteAddress) {
        return byteAddress < part.bootBlockBytes ? bootProtected : blockProtected(byteAddress / blockBytes);
    };
    // Taken from the bits themselves, not from the words skipped in the loop.
    bool anyProtected = bootProtected;
    for (std::uint32_t b = 0; b < 8; ++b) anyProtected = anyProtected || blockProtected(b);
    std::uint32_t sum = 0;
    for (std::uint32_t w = 0; 2 * w < bytes; ++w) {
        if (hidden(2 * w)) continue;
        const auto value = static_cast<std::uint32_t>(image.ProgramWords[w]) & 0xFFFF;
        // 1234h adds 1234h when summed as a word and 46h (12h + 34h) when summed as bytes.
        sum += words ? value : (value & 0xFF) + (value >> 8);
    }
    // The bits the part does not implement are written as 1 (operations/pic18_write.cpp).
    for (std::size_t i = 0; i < config.size(); ++i)
        sum += static_cast<std::uint8_t>(config[i] | ~implemented[i]) & summed[i];
    if (anyProtected)
        for (const std::uint8_t id : image.Pic18.Ids) sum += id & 0x0F;
    return sum;
}

} // namespace

std::uint16_t IdNibbles(const std::array<std::int32_t, 4>& ids) {
    std::uint32_t value = 0;
    for (const std::int32_t id : ids) value = value << 4 | (static_cast<std::uint32_t>(id) & 0xF);
    return static_cast<std::uint16_t>(value);
}

// For 3C31h the shift gives 78h; XOR with the low bits 31h is 49h, and its inverse in seven bits
// is 36h.
std::uint16_t Xnor7(std::uint32_t word) {
    return static_cast<std::uint16_t>(~((word >> 7) ^ word) & 0x7F);
}

std::optional<std::uint16_t> ProgramChecksum(const MemoryImage& image, const SelectedDevice& device,
                                             const catalogue::FuseNameTable& names) {
    const auto& record = device.Record;
    if (record.LastProgramAddress == 0) return std::nullopt;
    if (record.CoreType == catalogue::CorePic18) {
        const catalogue::Pic18Part* part = catalogue::FindPic18Part(device.Name);
        if (part == nullptr) return std::nullopt;
        // The cast keeps the sum modulo 65536; a wrap of the 32-bit sum would not change these low
        // bits.
        return static_cast<std::uint16_t>(Pic18Checksum(image, record, *part));
    }
    if (record.CoreType == catalogue::CoreEeprom || record.CoreType == catalogue::CoreUnsupported) return std::nullopt;
    const auto rule = catalogue::FindChecksumRule(device.Name);
    if (!rule) return std::nullopt;
    return static_cast<std::uint16_t>(MidRangeChecksum(image, record, *rule, names));
}

} // namespace vexor::image
