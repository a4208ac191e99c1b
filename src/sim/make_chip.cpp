// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/make_chip.h"

#include "sim/baseline_flash_chip.h"
#include "sim/eeprom24_chip.h"
#include "sim/enhanced_midrange_chip.h"
#include "sim/hv_family_parts.h"
#include "sim/icsp_chip.h"
#include "sim/pic18_chip.h"
#include "sim/pic_part.h"

namespace vexor::sim {

std::unique_ptr<Chip> makeChip(const std::string& name, std::uint64_t seed, const FaultSpec& faults) {
    if (name == EmptySocketName) return nullptr;
    if (const auto* part = findBaselineFlashPart(name)) return std::make_unique<BaselineFlashChip>(*part, seed, faults);
    if (const PicPart* part = findPicPart(name)) return std::make_unique<IcspChip>(*part, seed, faults);
    if (const auto* part = findHvBaselinePart(name)) return std::make_unique<BaselineFlashChip>(*part, seed, faults);
    if (const PicPart* part = findHvMidrangePart(name)) return std::make_unique<IcspChip>(*part, seed, faults);
    if (const auto* part = findEnhancedMidrangePart(name))
        return std::make_unique<EnhancedMidrangeChip>(*part, seed, faults);
    if (auto chip = makePic18Chip(name, seed, faults)) return chip;
    if (const Pic18Part* part = findHvPic18Part(name)) return std::make_unique<Pic18Chip>(*part, seed, faults);
    return makeEeprom24Chip(name, seed, faults);
}

} // namespace vexor::sim
