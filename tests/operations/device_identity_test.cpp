// SPDX-License-Identifier: GPL-3.0-or-later
// The device-ID check on the simulated board: the table against the simulated parts, what each
// kind of chip in the socket answers, and the question of the window before a write.

#include <gtest/gtest.h>

#include "catalogue/device_ids.h"
#include "catalogue/enhanced_programming.h"
#include "operations/device_identity.h"
#include "operations/program_command.h"
#include "operations/write_fuses_command.h"
#include "sim/hv_family_parts.h"
#include "sim/pic18_parts.h"
#include "sim/pic_part.h"
#include "support/pic_rig.h"

namespace vexor::test {
namespace {

using operations::IdentityOutcome;

// Every row names a part the simulator models, with the ID its chip answers with.
TEST(DeviceIds, EveryRowIsTheSimulatedPartsId) {
    for (const auto& row : catalogue::DeviceIdRows()) {
        std::uint16_t simulated = 0;
        if (row.family == catalogue::IdFamily::Pic18) {
            const auto* part = sim::findPic18Part(row.name);
            if (part == nullptr) part = sim::findHvPic18Part(row.name);
            ASSERT_NE(part, nullptr) << row.name;
            simulated = static_cast<std::uint16_t>(part->devId2 << 8 | part->devId1);
        } else if (catalogue::FindEnhancedPart(row.name)) {
            // The key-entry parts: the ID their chip answers with in programming mode.
            PicRig rig(std::string(row.name));
            operations::Session s(*rig.context);
            simulated = static_cast<std::uint16_t>(operations::ReadDeviceIdentity(s).word & row.mask);
        } else {
            const auto* part = sim::findPicPart(row.name);
            if (part == nullptr) part = sim::findHvMidrangePart(row.name);
            ASSERT_NE(part, nullptr) << row.name;
            simulated = part->deviceId;
        }
        EXPECT_EQ(simulated, row.id) << row.name;
        EXPECT_EQ(row.id & ~row.mask, 0) << row.name << ": revision bits set";
        EXPECT_FALSE(row.document.empty()) << row.name;
        // Every revision bit set (bits 4:0, or 3:0 on the DS41244 parts) still names the part.
        const auto answering =
            catalogue::PartAnsweringWith(row.family, static_cast<std::uint16_t>(row.id | (~row.mask & 0x1F)));
        ASSERT_TRUE(answering.has_value()) << row.name;
        // The 18F2439/2539/4439/4539 answer with the IDs of the 18F242/252/442/452.
        EXPECT_EQ(answering->id, row.id) << row.name << ": revision bits are ignored";
    }
}

struct IdentityCase {
    const char* device;
    const char* chip;
    IdentityOutcome outcome;
    std::string message;
};

class Identity : public ::testing::TestWithParam<IdentityCase> {};

TEST_P(Identity, TellsWhatAnswered) {
    const auto& t = GetParam();
    PicRig rig(t.device, {}, t.chip);
    operations::Session s(*rig.context);
    const auto identity = operations::ReadDeviceIdentity(s);
    EXPECT_EQ(identity.outcome, t.outcome);
    EXPECT_EQ(identity.message, t.message);
    EXPECT_TRUE(rig.boardOff());
}

INSTANTIATE_TEST_SUITE_P(
    Chips, Identity,
    ::testing::Values(IdentityCase{"16F877", "16F877", IdentityOutcome::Match, ""},
                      IdentityCase{"16F877", "16F876", IdentityOutcome::WrongChip,
                                   "The chip in the socket answers as 16F876 (ID 09E0h), not 16F877"},
                      IdentityCase{"16F628A", "16F84A", IdentityOutcome::WrongChip,
                                   "The chip in the socket answers as 16F84A (ID 0560h), not 16F628A"},
                      IdentityCase{"16F877", "empty", IdentityOutcome::NoChip, operations::NoChipMessage},
                      // The HV version and the plain part answer apart (DS41284C Table 5-1).
                      IdentityCase{"12HV615", "12F615", IdentityOutcome::WrongChip,
                                   "The chip in the socket answers as 12F615 (ID 2180h), not 12HV615"},
                      IdentityCase{"16F737", "16F737", IdentityOutcome::Match, ""},
                      IdentityCase{"12F675", "12F675", IdentityOutcome::Match, ""},
                      IdentityCase{"18F452", "18F452", IdentityOutcome::Match, ""},
                      IdentityCase{"18F452", "18F242", IdentityOutcome::WrongChip,
                                   "The chip in the socket answers as 18F242 (ID 0480h), not 18F452"},
                      IdentityCase{"18F452", "empty", IdentityOutcome::NoChip, operations::NoChipMessage},
                      IdentityCase{"16C74", "empty", IdentityOutcome::NoId, ""},
                      // The erasable 12-bit parts have no device ID: the check passes them by.
                      IdentityCase{"12F508", "12F508", IdentityOutcome::NoId, ""},
                      IdentityCase{"16F57", "empty", IdentityOutcome::NoId, ""}),
    [](const auto& param) { return std::string(param.param.device) + "_in_" + param.param.chip; });

// Write Fuses Only asks too; No leaves the configuration word as it was.
TEST(Identity, WriteFusesLeavesAnotherPartAloneWhenTold) {
    PicRig rig("16F877", {}, "16F876");
    auto& c = *rig.context;
    c.MemoryImage.ConfigWord = 0x3F31;
    rig.frontend.answers = {session::Answer::No};
    const auto before = rig.chip().exportMemory();
    operations::cmdWriteFuse_Click(c);
    EXPECT_EQ(
        rig.messageTexts(),
        std::vector<std::string>{"The chip in the socket answers as 16F876 (ID 09E0h), not 16F877. Go on anyway?"});
    EXPECT_EQ(c.window.Statusbar.caption, "Operation cancelled");
    EXPECT_EQ(rig.chip().exportMemory(), before);
    EXPECT_TRUE(rig.boardOff());
}

// The window asks; No leaves the chip as it was, Yes programs it anyway. With the blank test on
// the ID is read in the blank test's session, and on a PIC18 in the write's own session, before
// anything is written; the question is the same. The read-back then tells whether the other
// part holds the image: the 18F242 has half the 18F452's program memory.
TEST(Identity, TheWindowAsksBeforeWritingAnotherPart) {
    struct Case {
        const char* device;
        const char* chip;
        bool blankTest;
        const char* asked;
        const char* statusAfterYes;
    };
    const Case cases[] = {
        {"16F877", "16F876", false, "The chip in the socket answers as 16F876 (ID 09E0h), not 16F877. Go on anyway?",
         "Operation OK"},
        {"16F877", "16F876", true, "The chip in the socket answers as 16F876 (ID 09E0h), not 16F877. Go on anyway?",
         "Operation OK"},
        {"18F452", "18F242", false, "The chip in the socket answers as 18F242 (ID 0480h), not 18F452. Go on anyway?",
         "Writing error"},
    };
    for (const auto& t : cases)
        for (const auto answer : {session::Answer::No, session::Answer::Yes}) {
            SCOPED_TRACE(std::string(t.device) + (t.blankTest ? " with the blank test" : ""));
            PicRig rig(t.device, {}, t.chip);
            auto& c = *rig.context;
            c.window.chkTestBlank.checked = t.blankTest;
            c.MemoryImage.ProgramWords[0] = 0x2805;
            rig.frontend.answers = {answer};
            const auto before = rig.chip().exportMemory();
            operations::cmdWrite_Click(c);
            ASSERT_FALSE(rig.frontend.messages.empty());
            const auto& asked = rig.frontend.messages.front();
            EXPECT_EQ(asked.text, t.asked);
            EXPECT_EQ(asked.buttons, session::Buttons::YesNo);
            if (answer == session::Answer::No) {
                EXPECT_EQ(c.window.Statusbar.caption, "Operation cancelled");
                EXPECT_EQ(rig.chip().exportMemory(), before) << "nothing written";
            } else {
                EXPECT_EQ(c.window.Statusbar.caption, t.statusAfterYes);
                EXPECT_EQ(rig.chip().exportMemory().at(0), 0x05);
            }
            EXPECT_TRUE(rig.boardOff());
        }
}

// A wrong part that is not blank: the window names the part first, and asks about erasing only
// when told to go on; no question is asked with the chip powered.
TEST(Identity, AnotherPartIsNamedBeforeItsBlankTest) {
    for (const auto answer : {session::Answer::No, session::Answer::Yes}) {
        PicRig rig("16F877", {}, "16F876");
        auto& c = *rig.context;
        rig.chip().importMemory({{0, 0x05}, {1, 0x28}});
        c.window.chkTestBlank.checked = true;
        c.MemoryImage.ProgramWords[0] = 0x2806;
        bool poweredWhileAsked = false;
        rig.frontend.onMessage = [&] { poweredWhileAsked = poweredWhileAsked || !rig.boardOff(); };
        rig.frontend.answers = {answer, session::Answer::No};
        operations::cmdWrite_Click(c);
        std::vector<std::string> asked{
            "The chip in the socket answers as 16F876 (ID 09E0h), not 16F877. Go on anyway?"};
        if (answer == session::Answer::Yes) asked.push_back("PIC not erased, continue?");
        EXPECT_EQ(rig.messageTexts(), asked);
        EXPECT_EQ(c.window.Statusbar.caption, "Operation cancelled");
        EXPECT_EQ(rig.chip().exportMemory().at(0), 0x05) << "left as it was";
        EXPECT_FALSE(poweredWhileAsked);
        EXPECT_TRUE(rig.boardOff());
    }
}

} // namespace
} // namespace vexor::test
