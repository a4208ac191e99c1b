// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/fault_spec.h"

#include <gtest/gtest.h>

namespace vexor::sim {
namespace {

TEST(FaultSpec, ParsesEveryKindWithItsArguments) {
    FaultSpec faultSet;
    std::string error;
    for (const char* text : {"empty-socket", "wrong-socket:vpp3", "stuck-bit:0x1F:3:1", "hard-word:20h",
                             "weak-cell:10:below:4.5", "code-protected", "eeprom-nack:7F", "eeprom-busy", "low-supply",
                             "Low-Supply:3.3", "lvp-off", "mclr-floating"})
        ASSERT_TRUE(parseFault(text, faultSet, error)) << text << ": " << error;
    ASSERT_EQ(faultSet.faults.size(), 12u);
    EXPECT_EQ(faultSet.faults[1].route, VppRoute::Vpp3);
    EXPECT_EQ(faultSet.faults[2].address, 0x1Fu);
    EXPECT_EQ(faultSet.faults[2].bit, 3u);
    EXPECT_TRUE(faultSet.faults[2].level);
    EXPECT_EQ(faultSet.faults[3].address, 0x20u);
    EXPECT_EQ(faultSet.faults[4].address, 0x10u);
    EXPECT_TRUE(faultSet.faults[4].below);
    EXPECT_DOUBLE_EQ(faultSet.faults[4].volts, 4.5);
    EXPECT_EQ(faultSet.faults[6].address, 0x7Fu);
    EXPECT_DOUBLE_EQ(faultSet.faults[8].volts, 2.0);
    EXPECT_DOUBLE_EQ(faultSet.faults[9].volts, 3.3);
    EXPECT_EQ(faultSet.all(FaultKind::LowSupply).size(), 2u);
    EXPECT_EQ(faultSet.faults[10].kind, FaultKind::LvpOff);
    EXPECT_EQ(faultSet.faults[11].kind, FaultKind::MclrFloating);
}

TEST(FaultSpec, RejectsBadTextAndLeavesSpecUnchanged) {
    for (const char* text : {"", "melt", "stuck-bit", "stuck-bit:zz:1", "stuck-bit:10:16", "stuck-bit:10:1:2",
                             "hard-word", "hard-word:1:2", "weak-cell:10:sideways:4", "weak-cell:10:below:nan",
                             "low-supply:-1", "empty-socket:1", "lvp-off:1", "wrong-socket:vpp4", "eeprom-nack:0x"}) {
        FaultSpec faultSet;
        std::string error;
        EXPECT_FALSE(parseFault(text, faultSet, error)) << text;
        EXPECT_FALSE(error.empty()) << text;
        EXPECT_TRUE(faultSet.faults.empty()) << text;
    }
}

TEST(FaultSpec, HelpNamesEveryKind) {
    const std::string help = faultHelpText();
    for (const FaultKindInfo& k : faultKinds()) {
        EXPECT_NE(help.find(k.syntax), std::string::npos) << k.name;
        EXPECT_NE(help.find(k.help), std::string::npos) << k.name;
    }
}

} // namespace
} // namespace vexor::sim
