// SPDX-License-Identifier: GPL-3.0-or-later
// The programming table covers the catalogue: every 12/14-bit part the program supports has
// its row, found by its catalogue name in any spelling, and each row names its document.

#include <gtest/gtest.h>

#include "catalogue/device_record.h"
#include "catalogue/part_programming.h"
#include "shipped_catalogue.h"

namespace vexor::catalogue {
namespace {

TEST(PartProgramming, EverySupported12And14BitPartHasARowNamingItsDocument) {
    for (const auto& d : test::ShippedDevices()) {
        const auto core = d.record.CoreType;
        // The key-entry parts have a table of their own (enhanced_programming_test.cpp).
        if (d.eeprom || core == CoreUnsupported || core == CorePic18 || core == CoreEnhanced) continue;
        const auto row = FindPartProgramming(d.name);
        ASSERT_TRUE(row.has_value()) << d.name;
        EXPECT_FALSE(row->document.empty()) << d.name;
        EXPECT_GE(row->latchWords, 1) << d.name;
        if (core == CoreFlash87xA || core == CoreFlash9) {
            EXPECT_GT(row->programOnlyCycleMs, 0) << d.name;
        }
    }
}

TEST(PartProgramming, ErasableTwelveBitRowsTimeTheirCyclesAndFollowTheirOscillator) {
    // The parts whose catalogue line puts a calibration word at the last address (OscCalMode
    // 2, 3, 5, 7, 8) have the internal oscillator: they keep its backup after the IDs and are
    // entered VPP first (with MCLR off they would run their own program otherwise).
    int rows = 0;
    for (const auto& d : test::ShippedDevices()) {
        if (d.record.CoreType != CoreBaseline) continue;
        SCOPED_TRACE(d.name);
        const auto row = FindPartProgramming(d.name);
        ASSERT_TRUE(row.has_value());
        EXPECT_GT(row->programOnlyCycleMs, 0);
        EXPECT_GT(row->bulkEraseMs, 0);
        EXPECT_GT(row->dischargeUs, 0);
        const auto osc = d.record.OscCalMode;
        const bool calibration = osc == 2 || osc == 3 || osc == 5 || osc == 7 || osc == 8;
        EXPECT_EQ(row->backupCalibration, calibration);
        EXPECT_EQ(row->entry == EntryOrder::VppFirst, calibration);
        // Rows of latches never straddle the ID words that follow program memory.
        EXPECT_EQ((d.record.LastProgramAddress + 1) % row->latchWords, 0u);
        ++rows;
    }
    EXPECT_GE(rows, 7);
}

TEST(PartProgramming, NamesMatchWithOrWithoutThePrefixInAnyCaseAndBlanks) {
    for (const char* name : {"16F877A", "PIC16F877A", "pic16f877a", " 16f877a "})
        EXPECT_EQ(FindPartProgramming(name)->latchWords, 8) << name;
    EXPECT_FALSE(FindPartProgramming("16F877AB").has_value());
    EXPECT_FALSE(FindPartProgramming("").has_value());
}

// Family 12 writes rows of the part's latches with self-timed cycles after a VPP-first entry
// and keeps calibration words that follow the configuration word(s) inside the configuration
// area's first row of eight (2008h-200Fh).
TEST(PartProgramming, Family12RowsGiveEveryValueTheOperationsUse) {
    int rows = 0;
    for (const auto& d : test::ShippedDevices()) {
        if (d.record.CoreType != CoreFlashMid) continue;
        SCOPED_TRACE(d.name);
        const auto row = FindPartProgramming(d.name);
        ASSERT_TRUE(row.has_value());
        EXPECT_EQ(row->entry, EntryOrder::VppFirst);
        EXPECT_TRUE(row->latchWords == 4 || row->latchWords == 8);
        EXPECT_EQ((d.record.LastProgramAddress + 1) % row->latchWords, 0u) << "whole rows only";
        EXPECT_GT(row->beginCycleMs, 0);
        EXPECT_GT(row->dataCycleMs, 0);
        EXPECT_GT(row->bulkEraseMs, 0);
        EXPECT_TRUE(row->configWords == 1 || row->configWords == 2);
        EXPECT_GE(row->calibrationWords, 1);
        EXPECT_LE(FirstCalibrationAddress(*row) + row->calibrationWords, 0x2010u);
        ++rows;
    }
    EXPECT_EQ(rows, 12);
    const struct {
        const char* name;
        std::uint32_t firstCalibration;
        int calibrationWords;
    } layouts[] = {{"12F683", 0x2008, 1}, {"16F688", 0x2008, 1}, {"16F917", 0x2008, 2}, {"16F887", 0x2009, 1}};
    for (const auto& l : layouts) {
        const auto row = FindPartProgramming(l.name);
        ASSERT_TRUE(row.has_value()) << l.name;
        EXPECT_EQ(FirstCalibrationAddress(*row), l.firstCalibration) << l.name;
        EXPECT_EQ(row->calibrationWords, l.calibrationWords) << l.name;
    }
}

} // namespace
} // namespace vexor::catalogue
