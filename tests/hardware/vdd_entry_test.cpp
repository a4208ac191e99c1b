// SPDX-License-Identifier: GPL-3.0-or-later
// The rule for typed supply levels and the leading-number reading behind it.
#include "hardware/leading_number.h"
#include "hardware/vdd_entry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vexor::hardware {
namespace {

TEST(ParseVddEntry, AcceptsLevelsStrictlyBetween0And10) {
    struct Case {
        const char* text;
        const char* shown;
        float volts;
    };
    for (const auto& c : {Case{"3", "3.0", 3.0f}, Case{"7", "7.0", 7.0f}, Case{"4.5", "4.5", 4.5f},
                          Case{"9.99", "9.99", 9.99f}, Case{" 5.5 V", " 5.5 V", 5.5f}, Case{"2,5", "2,5", 2.0f}}) {
        const auto entry = ParseVddEntry(c.text);
        EXPECT_TRUE(entry.accepted) << c.text;
        EXPECT_EQ(entry.shown, c.shown);
        EXPECT_EQ(entry.volts, c.volts) << c.text;
        EXPECT_TRUE(entry.error.empty());
    }
}

TEST(ParseVddEntry, RefusesWithTheTwoMessages) {
    struct Case {
        const char* text;
        const char* error;
    };
    for (const auto& c :
         {Case{"10", "Voltage to high"}, Case{"12.5", "Voltage to high"}, Case{"9.9999999", "Voltage to high"},
          Case{"1e1", "Voltage to high"}, Case{"1e999", "Voltage to high"}, Case{"0", "wrong value"},
          Case{"-1", "wrong value"}, Case{"abc", "wrong value"}, Case{"", "wrong value"}, Case{".", "wrong value"},
          Case{"1e-99", "wrong value"}, Case{"-1e999", "wrong value"}}) {
        const auto entry = ParseVddEntry(c.text);
        EXPECT_FALSE(entry.accepted) << c.text;
        EXPECT_EQ(entry.error, c.error) << c.text;
    }
}

TEST(LeadingNumber, ReadsOnlyADecimalNumberAtTheStart) {
    struct Case {
        const char* text;
        double value;
    };
    for (const auto& c :
         {Case{"  0 ms", 0}, Case{" 50 ms", 50}, Case{"500 ms", 500}, Case{"abc", 0}, Case{"-1", -1},
          Case{"+2.25x", 2.25}, Case{".5", 0.5}, Case{"3.", 3}, Case{"2e", 2}, Case{"2e+1", 20}, Case{"0e999", 0},
          Case{"&H10", 0}, Case{"inf", 0}, Case{"nan", 0}, Case{"0x1F", 0}, Case{"- 3", 0}}) {
        EXPECT_EQ(LeadingNumber(c.text), c.value) << c.text;
    }
    EXPECT_TRUE(std::isinf(LeadingNumber("1e999")));
    EXPECT_EQ(LeadingNumber("1e-999"), 0.0);
}

} // namespace
} // namespace vexor::hardware
