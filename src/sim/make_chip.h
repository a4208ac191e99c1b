// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Builds the chip model for a device name: 12- and 14-bit PICs (the enhanced mid-range among
// them), PIC18 parts and 24-series serial EEPROMs, each new and blank except for its factory
// calibration, with its faults.

#include <cstdint>
#include <memory>
#include <string>

#include "sim/chip.h"
#include "sim/fault_spec.h"

namespace vexor::sim {

// The name of an empty socket.
inline constexpr const char* EmptySocketName = "empty";

// A new chip of that device (names as the catalogue spells them, an optional "PIC" prefix and
// any case accepted), or nullptr for an unknown name and for "empty". The chip applies the
// faults that live in the silicon; give the same FaultSpec to SimulatedPort::insertChip for
// the board's (empty-socket, wrong-socket, low-supply):
//     port.insertChip(makeChip(device, seed, faults), faults);
std::unique_ptr<Chip> makeChip(const std::string& name, std::uint64_t seed, const FaultSpec& faults);

} // namespace vexor::sim
