// SPDX-License-Identifier: GPL-3.0-or-later
// The enhanced programming table against the catalogue: every key-entry line has its row and
// every row its line, and the supply levels the operations and production mode use lie inside
// each part's range at the steps the board can give.

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "catalogue/device_ids.h"
#include "catalogue/enhanced_programming.h"
#include "shipped_catalogue.h"

namespace vexor::catalogue {
namespace {

// The board's supply: 0.0392 V steps, nearest step taken.
double BoardVolts(float volts) {
    return std::nearbyint(static_cast<double>(volts) / 0.0392) * 0.0392;
}

TEST(EnhancedProgramming, RowsAndCatalogueLinesMatchAndEveryLevelFitsThePart) {
    std::set<std::string> lines;
    for (const auto& d : test::ShippedDevices()) {
        if (d.record.CoreType != CoreEnhanced) {
            EXPECT_FALSE(FindEnhancedPart(d.name).has_value()) << d.name << " is in the table but not CoreType 13";
            continue;
        }
        SCOPED_TRACE(d.name);
        lines.insert(d.name);
        const auto row = FindEnhancedPart(d.name);
        ASSERT_TRUE(row.has_value());
        EXPECT_TRUE(row->document == "DS41390A" || row->document == "DS41360A");
        const bool lf = d.name.substr(0, 4) == "16LF";
        EXPECT_EQ(row->vddMax, lf ? 3.6f : 5.5f);
        // The cycles run where a bulk erase may, inside the part's range.
        EXPECT_GE(BoardVolts(row->cycleVdd), row->bulkEraseVddMin);
        EXPECT_LE(BoardVolts(row->cycleVdd), row->vddMax);
        // Production mode reads at the catalogue's VDD min and max.
        EXPECT_GE(BoardVolts(d.record.VddMin), row->vddMin);
        EXPECT_LE(BoardVolts(d.record.VddMax), row->vddMax);
        EXPECT_EQ((d.record.LastProgramAddress + 1) % row->latchWords, 0u) << "whole rows of latches";
        EXPECT_EQ(d.record.LastDataAddress, 0xFFu) << "256 bytes of data EEPROM (section 7.3)";
        const auto id = FindDeviceId(d.name);
        ASSERT_TRUE(id.has_value()) << "the ID check confirms the entry";
        EXPECT_EQ(id->document, row->document);
        const char last = d.name.back();
        const int pins = d.name.find("182") != std::string::npos     ? 18
                         : last == '3' || last == '6' || last == '8' ? 28
                                                                     : 40;
        EXPECT_EQ(d.record.PinCount, pins) << "DS41390A Figure 2-1, DS41360A Figures 2-1 and 2-3";
    }
    for (const auto& row : EnhancedParts()) EXPECT_TRUE(lines.count(std::string(row.name))) << row.name;
    EXPECT_EQ(lines.size(), 16u);
}

TEST(EnhancedProgramming, PartsThisBoardCannotEnterAreNotListed) {
    // The 16F72X have no key entry and take at most 9 V on MCLR (DS41332B): nothing here can
    // enter them. No document here covers the 12F1822.
    const std::set<std::string> absent{"16F722",  "16F723",  "16F724",  "16F726",  "16F727", "16LF722",
                                       "16LF723", "16LF724", "16LF726", "16LF727", "12F1822"};
    for (const auto& d : test::ShippedDevices()) EXPECT_FALSE(absent.count(d.name)) << d.name;
}

} // namespace
} // namespace vexor::catalogue
