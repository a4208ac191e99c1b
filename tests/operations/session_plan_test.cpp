// SPDX-License-Identifier: GPL-3.0-or-later
// The sessions of a Program: the part is powered down and up only where the address counter or
// a lower supply level needs it, the supply stays inside the part's range while it is powered
// (the level counter only counts up, through 10 V, so it may go down only with the part off),
// and a configuration word that protects memory is written only after that memory was read back.

#include <gtest/gtest.h>

#include <algorithm>

#include "catalogue/fuse_names.h"
#include "operations/program_command.h"
#include "operations/session.h"
#include "support/pic_rig.h"

namespace vexor::test {
namespace {

// Forwards to the board and notes, after every write with the supply switched on, the level at
// the part, and how often the supply was switched on.
class SupplyWatch : public hardware::Port {
public:
    explicit SupplyWatch(sim::SimulatedPort& board) : board_(board) {}
    bool open() override { return board_.open(); }
    bool close() override { return board_.close(); }
    bool write(std::uint16_t address, std::uint8_t value) override {
        const bool wasOn = board_.vddOn();
        const bool result = board_.write(address, value);
        if (board_.vddOn()) {
            if (!wasOn) ++powerUps;
            lowest = std::min(lowest, board_.supplyVolts());
            highest = std::max(highest, board_.supplyVolts());
        }
        return result;
    }
    bool read(std::uint16_t address, std::uint8_t& value) override { return board_.read(address, value); }

    int powerUps = 0;
    double lowest = 99;
    double highest = 0;

private:
    sim::SimulatedPort& board_;
};

// Program words 0..31, IDs, data bytes and the configuration word given.
void Image(session::Context& c, std::int32_t config) {
    const bool core12 = catalogue::IsTwelveBit(c.DeviceRecord.CoreType);
    const std::int32_t mask = core12 ? 0xFFF : 0x3FFF;
    for (std::size_t a = 0; a < 32; ++a)
        c.MemoryImage.ProgramWords[a] = static_cast<std::int32_t>(0x0A5 + 7 * a) & mask;
    c.MemoryImage.IdWords = {1, 2, 3, 4};
    for (std::size_t i = 0; i < 8; ++i) c.MemoryImage.DataBytes[i] = static_cast<std::int16_t>(0x40 + i);
    c.window.opEEdata.checked = c.DeviceRecord.LastDataAddress > 0;
    c.MemoryImage.ConfigWord = config & mask;
}

// The part's configuration names, as selecting it in the window loads them.
void LoadNames(session::Context& c) {
    std::int16_t parity = 0;
    ASSERT_TRUE(catalogue::LoadFuseNames(CataloguePath(), c.DeviceRecord.ConfigFamily, c.FuseNameTable, parity));
}

struct PlanCase {
    const char* device;
    bool production;
    bool blankTest;
    int powerUps; // at most
};

std::ostream& operator<<(std::ostream& out, const PlanCase& p) {
    return out << p.device << (p.production ? " production" : " prototype") << (p.blankTest ? " blank test" : "");
}

class SessionPlan : public testing::TestWithParam<PlanCase> {};

TEST_P(SessionPlan, PowersUpOnlyWhereTheCounterOrALowerLevelNeedsItAndStaysInsideTheSupplyRange) {
    const PlanCase& p = GetParam();
    PicRig rig(p.device);
    auto& c = *rig.context;
    if (p.production) rig.production();
    LoadNames(c);
    Image(c, c.DeviceRecord.ConfigFamily == 21 ? 0x1FF : 0x3FFF); // nothing protected (bandgap bits aside)
    c.window.chkTestBlank.checked = p.blankTest;
    SupplyWatch watch(*rig.board);
    c.lines.setPort(watch);
    // The factory calibration word at the last address (and the 12-bit backup after the IDs).
    const std::uint32_t last = c.DeviceRecord.LastProgramAddress;
    const auto calibration = [&rig, last] {
        const auto memory = rig.chip().exportMemory();
        std::vector<std::uint8_t> words;
        for (const std::uint32_t a : {last, last + 5})
            for (const std::uint32_t b : {2 * a, 2 * a + 1}) words.push_back(memory.count(b) ? memory.at(b) : 0xFF);
        return words;
    };
    const auto before = calibration();

    operations::cmdWrite_Click(c);

    c.lines.setPort(*rig.board);
    ASSERT_EQ(c.window.Statusbar.caption, "Operation OK") << rig.messageTexts().back();
    EXPECT_TRUE(c.ProgramVerified);
    EXPECT_LE(watch.powerUps, p.powerUps);
    const double low = p.production ? c.VddMin : 5.0;
    const double high = p.production ? std::max(5.0f, c.VddMax) : 5.0;
    EXPECT_GE(watch.lowest, low - 0.04);
    EXPECT_LE(watch.highest, high + 0.04) << "the level counted through the top with the part powered";
    EXPECT_TRUE(rig.boardOff());
    EXPECT_EQ(c.lines.VddStep(), hardware::ResetStep) << "the level back at 5.0 V";
    if (operations::CalibrationAtLastAddress(c.DeviceRecord.OscCalMode) &&
        c.DeviceRecord.CoreType != catalogue::CoreOtp12) {
        EXPECT_EQ(calibration(), before) << "the calibration words kept";
    }
}

// Prototype mode: a session for the blank test, the device-ID check and the erase, one to
// write, one to verify (the counter back at 0); the PIC18 and the EPROM parts need no erase,
// and the PIC18 finds every memory by its table pointer. Production mode: a session at each
// level the part has to go down to. A one-time-programmable part with a calibration word reads
// that word before it writes anything: without the blank test, in a session of its own.
INSTANTIATE_TEST_SUITE_P(Parts, SessionPlan,
                         testing::Values(PlanCase{"16F628A", false, true, 3}, PlanCase{"16F628A", true, true, 4},
                                         PlanCase{"16F628A", true, false, 4}, PlanCase{"12F675", false, false, 3},
                                         PlanCase{"12F675", true, true, 4}, PlanCase{"12F508", false, true, 3},
                                         PlanCase{"12F508", true, true, 4}, PlanCase{"16F88", true, true, 4},
                                         PlanCase{"12F683", true, true, 4}, PlanCase{"16C74", false, false, 2},
                                         PlanCase{"16C74", true, true, 4}, PlanCase{"12C508A", true, false, 4},
                                         PlanCase{"18F452", false, false, 1}, PlanCase{"18F452", true, false, 2}));

// A 12-bit configuration word is reached only where an entry puts the counter; one that
// protects nothing is written there before program memory, one that protects memory only
// after program memory was read back.
TEST(SessionPlan, ProtectionIsWrittenAfterTheVerifyThatItWouldHide) {
    for (const bool protect : {false, true}) {
        SCOPED_TRACE(protect ? "code protection on" : "code protection off");
        PicRig rig("12F508");
        auto& c = *rig.context;
        LoadNames(c);
        Image(c, protect ? 0xFE2 : 0xFEA); // CP0 (bit 3) programmed or not
        operations::cmdWrite_Click(c);
        ASSERT_EQ(c.window.Statusbar.caption, "Operation OK") << rig.messageTexts().back();
        EXPECT_EQ(rig.chip().exportMemory().at(2 * 0xFFF), protect ? 0xE2 : 0xEA);
    }
}

} // namespace
} // namespace vexor::test
