// SPDX-License-Identifier: GPL-3.0-or-later
// The rules of the programming documents that the chip models hold a programmer to: the entry
// order of the parts that must see VPP first or soon after VDD, the discharge time after End
// Programming, and the supply range of each kind of cycle. Each case shows the chip misbehaving as silicon would when
// the rule is broken, beside the same sequence done right.

#include <gtest/gtest.h>

#include "icsp_cycles.h"

namespace vexor::sim::testing {
namespace {

// Set for its internal oscillator with MCLR off, a part whose document asks VPP first runs its own
// program when VDD comes first; the 16F88, entered VDD first as DS39607B draws it, does so only
// when VPP follows later than tpu (250 us).
TEST(ProgrammingRules, APartSetForItsInternalOscillatorWithMclrOffAnswersOnlyWhenEnteredInTime) {
    struct Case {
        const char* part;
        std::uint16_t config; // internal oscillator, MCLR off
        bool vppFirst;
        double gapUs; // between the first supply and the second
        bool runs;
    };
    for (const Case& k : {Case{"12F675", 0x31D4, false, 100, true}, Case{"12F675", 0x31D4, true, 10, false},
                          Case{"16F628A", 0x3FD0, false, 100, true}, Case{"16F628A", 0x3FD0, true, 10, false},
                          Case{"16F88", 0x3FD0, false, 100, false}, Case{"16F88", 0x3FD0, false, 300, true}}) {
        SCOPED_TRACE(std::string(k.part) + (k.vppFirst ? " VPP first" : " VDD first") + " after " +
                     std::to_string(k.gapUs) + " us");
        Host h;
        IcspChip& chip = h.insert(k.part);
        chip.importMemory({{0, 0x5A},
                           {1, 0x0A},
                           {2 * 0x2007, static_cast<std::uint8_t>(k.config & 0xFF)},
                           {2 * 0x2007 + 1, static_cast<std::uint8_t>(k.config >> 8)}});
        const int line = h.routeLine();
        if (k.vppFirst) h.vpp(line, true);
        if (!k.vppFirst) h.vdd(true);
        h.waitUs(k.gapUs);
        if (k.vppFirst) h.vdd(true);
        if (!k.vppFirst) h.vpp(line, true);
        h.waitUs(100);
        EXPECT_EQ(chip.running(), k.runs);
        EXPECT_EQ(h.read(), k.runs ? 0x3FFFu : 0x0A5Au) << "a running part does not drive the data line";
        h.powerDown();
        h.waitUs(100);
        h.powerUp(0, true);
        EXPECT_EQ(h.read(), 0x0A5Au) << "the next session, entered VPP first, finds the part";
    }
    // The same configuration on a part whose pins are not shared with its oscillator or MCLR
    // (an external-clock part) never runs.
    Host h;
    IcspChip& chip = h.insert("16F84A");
    chip.importMemory({{0, 0x5A}, {1, 0x0A}});
    h.powerUp();
    EXPECT_FALSE(chip.running());
}

TEST(ProgrammingRules, ACommandInsideTheDischargeTimeAfterEndProgrammingIsLost) {
    for (const char* part : {"16F88", "16F873A", "16F77"}) {
        for (const double waitUs : {2.0, 110.0}) {
            SCOPED_TRACE(std::string(part) + " after " + std::to_string(waitUs) + " us");
            Host h;
            IcspChip& chip = h.insert(part);
            const PicPart& p = chip.part();
            h.powerUp();
            h.load(0x1234);
            const CycleSpec& cycle = p.beginOnly.kind != CycleKind::None ? p.beginOnly : p.begin;
            h.command(p.beginOnly.kind != CycleKind::None ? 0x18 : 0x08);
            h.waitUs(cycle.us + 50);
            h.command(p.endCommand);
            h.waitUs(waitUs);
            EXPECT_EQ(h.read() == 0x1234u, waitUs >= p.dischargeUs) << "a lost Read Data command sends nothing";
            EXPECT_EQ(chip.lostCommands(), waitUs >= p.dischargeUs ? 0u : 1u);
        }
    }
}

// Each document's supply range for each kind of cycle, one family after the other: started
// outside it, the cycle leaves the word as it was (unprogrammed, or unerased), as silicon would
// leave it; inside it, the same sequence takes. The levels are the board's steps (102: 4.0 V,
// 117: 4.59 V, 125: 4.9 V, 128: 5.0 V).
TEST(ProgrammingRules, ACycleOutsideItsDocumentsSupplyRangeLeavesTheCellsAsTheyWere) {
    enum class Kind { Begin, BeginOnly, ChipErase, BulkErase };
    struct Case {
        const char* part;
        Kind kind;
        unsigned step;
        bool takes;
    };
    const Case cases[] = {
        {"16F84A", Kind::Begin, 102, false}, // DS30262E: VDDP 4.5-5.5 V for every cycle
        {"16F84A", Kind::Begin, 128, true},
        {"16F628", Kind::Begin, 102, true},      // DS30034D: word operations from 2.0 V
        {"16F628", Kind::BulkErase, 102, false}, // and bulk erase from 4.5 V
        {"16F628A", Kind::BulkErase, 128, true}, // DS41196G: the same
        {"16F628A", Kind::BulkErase, 102, false},
        {"16F877", Kind::Begin, 102, true},      // DS39025F: Begin Erase Programming from 2.2 V,
        {"16F877", Kind::BeginOnly, 102, false}, // Begin Programming Only from 4.5 V
        {"16F877A", Kind::Begin, 102, true},     // DS39589B: the same split
        {"16F877A", Kind::BeginOnly, 102, false},
        {"16F877A", Kind::ChipErase, 102, false},
        {"16F88", Kind::BeginOnly, 102, true},  // DS39607B: programming from 2.0 V,
        {"16F88", Kind::ChipErase, 102, false}, // chip erase from 4.5 V
        {"16F88", Kind::ChipErase, 128, true},
        {"16F77", Kind::Begin, 125, true}, // DS30324B: VDDP 4.75-5.25 V
        {"16F77", Kind::Begin, 117, false},
        {"16F77", Kind::BulkErase, 117, false},
        {"12F675", Kind::Begin, 102, false}, // DS41191D: every cycle from 4.5 V
        {"12F675", Kind::Begin, 128, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.part) + " kind " + std::to_string(static_cast<int>(k.kind)) + " at step " +
                     std::to_string(k.step));
        Host h;
        IcspChip& chip = h.insert(k.part);
        const PicPart& p = chip.part();
        const bool erase = k.kind == Kind::ChipErase || k.kind == Kind::BulkErase;
        chip.importMemory({{0, 0xF0}, {1, 0x3F}}); // 3FF0h at address 0
        h.stepTo(128, k.step);
        h.powerUp(0, p.vppFirst);
        switch (k.kind) {
        case Kind::Begin:
            h.load(0x1230);
            runCycle(h, p.begin, 0x08, p.endCommand);
            break;
        case Kind::BeginOnly:
            h.load(0x1230);
            runCycle(h, p.beginOnly, 0x18, p.endCommand);
            break;
        case Kind::ChipErase:
            h.command(0x1F);
            h.waitUs(p.chipEraseUs + 50);
            break;
        case Kind::BulkErase:
            h.command(0x09);
            if (p.bulkErase == EraseStart::ArmedByBegin) h.command(0x08);
            h.waitUs(p.bulkEraseUs + 50);
            break;
        }
        const unsigned done = erase ? 0x3FFFu : 0x1230u;
        EXPECT_EQ(h.read(), k.takes ? done : 0x3FF0u);
        EXPECT_EQ(chip.cyclesOutsideSupply(), k.takes ? 0u : 1u);
        h.powerDown();
    }
}

} // namespace
} // namespace vexor::sim::testing
