// SPDX-License-Identifier: GPL-3.0-or-later
// Walks every device line of the shipped catalogue and checks that the readers see it the way
// the rest of the program needs it.

#include "catalogue/config_word.h"
#include "catalogue/device_list.h"
#include "catalogue/fuse_names.h"
#include "catalogue/option_list.h"
#include "catalogue/pic18_family.h"
#include "shipped_catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

namespace vexor::catalogue {
namespace {

using test::ShippedCatalogue;
using test::ShippedDevices;

// Entries the oscillator bits of each OscCalMode layout can express.
int OscillatorEntries(std::int16_t mode) {
    switch (mode) {
    case 1:
    case 2:
        return 4;
    case 3:
    case 5:
    case 7:
    case 10:
    case 12:
    case 13:
        return 8;
    case 4:
        return 2;
    case 8:
        return 1; // the internal oscillator alone: no oscillator bits
    default:
        return -1;
    }
}

// The catalogue is a CR LF text file: every line ends with CR LF, and no CR or LF stands alone.
TEST(ShippedCatalogue, EveryLineEndsWithCrLf) {
    std::ifstream in(ShippedCatalogue(), std::ios::binary);
    ASSERT_TRUE(in) << ShippedCatalogue();
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(text.empty());
    EXPECT_TRUE(text.ends_with("\r\n"));
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n') {
            ASSERT_TRUE(i > 0 && text[i - 1] == '\r') << "bare LF at byte " << i;
        } else if (text[i] == '\r') {
            ASSERT_TRUE(i + 1 < text.size() && text[i + 1] == '\n') << "bare CR at byte " << i;
        }
    }
}

TEST(ShippedCatalogue, DeviceListNamesEveryDeviceLineOnceInFileOrder) {
    const auto devices = ShippedDevices();
    ASSERT_FALSE(devices.empty());
    const auto names = ListDeviceNames(ShippedCatalogue());
    ASSERT_TRUE(names.has_value());
    std::vector<std::string> expected;
    for (const auto& d : devices) expected.push_back(d.name + " ");
    EXPECT_EQ(*names, expected) << "a comma in a comment or a malformed line changes the list";
    std::set<std::string> unique(expected.begin(), expected.end());
    EXPECT_EQ(unique.size(), expected.size());
}

TEST(ShippedCatalogue, EveryNameFindsItsOwnLine) {
    for (const auto& d : ShippedDevices()) {
        DeviceRecord r;
        ASSERT_EQ(LoadDeviceRecord(ShippedCatalogue(), d.name, r).result, LookupResult::Found) << d.name;
        EXPECT_EQ(r.LastProgramAddress, d.record.LastProgramAddress)
            << d.name << ": a shorter name must come before every longer name that starts with it";
        EXPECT_EQ(r.CoreType, d.record.CoreType) << d.name;
        EXPECT_EQ(r.PinCount, d.record.PinCount) << d.name;
    }
}

TEST(ShippedCatalogue, ColumnsHoldSaneValues) {
    const std::set<std::int16_t> cores{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 14};
    // 6, 64 and 80: the parts wired to the ICSP connector.
    const std::set<std::int16_t> pins{6, 8, 14, 18, 28, 40, 64, 80};
    for (const auto& d : ShippedDevices()) {
        const DeviceRecord& r = d.record;
        SCOPED_TRACE(d.name);
        EXPECT_TRUE(cores.count(r.CoreType) || r.CoreType == CoreFlashMid || r.CoreType == CoreEnhanced);
        EXPECT_TRUE(pins.count(r.PinCount));
        EXPECT_EQ(d.line.find(' '), 3 + d.name.size());
        EXPECT_LE(3 + d.name.size(), 15u) << "the name must end before column 17";
        EXPECT_GT(r.LastProgramAddress, 0u);
        EXPECT_TRUE(r.CpWarning == 0 || r.CpWarning == 1);
        if (d.eeprom) {
            EXPECT_EQ(r.CoreType, 5);
            EXPECT_LE(d.line.size(), 78u) << "columns 74-75 hold the page size, not a VDD";
            EXPECT_TRUE(r.PageSize == 8 || r.PageSize == 16 || r.PageSize == 32 || r.PageSize == 64);
            EXPECT_EQ((r.LastProgramAddress + 1) % static_cast<std::uint32_t>(r.PageSize), 0u);
            EXPECT_EQ(r.ConfigFamily, 0);
            EXPECT_EQ(r.OscCalMode, 0);
            continue;
        }
        EXPECT_NE(r.CoreType, 5);
        EXPECT_EQ(d.line.size(), 81u);
        ASSERT_TRUE(d.lookup.hasVddTexts);
        for (const std::string& text : {d.lookup.vddMinText, d.lookup.vddMaxText}) {
            ASSERT_EQ(text.size(), 3u);
            EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(text[0])) && text[1] == '.' &&
                        std::isdigit(static_cast<unsigned char>(text[2])))
                << text;
        }
        EXPECT_GE(r.VddMin, 2.0f);
        EXPECT_LT(r.VddMin, r.VddMax);
        EXPECT_LE(r.VddMax, 6.0f);
        if (r.CoreType == 7) {
            EXPECT_LE(r.LastDataAddress, 0x3FF) << "the PIC18 image holds 1024 data bytes";
        } else {
            EXPECT_LE(r.LastDataAddress, 0xFF) << "the image holds 256 data bytes";
        }
        if (r.CoreType != 7) {
            EXPECT_LE(r.LastProgramAddress, 0x7FFFu);
        }
        const bool pulseProgrammed = r.CoreType == 2 || r.CoreType == 3 || r.CoreType == 4;
        EXPECT_EQ(r.CpWarning, pulseProgrammed ? 1 : 0) << "parts that cannot be erased warn";
        if (r.CoreType == 6) {
            EXPECT_EQ(r.LastDataAddress, 0) << "family 6 has no data-memory pass";
        }
        if (r.CoreType == 7) {
            EXPECT_NE(FindPic18Part(d.name), nullptr) << "every PIC18 line has its family row";
            EXPECT_EQ(d.name.substr(0, 3), "18F");
        }
        if (r.ConfigFamily == 21) {
            EXPECT_EQ(r.OscCalMode, 7) << "family 21 parts keep an OSCCAL word";
        }
    }
}

