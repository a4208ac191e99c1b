// SPDX-License-Identifier: GPL-3.0-or-later
// The statistics lines: the program-list layout over the cycle table, the 511 of "no device",
// and devices larger than the table.
#include <gtest/gtest.h>

#include <memory>

#include "session/statistics_view.h"

namespace vexor::session {
namespace {

TEST(StatisticsLines, OneLinePerEightAddressesInTheProgramListLayout) {
    auto image = std::make_unique<image::MemoryImage>();
    const auto blank = StatisticsLines(*image, 0); // no device: up to 511
    ASSERT_EQ(blank.size(), 64u);
    EXPECT_EQ(blank[0], "0000: 0000 0000 0000 0000 0000 0000 0000 0000 ");

    image->CycleTable.fill(1);
    image->CycleTable[0x3F9] = 26;
    image->CycleTable[0x3FF] = -1;
    const auto lines = StatisticsLines(*image, 0x3FF);
    ASSERT_EQ(lines.size(), 128u);
    EXPECT_EQ(lines[1], "0008: 0001 0001 0001 0001 0001 0001 0001 0001 ");
    EXPECT_EQ(lines[127], "03F8: 0001 001A 0001 0001 0001 0001 0001 FFFF ");
}

TEST(StatisticsLines, ADeviceBeyondTheTableShowsTheCoveredAddressesAndSaysSo) {
    auto image = std::make_unique<image::MemoryImage>();
    image->CycleTable.fill(2);
    for (const std::uint32_t last : {0x7FFFu, 0xFFFFu}) {
        const auto lines = StatisticsLines(*image, last);
        ASSERT_EQ(lines.size(), 2049u);
        EXPECT_EQ(lines[2047], "3FF8: 0002 0002 0002 0002 0002 0002 0002 0002 ");
        EXPECT_EQ(lines[2048], UncountedAddressesLine);
    }
    EXPECT_EQ(StatisticsLines(*image, 0x3FFF).size(), 2048u) << "a table-sized device needs no note";
}

} // namespace
} // namespace vexor::session
