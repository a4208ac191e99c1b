// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/make_chip.h"

#include <gtest/gtest.h>

namespace vexor::sim {
namespace {

TEST(MakeChip, BuildsEveryFamilyAndNothingForUnknownOrEmpty) {
    struct Case {
        const char* name;
        VppRoute route;
    };
    for (const Case& c :
         {Case{"16F628A", VppRoute::Vpp1}, Case{"pic16f877a", VppRoute::Vpp2}, Case{"14000", VppRoute::Vpp3},
          Case{"12C508A", VppRoute::Vpp1}, Case{"18F452", VppRoute::Vpp2}, Case{"PIC12F508", VppRoute::Vpp1},
          Case{"16f57", VppRoute::Vpp2}}) {
        const auto chip = makeChip(c.name, 1, {});
        ASSERT_NE(chip, nullptr) << c.name;
        EXPECT_EQ(chip->vppRoute(), c.route) << c.name;
    }
    EXPECT_NE(makeChip("24C16", 1, {}), nullptr);
    EXPECT_EQ(makeChip("empty", 1, {}), nullptr);
    EXPECT_EQ(makeChip("16F999", 1, {}), nullptr);
    EXPECT_EQ(makeChip("", 1, {}), nullptr);
}

TEST(MakeChip, SameSeedSameChip) {
    EXPECT_EQ(makeChip("12F675", 5, {})->exportMemory(), makeChip("12F675", 5, {})->exportMemory());
    EXPECT_NE(makeChip("12F675", 5, {})->exportMemory(), makeChip("12F675", 6, {})->exportMemory());
}

} // namespace
} // namespace vexor::sim
