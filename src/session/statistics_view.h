// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The programming statistics in the program list MList1: for every program address the
// number of programming cycles the last program run needed (CycleTable), in the layout of a
// program-list line: "0008: 0001 0001 0001 0001 0001 0001 0001 0001 ".

#include <cstdint>
#include <string>
#include <vector>

#include "image/memory_image.h"
#include "session/context.h"

namespace vexor::session {

// The highest address the cycle table covers in whole lines (entries 0..16383).
inline constexpr std::uint32_t LastCountedAddress = 16383;
inline constexpr const char* UncountedAddressesLine = "Only addresses 0000 to 3FFF have cycle counts";

// Lines for a = 0, 8, 16, ... while a <= n, where n is the last program address or 511 when
// it is 0. A device whose last address is above 16383 gets the lines up to 3FF8 and then
// UncountedAddressesLine.
std::vector<std::string> StatisticsLines(const image::MemoryImage& image, std::uint32_t lastProgramAddress);

// ShowCycleCounts: MList1 filled with the statistics lines of the selected device.
void ShowCycleCounts(Context& context);

} // namespace vexor::session