TEST(ShippedCatalogue, ConfigurationNamesAndOptionListsExistForEveryDevice) {
    const std::set<std::string> options{"WDTE",  "PWRTE", "MCLRE", "CP0",  "CP1",  "BODEN", "BORV0", "BORV1",
                                        "MPEEN", "BKB",   "WRT",   "WRT1", "WRT0", "CPD",   "LVP"};
    const std::set<std::string> others{"-", "FOSC0", "FOSC1", "FOSC2", "CCPMX", "BG0", "BG1", "CPC", "IOSCFS"};
    for (const auto& d : ShippedDevices()) {
        const DeviceRecord& r = d.record;
        SCOPED_TRACE(d.name);
        FuseNameTable table{};
        std::int16_t parity = 0;
        ASSERT_TRUE(LoadFuseNames(ShippedCatalogue(), r.ConfigFamily, table, parity));
        EXPECT_EQ(parity, 0);
        if (r.CoreType == 5 || r.CoreType == 7) {
            EXPECT_EQ(r.ConfigFamily, 0) << "no configuration panel for EEPROMs and PIC18";
            continue;
        }
        ASSERT_NE(r.ConfigFamily, 0);
        EXPECT_EQ(table[15], "CFG") << "the search must stop on the family's own line";
        EXPECT_EQ(LeadingNumber(table[14]), r.ConfigFamily);
        for (std::size_t bit = 0; bit <= 13; ++bit) {
            std::string name = table[bit];
            ASSERT_FALSE(name.empty()) << "bit " << bit << " (missing name or trailing blank)";
            if (name == "FCMEN" || name == "IESO" || name == "CLKOUTEN") continue; // documented by name, as CCPMX
            if (name.front() == '/') name.erase(0, 1);
            EXPECT_TRUE(options.count(name) || others.count(table[bit])) << table[bit];
            if (IsTwelveBit(r.CoreType) && bit >= 12) {
                EXPECT_EQ(table[bit], "-") << "12-bit core";
            }
        }
        EXPECT_EQ(table[16], "");

        const int entries = OscillatorEntries(r.OscCalMode);
        ASSERT_GT(entries, 0) << "OscCalMode " << r.OscCalMode;
        const auto osc = LoadOptionList(ShippedCatalogue(), OptionKey("OSC", r.OscCalMode));
        ASSERT_TRUE(osc.has_value());
        EXPECT_EQ(static_cast<int>(osc->size()), entries) << "OSC" << r.OscCalMode;
        // The layout of OscCalMode agrees with the oscillator bits the names give.
        const bool bit4 = r.OscCalMode == 5 || r.OscCalMode == 10;
        const bool threeBits = entries == 8;
        EXPECT_EQ(table[0] == "FOSC0", entries >= 2);
        if (entries >= 4) {
            EXPECT_EQ(table[1], "FOSC1");
        }
        if (threeBits) {
            EXPECT_EQ(table[bit4 ? 4 : 2], "FOSC2");
        }

        const bool twoBitWrite = FuseMask(table, "WRT1") != 0;
        EXPECT_EQ(twoBitWrite, r.WrtListNumber != 0);
        if (twoBitWrite) {
            EXPECT_EQ(FuseMask(table, "WRT0") != 0, true);
            const auto wrt = LoadOptionList(ShippedCatalogue(), OptionKey("WRT", r.WrtListNumber));
            ASSERT_TRUE(wrt.has_value());
            EXPECT_EQ(wrt->size(), 4u);
            EXPECT_EQ(wrt->back(), "OFF") << "the erased state 11 is the last entry";
        }
        if (r.ConfigFamily == 21) {
            EXPECT_EQ(table[13], "BG1");
            EXPECT_EQ(table[12], "BG0");
        }
    }
}

} // namespace
} // namespace vexor::catalogue
