// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the benchmarks write and what they check afterwards: a program memory full of words
// that are never blank (a chip model leaves blank cells out of its memory, so every written
// cell must show up), the same contents in the chip's own byte layout, and the first place
// where a chip's memory differs from it.

#include <cstdint>
#include <cstdio>
#include <string>

#include "catalogue/device_record.h"
#include "image/memory_image.h"
#include "sim/chip.h"

namespace vexor::bench {

// Bits of one program-memory entry: a byte on serial EEPROMs, a 16-bit word on PIC18 parts
// (two program bytes), 12 or 14 bits on the others.
inline std::uint32_t EntryMask(const catalogue::DeviceRecord& record) {
    switch (record.CoreType) {
    case catalogue::CoreEeprom:
        return 0xFF;
    case catalogue::CorePic18:
        return 0xFFFF;
    case catalogue::CoreOtp12:
        return 0xFFF;
    default:
        return 0x3FFF;
    }
}

// A scattered, never blank value for entry a.
inline std::int32_t FillValue(std::uint32_t a, std::uint32_t mask) {
    const std::uint32_t v = ((a + 1) * 0x9E3779B1u >> 11) & mask;
    return static_cast<std::int32_t>(v == mask ? v - 1 : v);
}

// Program memory 0..LastProgramAddress of the image filled with FillValue.
inline void FillProgramMemory(image::MemoryImage& image, const catalogue::DeviceRecord& record) {
    const std::uint32_t mask = EntryMask(record);
    for (std::uint32_t a = 0; a <= record.LastProgramAddress; ++a) image.ProgramWords[a] = FillValue(a, mask);
}

// The image's program memory in the chip's layout: one byte per address on serial EEPROMs,
// word w at bytes 2w (low) and 2w + 1 on PICs.
inline sim::ByteMap ProgramBytes(const image::MemoryImage& image, const catalogue::DeviceRecord& record) {
    sim::ByteMap bytes;
    for (std::uint32_t a = 0; a <= record.LastProgramAddress; ++a) {
        const auto v = static_cast<std::uint32_t>(image.ProgramWords[a]);
        if (record.CoreType == catalogue::CoreEeprom) {
            bytes[a] = static_cast<std::uint8_t>(v);
        } else {
            bytes[2 * a] = static_cast<std::uint8_t>(v);
            bytes[2 * a + 1] = static_cast<std::uint8_t>(v >> 8);
        }
    }
    return bytes;
}

// Empty when chip holds every byte of expected; otherwise the first byte that differs.
inline std::string FirstDifference(const sim::ByteMap& chip, const sim::ByteMap& expected) {
    for (const auto& [address, value] : expected) {
        const auto found = chip.find(address);
        if (found != chip.end() && found->second == value) continue;
        char text[96];
        if (found == chip.end())
            std::snprintf(text, sizeof text, "byte %05X: blank on the chip, %02X expected", address, value);
        else
            std::snprintf(text, sizeof text, "byte %05X: %02X on the chip, %02X expected", address, found->second,
                          value);
        return text;
    }
    return {};
}

} // namespace vexor::bench
