// SPDX-License-Identifier: GPL-3.0-or-later
// The rule checks on small hand-made wires: a clean ICSP session of a VPP-first part passes,
// as does a clean low-voltage key entry, and each fault a programmer can put on the wire (VPP on
// a key-entry part, a wrong key, the key too soon, the wrong entry order, a short hold, a short
// cycle, a command the document lacks, a cycle off the nominal supply, a careless exit, a
// short PIC18 programming hold, serial-EEPROM reads and writes left unfinished) is found
// under its own rule; and the board's timings are measured from such a wire.

#include <gtest/gtest.h>

#include "wire/board_timings.h"
#include "wire/wire_checks.h"

namespace vexor::wire {
namespace {

// Builds socket lines one port write at a time, 1 us apart unless told otherwise.
struct WireBuilder {
    std::vector<Lines> lines;
    Lines now;
    WireBuilder() {
        now.level = 128;
        now.dataOut = false;
        now.data = false;
        lines.push_back(now);
    }
    void write(std::uint64_t afterNs = 1000) {
        now.t += afterNs;
        lines.push_back(now);
    }
    void wait(double us) { now.t += static_cast<std::uint64_t>(us * 1000); }
    void bits(std::uint32_t value, int n) {
        for (int i = 0; i < n; ++i) {
            now.clock = true;
            now.data = now.dataOut = ((value >> i) & 1) != 0;
            write();
            now.clock = false;
            write();
        }
        now.data = now.dataOut = false;
    }
    // A frame the part drives: the host releases the line for the 14 data bits.
    void readFrame(std::uint16_t v) {
        wait(2);
        const std::uint32_t f = static_cast<std::uint32_t>(v) << 1;
        for (int i = 0; i < 16; ++i) {
            const bool partDrives = i >= 1 && i <= 14;
            now.clock = true;
            now.dataOut = partDrives;
            now.data = partDrives && ((f >> i) & 1) != 0;
            write();
            now.clock = false;
            write();
        }
        now.data = now.dataOut = false;
    }
    void command(std::uint8_t c) { bits(c, 6); }
    void frame(std::uint16_t v) {
        wait(2);
        bits(static_cast<std::uint32_t>(v) << 1, 16);
    }
};

// The 16F628A row: VPP first, TPPDP 5 us, Begin Programming at least 4 ms (TPROG of DS41196G).
struct IcspScript {
    bool vddFirst = false;
    double holdUs = 10;
    double cycleUs = 4500;
    std::uint8_t extra = 0x06; // a command between the load and the cycle (Increment Address)
    bool offTogether = false;
    std::uint8_t cycleLevel = 128;
};

std::vector<Lines> Icsp(const IcspScript& s) {
    WireBuilder w;
    if (s.vddFirst) {
        w.now.vdd = true;
        w.write();
        w.wait(s.holdUs);
        w.now.vpp = 1;
        w.write();
    } else {
        w.now.vpp = 1;
        w.write();
        w.wait(s.holdUs);
        w.now.vdd = true;
        w.write();
    }
    w.wait(10);
    w.command(0x06); // Increment Address: the counter at 1
    w.command(0x02); // Load Data for Program Memory
    w.frame(0x1234);
    w.command(s.extra);
    w.now.level = s.cycleLevel;
    w.write();
    w.command(0x08); // Begin Programming
    w.wait(s.cycleUs);
    w.now.level = 128;
    w.command(0x04); // Read Data from Program Memory
    w.readFrame(0x1234);
    w.wait(10);
    if (s.offTogether) {
        w.now.vpp = 0;
        w.now.vdd = false;
        w.write();
    } else {
        w.now.vpp = 0;
        w.write();
        w.now.vdd = false;
        w.write();
    }
    return w.lines;
}

struct IcspCase {
    const char* name;
    IcspScript script;
    std::vector<Rule> expected; // none: a clean wire
};

TEST(RuleChecks, IcspSessionFaultsAreFoundUnderTheirRule) {
    const PartRules* part = FindPartRules("16F628A");
    ASSERT_NE(part, nullptr);
    const IcspCase cases[] = {
        {"clean", {}, {}},
        {"VDD first on a VPP-first part", {.vddFirst = true}, {Rule::Power}},
        {"VDD 2 us after VPP", {.holdUs = 2}, {Rule::Power}},
        {"a 3 ms programming cycle", {.cycleUs = 3000}, {Rule::Timing}},
        {"Bulk Erase Setup 1, which DS41196 lacks", {.extra = 0x01}, {Rule::Commands}},
        {"programming at 4.5 V", {.cycleLevel = 115}, {Rule::Supply}},
        {"VPP and VDD off in one write", {.offTogether = true}, {Rule::Power}},
    };
    for (const auto& c : cases) {
        const WireReport report = CheckWire(Icsp(c.script), *part, Operation::Program, false);
        std::vector<Rule> found;
        for (const auto& f : report.findings)
            if (found.empty() || found.back() != f.rule) found.push_back(f.rule);
        EXPECT_EQ(found, c.expected) << c.name << ":\n" << Describe(report.findings);
        EXPECT_EQ(report.cycles, 1) << c.name;
        if (c.script.extra == 0x06) {
            // Load at 1, Increment to 2: the cycle writes the word at 2 only when the latch
            // was loaded there, so the word loaded at 1 is written nowhere.
            EXPECT_EQ(report.written.count(2), 0u) << c.name;
        } else {
            EXPECT_EQ(report.written.at(1), 0x1234u) << c.name;
        }
    }
}

TEST(RuleChecks, AnEraseRunWithoutTheDocumentsSequenceIsFound) {
    const PartRules* part = FindPartRules("16F628A");
    ASSERT_NE(part, nullptr);
    const WireReport report = CheckWire(Icsp({}), *part, Operation::Erase, false);
    ASSERT_EQ(report.findings.size(), 1u) << Describe(report.findings);
    EXPECT_EQ(report.findings[0].rule, Rule::Commands);
}

TEST(BoardTimings, MeasuresEntriesExitsGapsAndTheWaitAfterALevelChange) {
    // A VPP-first session, then 2 ms later a VDD-first one that programs at another level.
    std::vector<Lines> lines = Icsp({});
    const std::uint64_t shift = lines.back().t + 2'000'000;
    for (Lines l : Icsp({.vddFirst = true, .holdUs = 50, .cycleLevel = 115})) {
        l.t += shift;
        lines.push_back(l);
    }
    const BoardTimings b = MeasureBoard(lines);
    const auto expect = [](const Span& span, int count, double minUs, double maxUs, const char* what) {
        EXPECT_EQ(span.count, count) << what;
        EXPECT_NEAR(span.minUs, minUs, 1e-6) << what;
        EXPECT_NEAR(span.maxUs, maxUs, 1e-6) << what;
    };
    // Every write of the builder takes 1 us.
    expect(b.vppToVdd, 1, 11, 11, "VPP to VDD");
    expect(b.vddToVpp, 1, 51, 51, "VDD to VPP");
    expect(b.entryToClock, 2, 11, 11, "entry to the first clock");
    expect(b.vppOffToVddOff, 2, 1, 1, "VPP off to VDD off");
    expect(b.offGaps, 1, 2001, 2001, "the power-off gap (none before the first session)");
    expect(b.levelToClock, 2, 0, 1, "level change to the next clock");
    const std::string text = DescribeBoard(b);
    EXPECT_NE(text.find("  VPP on to VDD on: 11 us (1 VPP-first entries)\n"), std::string::npos) << text;
    EXPECT_NE(text.find("  power off between sessions: 2.001 ms (1 gaps)\n"), std::string::npos) << text;
    expect(b.vddToClock, 0, 0, 0, "VDD on to the first clock with VPP off (none: each session switches VPP on)");
}

// The low-voltage key entry of a 16LF1827: VDD at 3.29 V, TENTH, the key and its 33rd clock, one
// word loaded and written by an internally timed cycle, read back.
struct KeyScript {
    bool vppOn = false;
    double tenthUs = 300;
    std::uint32_t key = 0x4D434850;
    double cycleUs = 3000;
    std::uint8_t level = 84;
};

std::vector<Lines> KeyEntry(const KeyScript& s) {
    WireBuilder w;
    w.now.level = s.level;
    w.write();
    w.now.vdd = true;
    w.write();
    if (s.vppOn) {
        w.now.vpp = 1;
        w.write();
    }
    w.wait(s.tenthUs);
    w.bits(s.key, 32);
    w.bits(0, 1); // the 33rd clock
    w.wait(2);
    w.command(0x02); // Load Data for Program Memory
    w.frame(0x1234);
    w.wait(2);
    w.command(0x08); // Begin Internally Timed Programming
    w.wait(s.cycleUs);
    w.command(0x04); // Read Data from Program Memory
    w.readFrame(0x1234);
    w.wait(10);
    w.now.vpp = 0;
    w.write();
    w.now.vdd = false;
    w.write();
    return w.lines;
}

TEST(RuleChecks, KeyEntryFaultsAreFoundUnderTheirRule) {
    const PartRules* part = FindPartRules("16LF1827");
    ASSERT_NE(part, nullptr);
    const struct {
        const char* name;
        KeyScript script;
        std::vector<Rule> expected;
    } cases[] = {
        {"clean", {}, {}},
        {"VPP switched on", {.vppOn = true}, {Rule::Power}},
        {"the key bit-reversed", {.key = 0x0A12C2B2}, {Rule::Commands}},
        {"the key 100 us after VDD", {.tenthUs = 100}, {Rule::Timing}},
        {"a 1 ms programming cycle", {.cycleUs = 1000}, {Rule::Timing}},
        {"5.0 V on an LF part", {.level = 128}, {Rule::Supply}},
    };
    for (const auto& c : cases) {
        const WireReport report = CheckWire(KeyEntry(c.script), *part, Operation::Program, false);
        // The board's hold before the key, as --check-trace reports it (every write takes 1 us).
        const Span hold = MeasureBoard(KeyEntry(c.script)).vddToClock;
        EXPECT_EQ(hold.count, c.script.vppOn ? 0 : 1) << c.name;
        if (!c.script.vppOn) {
            EXPECT_NEAR(hold.minUs, c.script.tenthUs + 1, 1e-6) << c.name;
        }
        std::vector<Rule> found;
        for (const auto& f : report.findings)
            if (found.empty() || found.back() != f.rule) found.push_back(f.rule);
        EXPECT_EQ(found, c.expected) << c.name << ":\n" << Describe(report.findings);
        if (c.expected.empty()) {
            EXPECT_EQ(report.cycles, 1);
            EXPECT_EQ(report.written.at(0), 0x1234u);
        }
    }
}

// PIC18: a Table Write that starts programming, then the NOP whose fourth clock holds P9.
std::vector<Lines> Pic18Program(double holdUs, double lowUs) {
    WireBuilder w;
    w.now.vdd = true;
    w.write();
    w.wait(10);
    w.now.vpp = 2;
    w.write();
    w.wait(10);
    w.bits(0xF, 4);
    w.bits(0x1234, 16);
    w.bits(0x0, 3);
    w.now.clock = true;
    w.write();
    w.wait(holdUs);
    w.now.clock = false;
    w.write();
    w.wait(lowUs);
    w.bits(0x0000, 16);
    w.now.vpp = 0;
    w.write();
    w.now.vdd = false;
    w.write();
    return w.lines;
}

TEST(RuleChecks, Pic18ProgrammingHoldsAreMeasured) {
    const PartRules* part = FindPartRules("18F452");
    ASSERT_NE(part, nullptr);
    const auto rules = [&](double hold, double low) {
        std::vector<Rule> found;
        const WireReport report = CheckWire(Pic18Program(hold, low), *part, Operation::Program, false);
        for (const auto& f : report.findings) found.push_back(f.rule);
        return found;
    };
    EXPECT_EQ(rules(1100, 10), std::vector<Rule>{});
    EXPECT_EQ(rules(900, 10), std::vector<Rule>{Rule::Timing}); // P9
    EXPECT_EQ(rules(1100, 3), std::vector<Rule>{Rule::Timing}); // P10
    const WireReport report = CheckWire(Pic18Program(1100, 10), *part, Operation::Program, false);
    EXPECT_EQ(report.written.at(0), 0x34u);
    EXPECT_EQ(report.written.at(1), 0x12u);
}

// I2C: SDA on the data line, SCL on the clock line; the host's bits and the part's.
struct Bus {
    WireBuilder w;
    Bus() {
        w.now.vdd = true;
        w.now.data = w.now.dataOut = true;
        w.now.clock = true;
        w.write();
    }
    void start() { // also a repeated START: SDA up, SCL up, SDA down
        w.now.data = w.now.dataOut = true;
        w.write();
        w.now.clock = true;
        w.write();
        w.now.data = w.now.dataOut = false;
        w.write();
        w.now.clock = false;
        w.write();
    }
    void stop() {
        w.now.data = w.now.dataOut = false;
        w.write();
        w.now.clock = true;
        w.write();
        w.now.data = w.now.dataOut = true;
        w.write();
    }
    void bit(bool b) {
        w.now.data = w.now.dataOut = b;
        w.write();
        w.now.clock = true;
        w.write();
        w.now.clock = false;
        w.write();
    }
    void byte(std::uint8_t v, bool ack) {
        for (int i = 7; i >= 0; --i) bit(((v >> i) & 1) != 0);
        bit(!ack);
    }
    std::vector<Lines> off() {
        w.now.vdd = false;
        w.now.clock = false;
        w.now.data = w.now.dataOut = false;
        w.write();
        return w.lines;
    }
};

std::vector<Rule> SerialRules(std::vector<Lines> lines) {
    const PartRules* part = FindPartRules("24C16");
    std::vector<Rule> found;
    const WireReport report = CheckWire(lines, *part, Operation::Read, false);
    for (const auto& f : report.findings) found.push_back(f.rule);
    return found;
}

TEST(RuleChecks, SerialEepromTransfersMustEndAsTheDataSheetSays) {
    { // a write, a busy poll, an answered poll, a read of two bytes ended by a no-acknowledge
        Bus b;
        b.start();
        b.byte(0xA0, true);
        b.byte(0x10, true);
        b.byte(0x55, true);
        b.stop();
        b.start();
        b.byte(0xA0, false);
        b.stop();
        b.start();
        b.byte(0xA0, true);
        b.byte(0x10, true);
        b.start();
        b.byte(0xA1, true);
        b.byte(0x55, true);
        b.byte(0x66, false);
        b.stop();
        EXPECT_EQ(SerialRules(b.off()), std::vector<Rule>{});
    }
    { // the last byte of a read acknowledged
        Bus b;
        b.start();
        b.byte(0xA1, true);
        b.byte(0x55, true);
        b.stop();
        EXPECT_EQ(SerialRules(b.off()), std::vector<Rule>{Rule::SerialBus});
    }
    { // a write whose cycle nobody waits for
        Bus b;
        b.start();
        b.byte(0xA0, true);
        b.byte(0x10, true);
        b.byte(0x55, true);
        b.stop();
        EXPECT_EQ(SerialRules(b.off()), std::vector<Rule>{Rule::SerialBus});
    }
}

} // namespace
} // namespace vexor::wire
