// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/pic18_erase_options.h"

#include "sim/chip_name.h"

namespace vexor::sim {

namespace {

using R = Pic18EraseRegion;

// DS39576B (PIC18FXX2/XX8) Table 3-1: one erase control register at 3C0004h; the panels are the
// 8 KB program memory panels of Figure 3-4 (panel n at TBLPTR<21:13> = n - 1).
constexpr Pic18BulkEraseOption kFxx2Options[] = {
    {0x80, R::Chip},     {0x81, R::DataEeprom}, {0x83, R::BootBlock}, {0x88, R::Panel, 0},
    {0x89, R::Panel, 1}, {0x8A, R::Panel, 2},   {0x8B, R::Panel, 3},
};
constexpr std::string_view kFxx2Parts[] = {"18F242", "18F252", "18F442", "18F452",
                                           "18F248", "18F258", "18F448", "18F458"};

// DS39592E (PIC18FX220/X320) Table 3-1: the same register and keys, named for code blocks 0-3.
constexpr Pic18BulkEraseOption kFx220Options[] = {
    {0x80, R::Chip},         {0x81, R::DataEeprom},   {0x83, R::BootBlock},    {0x88, R::CodeBlock, 0},
    {0x89, R::CodeBlock, 1}, {0x8A, R::CodeBlock, 2}, {0x8B, R::CodeBlock, 3},
};
constexpr std::string_view kFx220Parts[] = {"18F1220", "18F1320", "18F2220", "18F2320", "18F4220", "18F4320"};

// DS39622K (PIC18F2XXX/4XXX) Table 3-1: the key is 3C0005h:3C0004h.
constexpr Pic18BulkEraseOption kF2xxxOptions[] = {
    {0x3F8F, R::Chip},         {0x0084, R::DataEeprom},   {0x0081, R::BootBlock},    {0x0082, R::Configuration},
    {0x0180, R::CodeBlock, 0}, {0x0280, R::CodeBlock, 1}, {0x0480, R::CodeBlock, 2}, {0x0880, R::CodeBlock, 3},
    {0x1080, R::CodeBlock, 4}, {0x2080, R::CodeBlock, 5},
};
// The parts of DS39622K Table 3-4 but the PIC18F2423/2523/4423/4523, which have a document of
// their own below.
constexpr std::string_view kF2xxxParts[] = {
    "18F2221", "18F2321", "18F2410", "18F2420", "18F2450", "18F2455", "18F2458", "18F2480", "18F2510",
    "18F2515", "18F2520", "18F2525", "18F2550", "18F2553", "18F2580", "18F2585", "18F2610", "18F2620",
    "18F2680", "18F2682", "18F2685", "18F4221", "18F4321", "18F4410", "18F4420", "18F4450", "18F4455",
    "18F4458", "18F4480", "18F4510", "18F4515", "18F4520", "18F4525", "18F4550", "18F4553", "18F4580",
    "18F4585", "18F4610", "18F4620", "18F4680", "18F4682", "18F4685",
};

// DS39752B (PIC18F1230/1330) Table 3-1 and DS39759A (PIC18F2423/2523/4423/4523) Table 3-1: as
// DS39622K with four code blocks and 0F87h for the chip erase. DS39622K also lists the
// 2423/2523/4423/4523 and gives them 3F8Fh, so those parts take either chip erase key.
constexpr Pic18BulkEraseOption kF1330Options[] = {
    {0x0F87, R::Chip},         {0x0084, R::DataEeprom},   {0x0081, R::BootBlock},    {0x0082, R::Configuration},
    {0x0180, R::CodeBlock, 0}, {0x0280, R::CodeBlock, 1}, {0x0480, R::CodeBlock, 2}, {0x0880, R::CodeBlock, 3},
};
constexpr std::string_view kF1330Parts[] = {"18F1230", "18F1330"};
constexpr Pic18BulkEraseOption kF2423Options[] = {
    {0x0F87, R::Chip},         {0x3F8F, R::Chip},          {0x0084, R::DataEeprom},
    {0x0081, R::BootBlock},    {0x0082, R::Configuration}, {0x0180, R::CodeBlock, 0},
    {0x0280, R::CodeBlock, 1}, {0x0480, R::CodeBlock, 2},  {0x0880, R::CodeBlock, 3},
};
constexpr std::string_view kF2423Parts[] = {"18F2423", "18F2523", "18F4423", "18F4523"};

// DS30480B (PIC18F2439/2539/4439/4539) Table 3-1: no chip erase. 88h-8Ah erase panels 1-3, and
// section 2.3 sets the boot block apart from panel 1, so panel n is the code-protection block
// n - 1 (Table 5-3: CP0 0200h-1FFFh, CP1 2000h-3FFFh, CP2 4000h-5FFFh). Panels 2 and 3 are the
// PIC18FX539's only; the PIC18FX439's half panel 2000h-2FFFh has no option and is erased by rows
// (Table 3-2 steps 5-11).
constexpr Pic18BulkEraseOption kFx439Options[] = {
    {0x81, R::DataEeprom},
    {0x83, R::BootBlock},
    {0x88, R::CodeBlock, 0},
};
constexpr std::string_view kFx439Parts[] = {"18F2439", "18F4439"};
constexpr Pic18BulkEraseOption kFx539Options[] = {
    {0x81, R::DataEeprom},   {0x83, R::BootBlock},    {0x88, R::CodeBlock, 0},
    {0x89, R::CodeBlock, 1}, {0x8A, R::CodeBlock, 2},
};
constexpr std::string_view kFx539Parts[] = {"18F2539", "18F4539"};

// DS30500A (PIC18F2331/2431/4331/4431) Table 3-1: 88h-8Bh erase blocks 1-4, which Figure 2-4
// names blocks 0-3 (4 KB each, the first from the end of the boot block at 200h; CP0-CP3).
constexpr Pic18BulkEraseOption kFx431Options[] = {
    {0x80, R::Chip},         {0x81, R::DataEeprom},   {0x83, R::BootBlock},    {0x88, R::CodeBlock, 0},
    {0x89, R::CodeBlock, 1}, {0x8A, R::CodeBlock, 2}, {0x8B, R::CodeBlock, 3},
};
constexpr std::string_view kFx431Parts[] = {"18F2331", "18F2431", "18F4331", "18F4431"};

// DS30499B (PIC18F6525/6621/8525/8621) Table 3-1: 88h-8Fh erase blocks 1-8; Figure 2-3 and
// Table 5-3 put block 1 at 0800h-3FFFh under CP0, then 16 KB blocks up to block 4 (CP3). Blocks
// 5-8 lie beyond the memory of these parts: their options erase nothing.
constexpr Pic18BulkEraseOption kF8621Options[] = {
    {0x80, R::Chip},         {0x81, R::DataEeprom},   {0x83, R::BootBlock},    {0x88, R::CodeBlock, 0},
    {0x89, R::CodeBlock, 1}, {0x8A, R::CodeBlock, 2}, {0x8B, R::CodeBlock, 3}, {0x8C, R::CodeBlock, 4},
    {0x8D, R::CodeBlock, 5}, {0x8E, R::CodeBlock, 6}, {0x8F, R::CodeBlock, 7},
};
constexpr std::string_view kF8621Parts[] = {"18F6525", "18F6621", "18F8525", "18F8621"};

// DS39606D (PIC18F6585/6680/8585/8680) Table 3-1: 88h-8Bh erase blocks 1-4, laid out as DS30499B's
// (Figure 2-4, Table 5-3).
constexpr Pic18BulkEraseOption kF8680Options[] = {
    {0x80, R::Chip},         {0x81, R::DataEeprom},   {0x83, R::BootBlock},    {0x88, R::CodeBlock, 0},
    {0x89, R::CodeBlock, 1}, {0x8A, R::CodeBlock, 2}, {0x8B, R::CodeBlock, 3},
};
constexpr std::string_view kF8680Parts[] = {"18F6585", "18F6680", "18F8585", "18F8680"};

// Row erases: DS39576B 3.2.2 Table 3-5, DS39592E 3.3.1 Table 3-4, DS30480B 3.3.1 Table 3-5,
// DS30500A 3.2.2 Table 3-5, DS30499B 3.2.2 Table 3-5 and DS39606D 3.2.2 Table 3-5 set WR after the
// EECON2 unlock and wait P11 + P10; DS39622K 3.1.3 Table 3-3, DS39752B 3.1.2 Table 3-3 and
// DS39759A 3.1.3 Table 3-3 set WR and hold the NOP's fourth clock high for P9.
constexpr Pic18EraseFamily kFamilies[] = {
    {"DS39576B", kFxx2Parts, false, kFxx2Options, Pic18RowErase::SelfTimed},
    {"DS39592E", kFx220Parts, false, kFx220Options, Pic18RowErase::SelfTimed},
    {"DS39622K", kF2xxxParts, true, kF2xxxOptions, Pic18RowErase::ClockTimed},
    {"DS39752B", kF1330Parts, true, kF1330Options, Pic18RowErase::ClockTimed},
    {"DS39759A", kF2423Parts, true, kF2423Options, Pic18RowErase::ClockTimed},
    {"DS30480B", kFx439Parts, false, kFx439Options, Pic18RowErase::SelfTimed},
    {"DS30480B", kFx539Parts, false, kFx539Options, Pic18RowErase::SelfTimed},
    {"DS30500A", kFx431Parts, false, kFx431Options, Pic18RowErase::SelfTimed},
    {"DS30499B", kF8621Parts, false, kF8621Options, Pic18RowErase::SelfTimed},
    {"DS39606D", kF8680Parts, false, kF8680Options, Pic18RowErase::SelfTimed},
};

// Parts no document here covers: the chip erase as the row's erase key gives it, nothing more.
constexpr Pic18BulkEraseOption kChipEraseOnly[] = {{0x80, R::Chip}};
constexpr Pic18BulkEraseOption kKeyedChipEraseOnly[] = {{0x3F8F, R::Chip}};
constexpr Pic18EraseFamily kChipOnly = {"", {}, false, kChipEraseOnly, Pic18RowErase::None};
constexpr Pic18EraseFamily kKeyedChipOnly = {"", {}, true, kKeyedChipEraseOnly, Pic18RowErase::None};

} // namespace

const Pic18EraseFamily& pic18EraseFamily(const Pic18Part& part) {
    for (const Pic18EraseFamily& family : kFamilies)
        for (std::string_view name : family.parts)
            if (sameChipName(name, part.name)) return family;
    return part.keyedBulkErase ? kKeyedChipOnly : kChipOnly;
}

std::span<const Pic18EraseFamily> pic18EraseFamilies() {
    return kFamilies;
}

const Pic18BulkEraseOption* findPic18EraseOption(const Pic18EraseFamily& family, std::uint16_t key) {
    for (const Pic18BulkEraseOption& option : family.options)
        if (option.key == key) return &option;
    return nullptr;
}

} // namespace vexor::sim
