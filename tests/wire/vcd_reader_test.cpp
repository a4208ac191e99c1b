// SPDX-License-Identifier: GPL-3.0-or-later
// The trace reader takes outside files: a well-formed dump gives its samples, and every kind of
// damage (cut short, undeclared wires, time going back, oversized numbers, too many wires,
// random bytes) gives an error and no samples, never a read outside the text.

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

#include "wire/vcd_reader.h"

namespace vexor::wire {
namespace {

const std::string Header = "$version test $end\n$timescale 1 us $end\n$scope module m $end\n"
                           "$var wire 1 ! data $end\n$var wire 1 \" clock $end\n$upscope $end\n"
                           "$enddefinitions $end\n";

TEST(VcdReader, ReadsChangesIntoSamplesInItsTimeScale) {
    const Trace t = ReadVcd(Header + "#0\n$dumpvars\n0!\n1\"\n$end\n#5\n1!\n#5\n0\"\n#9\nx!\n");
    ASSERT_EQ(t.error, "");
    ASSERT_EQ(t.names.size(), 2u);
    EXPECT_EQ(t.wire("clock"), 1);
    EXPECT_EQ(t.wire("vdd"), -1);
    ASSERT_EQ(t.samples.size(), 3u); // changes at one time stamp make one sample
    EXPECT_EQ(t.samples[0].timeNs, 0u);
    EXPECT_EQ(t.samples[0].bits, 2u);
    EXPECT_EQ(t.samples[1].timeNs, 5000u);
    EXPECT_EQ(t.samples[1].bits, 1u);
    EXPECT_EQ(t.samples[2].timeNs, 9000u);
    EXPECT_EQ(t.samples[2].bits, 0u); // x reads as 0
}

struct Damaged {
    const char* name;
    std::string text;
};

TEST(VcdReader, RefusesADamagedFile) {
    const Damaged cases[] = {
        {"empty", ""},
        {"no end of definitions", "$var wire 1 ! data $end\n"},
        {"cut inside a declaration", "$var wire 1 !"},
        {"cut inside a comment", "$comment never ends"},
        {"a wider wire", "$var wire 8 ! bus $end\n$enddefinitions $end\n"},
        {"one identifier twice", "$var wire 1 ! a $end\n$var wire 1 ! b $end\n$enddefinitions $end\n"},
        {"an unknown time scale", "$timescale 3 fs $end\n$enddefinitions $end\n"},
        {"text before the definitions end", "hello $enddefinitions $end\n"},
        {"a change of an undeclared wire", Header + "#0\n1?\n"},
        {"a change before any time", Header + "1!\n"},
        {"time going back", Header + "#10\n1!\n#9\n0!\n"},
        {"a time stamp of 25 digits", Header + "#1234567890123456789012345\n1!\n"},
        {"a time stamp that overflows in its scale", Header + "#18446744073709552\n1!\n"},
        {"a bad time stamp", Header + "#12a\n1!\n"},
        {"a vector change", Header + "#0\nb1010 !\n"},
        {"a lone hash", Header + "#\n"},
    };
    for (const auto& c : cases) {
        const Trace t = ReadVcd(c.text);
        EXPECT_NE(t.error, "") << c.name;
        EXPECT_TRUE(t.samples.empty()) << c.name;
    }
}

TEST(VcdReader, KeepsAtMostItsWireCount) {
    std::string text;
    for (std::size_t i = 0; i <= Trace::MaxWires; ++i) text += "$var wire 1 w" + std::to_string(i) + " n $end\n";
    text += "$enddefinitions $end\n";
    EXPECT_NE(ReadVcd(text).error, "");
}

TEST(VcdReader, RandomBytesAndCutDumpsNeverCrashIt) {
    std::mt19937 random(11);
    const std::string good = Header + "#0\n0!\n0\"\n#1\n1!\n#2\n1\"\n#3\n0\"\n";
    for (std::size_t cut = 0; cut < good.size(); ++cut) (void)ReadVcd(std::string_view(good).substr(0, cut));
    for (int n = 0; n < 300; ++n) {
        std::string text = n % 2 ? Header : std::string();
        const int length = static_cast<int>(random() % 200);
        for (int i = 0; i < length; ++i) text += static_cast<char>(random() % 256);
        (void)ReadVcd(text);
    }
}

TEST(VcdReader, ReadsOnlyRegularFiles) {
    EXPECT_NE(ReadVcdFile("/nonexistent/trace.vcd").error, "");
    EXPECT_NE(ReadVcdFile("/dev/zero").error, "");
    EXPECT_NE(ReadVcdFile(std::filesystem::temp_directory_path().string()).error, "");
}

TEST(VcdReader, SkipsTheMetaLineOfSigrokExports) {
    const Trace t = ReadVcd("META samplerate: 2000000\n" + Header + "#0 0! 1\"\n");
    ASSERT_EQ(t.error, "");
    ASSERT_EQ(t.samples.size(), 1u);
    EXPECT_EQ(t.samples[0].bits, 2u);
}

} // namespace
} // namespace vexor::wire
