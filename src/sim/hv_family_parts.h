// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The 12- and 14-bit flash PICs of the later high-voltage families, each row from its own
// programming document: the baseline 10F200/202/204/206 (DS41228E), 10F220/222 (DS41266C),
// 12F519 (DS41316B), 16F526 (DS41317B) and 16F59 (DS41243B), modelled by BaselineFlashChip; the
// mid-range 12F609/615, 16F610/616 and their HV versions (DS41284C), 16F716 (DS40245B),
// 16F737/747/767/777 (DS30492B) and 16F72 (DS39588A), modelled by IcspChip; and PIC18 parts (below). Every one of these
// documents allows 13 V on MCLR. The tables are the simulator's own and kept apart from the older
// rows, whose tables and tests they leave as they are.

#include <span>
#include <string_view>

#include "sim/baseline_flash_parts.h"
#include "sim/pic18_parts.h"
#include "sim/pic_part.h"

namespace vexor::sim {

std::span<const BaselineFlashPart> hvBaselineParts();
const BaselineFlashPart* findHvBaselinePart(std::string_view name); // an optional "PIC" prefix, any case

std::span<const PicPart> hvMidrangeParts();
const PicPart* findHvMidrangePart(std::string_view name);

// The PIC18 parts of DS30480B (18F2439/2539/4439/4539), DS30500A (18F2331/2431/4331/4431),
// DS30499B (18F6525/6621/8525/8621) and DS39606D (18F6585/6680/8585/8680), modelled by Pic18Chip.
std::span<const Pic18Part> hvPic18Parts();
const Pic18Part* findHvPic18Part(std::string_view name);

} // namespace vexor::sim
