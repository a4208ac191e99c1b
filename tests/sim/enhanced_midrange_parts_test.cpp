// SPDX-License-Identifier: GPL-3.0-or-later
// Self-check of the enhanced mid-range part table: every part of its three documents is there,
// each row holds together, and the simulator builds each of them by name.

#include <gtest/gtest.h>

#include <bit>
#include <set>
#include <string>

#include "sim/enhanced_midrange_chip.h"
#include "sim/make_chip.h"
#include "sim/simulated_port.h"

namespace vexor::sim {
namespace {

// Walks the whole part table once, checking each row against itself and collecting names and
// device IDs on the way, then compares the names with the documented list. Because whole sets are
// compared, an extra part fails the test just as a missing one does. Each row is also built
// through makeChip under its name with "PIC" in front, which ties the table to the simulator's own
// lookup.
TEST(EnhancedMidrangeParts, EveryPartOfTheDocumentsIsThereAndEveryRowHoldsTogether) {
    const std::set<std::string> documented = {
        "16F1826", "16F1827",  "16LF1826", "16LF1827", "16F1933",  "16F1934",  "16F1936",  "16F1937", "16F1938",
        "16F1939", "16LF1933", "16LF1934", "16LF1936", "16LF1937", "16LF1938", "16LF1939", "16F722",  "16F723",
        "16F724",  "16F726",   "16F727",   "16LF722",  "16LF723",  "16LF724",  "16LF726",  "16LF727"};
    std::set<std::string> names;
    std::set<std::uint16_t> ids;
    for (const EnhancedMidrangePart& p : enhancedMidrangeParts()) {
        SCOPED_TRACE(std::string(p.name));
        names.insert(std::string(p.name));
        EXPECT_TRUE(ids.insert(p.deviceId).second) << "duplicate device ID";
        EXPECT_EQ(p.deviceId & 0x1Fu, 0u) << "the revision bits vary by chip";
        // With a power of two, an address can be wrapped into program memory by masking.
        EXPECT_TRUE(std::has_single_bit(p.programWords));
        EXPECT_LE(p.programWords, p.configBase);
        // Rows must tile program memory and latch groups must tile a row, so that no erase or
        // write block straddles a boundary.
        EXPECT_EQ(p.programWords % p.rowWords, 0u);
        EXPECT_EQ(p.rowWords % p.latches, 0u);
        EXPECT_TRUE(p.pins == 18 || p.pins == 28 || p.pins == 40);
        EXPECT_EQ(p.route, p.pins == 18 ? VppRoute::Vpp1 : VppRoute::Vpp2);
        EXPECT_EQ(p.mclrPin, p.pins == 18 ? 4u : 1u) << "the socket pin the route reaches";
        EXPECT_LT(p.vihhMax, SimulatedPort::VppVolts) << "the board's VPP damages every one of them";
        EXPECT_EQ(p.config1Mask & (p.cpBit | p.cpdBit), p.cpBit | p.cpdBit);
        // A part without an LVP bit has 0 here and passes too, since any mask ANDed with 0 is 0.
        EXPECT_EQ(p.config2Mask & p.lvpBit, p.lvpBit);
        EXPECT_LT(p.vddMin, p.bulkEraseVddMin);
        EXPECT_LT(p.bulkEraseVddMin, p.vddMax);
        EXPECT_LT(p.tpextMinUs, p.tpextMaxUs);
        EXPECT_LE(p.tpintUs, p.tpintConfigUs);
        EXPECT_FALSE(p.document.empty());

        const auto chip = makeChip("PIC" + std::string(p.name), 1, {});
        // An assertion, not an expectation, because the lines below dereference the chip. A
        // failure here ends the walk at this part.
        ASSERT_NE(dynamic_cast<EnhancedMidrangeChip*>(chip.get()), nullptr);
        EXPECT_EQ(chip->name(), p.name);
        EXPECT_EQ(chip->vppRoute(), p.route);
    }
    EXPECT_EQ(names, documented);
    // The lookup accepts lower case and the "pic" prefix.
    EXPECT_EQ(findEnhancedMidrangePart("pic16lf1939")->programWords, 16384);
    EXPECT_EQ(makeChip("12F1822", 1, {}), nullptr) << "no document at hand covers it";
}

} // namespace
} // namespace vexor::sim
