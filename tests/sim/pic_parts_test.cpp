// SPDX-License-Identifier: GPL-3.0-or-later
// Self-check of the simulator's part table: every row is consistent with itself and with
// the rules of its family.

#include <gtest/gtest.h>

#include <bit>
#include <set>
#include <string>

#include "sim/pic_part.h"

namespace vexor::sim {
namespace {

bool external(const CycleSpec& c) {
    return c.kind == CycleKind::ExternalProgram || c.kind == CycleKind::ExternalEraseProgram ||
           c.kind == CycleKind::Pulse;
}

TEST(PicParts, ListsEveryTwelveAndFourteenBitPartTheCatalogueCarries) {
    for (const char* name :
         {"12C508",  "12C508A", "12C509",  "12C509A", "12CE518", "12CE519", "16C505", "16C554",  "16C556",  "16C558",
          "16C61",   "16C62",   "16C63",   "16C64",   "16C65",   "16C71",   "16C72",  "16C73",   "16C74",   "16C76",
          "16C77",   "16C620",  "16C621",  "16C622",  "14000",   "16C84",   "16F83",  "16F84",   "16F84A",  "16F627",
          "16F628",  "16F627A", "16F628A", "16F648A", "16F870",  "16F871",  "16F872", "16F873",  "16F874",  "16F876",
          "16F877",  "16F873A", "16F874A", "16F876A", "16F877A", "16F73",   "16F74",  "16F76",   "16F77",   "16F818",
          "16F819",  "16F87",   "16F88",   "12F629",  "12F675",  "16F630",  "16F676", "16C62A",  "16C62B",  "16C63A",
          "16C64A",  "16C65A",  "16C65B",  "16C66",   "16C67",   "16C72A",  "16C73A", "16C73B",  "16C74A",  "16C74B",
          "16C620A", "16C621A", "16C622A", "16C712",  "16C716",  "12C671",  "12C672", "12CE673", "12CE674", "16C710",
          "16C711",  "16C715",  "16C642",  "16C662",  "16C773",  "16C774",  "16C557"})
        EXPECT_NE(findPicPart(name), nullptr) << name;
    EXPECT_NE(findPicPart("pic16f628a"), nullptr);
    EXPECT_EQ(findPicPart("16F999"), nullptr);
}

TEST(PicParts, EveryRowIsConsistent) {
    std::set<std::string_view> names;
    std::set<std::uint16_t> ids;
    for (const PicPart& p : picParts()) {
        SCOPED_TRACE(std::string(p.name));
        EXPECT_TRUE(names.insert(p.name).second) << "duplicate name";
        EXPECT_TRUE(std::has_single_bit(p.programWords));
        EXPECT_LE(p.programWords, p.core == PicCore::Baseline12 ? 2048u : 8192u);
        if (p.dataBytes) {
            EXPECT_TRUE(std::has_single_bit(p.dataBytes));
        }
        EXPECT_TRUE(p.latches == 1 || p.latches == 2 || p.latches == 4 || p.latches == 8);
        EXPECT_EQ(p.programWords % p.latches, 0u);
        EXPECT_TRUE(p.pins == 8 || p.pins == 14 || p.pins == 18 || p.pins == 28 || p.pins == 40);
        const VppRoute expected = p.name == "14000" ? VppRoute::Vpp3 : p.pins >= 28 ? VppRoute::Vpp2 : VppRoute::Vpp1;
        EXPECT_EQ(p.route, expected);
        EXPECT_NE(p.begin.kind, CycleKind::None) << "every part has Begin Programming";
        const bool needsEnd =
            external(p.begin) || external(p.beginOnly) || external(p.beginData) || external(p.beginOnlyData);
        EXPECT_EQ(p.endCommand != 0, needsEnd);
        for (const CycleSpec* c : {&p.begin, &p.beginOnly, &p.beginData, &p.beginOnlyData})
            if (c->kind != CycleKind::None && c->kind != CycleKind::Pulse) {
                EXPECT_GE(c->us, 1000u);
            }
        if (p.dataBytes == 0) {
            EXPECT_EQ(p.beginData.kind, CycleKind::None);
        }
        EXPECT_NE(p.cpMask, 0u);
        EXPECT_EQ(p.cpMask & ~wordMask(p.core), 0u);
        EXPECT_GT(p.minVdd, 0.0);
        EXPECT_LT(p.minVdd, 4.5);
        if (p.eprom) {
            EXPECT_EQ(p.begin.kind, CycleKind::Pulse);
            EXPECT_EQ(p.endCommand, 0x0E);
            EXPECT_EQ(p.bulkErase, EraseStart::None);
            EXPECT_EQ(p.chipEraseUs, 0u);
            EXPECT_EQ(p.dataBytes, 0u);
            EXPECT_FALSE(p.cpDisableSequence);
            EXPECT_GE(p.maxPulseNeed, 1u);
            EXPECT_LE(p.maxPulseNeed, p.core == PicCore::Baseline12 ? 8u : 25u);
            EXPECT_EQ(p.marginFactor, p.core == PicCore::Baseline12 ? 11u : 3u);
        } else {
            EXPECT_EQ(p.core, PicCore::Midrange14);
            EXPECT_TRUE(p.bulkErase != EraseStart::None || p.chipEraseUs != 0 || p.cpDisableSequence)
                << "flash parts erase";
            EXPECT_GT(p.bulkEraseUs, 0u);
        }
        if (p.core == PicCore::Baseline12) {
            EXPECT_TRUE(p.osccal);
            EXPECT_LT(p.programWords + 4u, 0xFFFu) << "IDs below the configuration word";
        }
        if (p.deviceId != 0) {
            EXPECT_EQ(p.deviceId & 0x1F, 0) << "revision bits";
            EXPECT_TRUE(ids.insert(p.deviceId).second) << "duplicate device ID";
        }
        EXPECT_EQ(p.bandgap, p.name == "12F629" || p.name == "12F675" || p.name == "16F630" || p.name == "16F676");
        EXPECT_EQ(p.calibrationArea, p.name == "14000");
        const bool twoConfigWords = p.name == "16F87" || p.name.starts_with("16F88");
        EXPECT_TRUE(p.configWords == 1 || (p.configWords == 2 && twoConfigWords));
        if (p.calibrationWords != 0) {
            EXPECT_GE(p.calibrationAt, p.configWords == 2 ? 0x2009u : 0x2008u) << "after the configuration words";
            EXPECT_LE(p.calibrationAt + p.calibrationWords, 0x200Au);
            EXPECT_FALSE(p.osccal) << "one kind of factory calibration";
        }
        if (p.rowEraseUs != 0) {
            EXPECT_TRUE(std::has_single_bit(unsigned{p.rowWords}));
            EXPECT_EQ(p.rowWords % p.latches, 0u);
        }
    }
}

} // namespace
} // namespace vexor::sim
