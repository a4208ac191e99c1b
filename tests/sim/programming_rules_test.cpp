// The rules of the programming documents that the chip models hold a programmer to: the entry
// order of the parts that must see VPP first, the discharge time after End Programming, and the
// supply range of program cycles. Each case shows the chip misbehaving as silicon would when
// the rule is broken, beside the same sequence done right.

#include <gtest/gtest.h>

#include "icsp_cycles.h"

namespace vexor::sim::testing {
namespace {

TEST(ProgrammingRules, APartSetForItsInternalOscillatorWithMclrOffAnswersOnlyWhenEnteredVppFirst) {
    struct Case {
        const char* part;
        std::uint16_t config; // internal oscillator, MCLR off
    };
    for (const Case& k : {Case{"12F675", 0x31D4}, Case{"16F628A", 0x3FD0}, Case{"16F88", 0x3FD0}}) {
        for (const bool vppFirst : {false, true}) {
            SCOPED_TRACE(std::string(k.part) + (vppFirst ? " VPP first" : " VDD first"));
            Host h;
            IcspChip& chip = h.insert(k.part);
            chip.importMemory({{0, 0x5A},
                               {1, 0x0A},
                               {2 * 0x2007, static_cast<std::uint8_t>(k.config & 0xFF)},
                               {2 * 0x2007 + 1, static_cast<std::uint8_t>(k.config >> 8)}});
            h.powerUp(0, vppFirst);
            EXPECT_EQ(chip.running(), !vppFirst);
            EXPECT_EQ(h.read(), vppFirst ? 0x0A5Au : 0x3FFFu) << "a running part does not drive the data line";
            h.powerDown();
            h.waitUs(100);
            h.powerUp(0, true);
            EXPECT_EQ(h.read(), 0x0A5Au) << "the next session, entered VPP first, finds the part";
        }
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

TEST(ProgrammingRules, CellsProgrammedBelowTheProgramRangeReadWrongAtTheTopOfTheSupplyRange) {
    struct Case {
        unsigned programStep; // the supply counter while programming (128: 5.0 V, 102: 4.0 V)
        bool reliable;
    };
    for (const char* part : {"16F84A", "12F675", "16F88"}) {
        for (const Case k : {Case{128, true}, Case{102, false}}) {
            SCOPED_TRACE(std::string(part) + " programmed at step " + std::to_string(k.programStep));
            Host h;
            IcspChip& chip = h.insert(part);
            const PicPart& p = chip.part();
            h.stepTo(128, k.programStep);
            h.powerUp(0, p.vppFirst);
            h.load(0x1234);
            programCycle(h, p);
            EXPECT_EQ(h.read(), 0x1234u) << "at the supply it was programmed at";
            h.powerDown();
            h.stepTo(k.programStep, 141); // 5.5 V
            h.powerUp(0, p.vppFirst);
            EXPECT_EQ(h.read(), k.reliable ? 0x1234u : 0x1235u);
            h.powerDown();
        }
    }
}

} // namespace
} // namespace vexor::sim::testing
