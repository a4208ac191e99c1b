// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Words put straight into the simulated chip's cells, for operations tests that need a chip in
// a given state without programming it first.

#include <cstdint>
#include <initializer_list>
#include <utility>

#include "sim/icsp_chip.h"
#include "support/pic_rig.h"

namespace vexor::test {

inline sim::IcspChip& Model(PicRig& rig) {
    return dynamic_cast<sim::IcspChip&>(rig.chip());
}

// (word address, value) pairs over what the chip holds now (chip-file layout: byte address
// = 2 x word address, low byte first).
inline void SetWords(PicRig& rig, std::initializer_list<std::pair<std::uint32_t, std::uint16_t>> words) {
    sim::ByteMap memory = rig.chip().exportMemory();
    for (const auto& [address, value] : words) {
        memory[2 * address] = static_cast<std::uint8_t>(value & 0xFF);
        memory[2 * address + 1] = static_cast<std::uint8_t>(value >> 8);
    }
    rig.chip().importMemory(memory);
}

} // namespace vexor::test
