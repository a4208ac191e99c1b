// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue/device_key.h"
#include "catalogue/device_line.h"
#include "temp_catalogue.h"

#include <gtest/gtest.h>

namespace vexor::catalogue {
namespace {

using test::LineBuilder;
using test::TempCatalogue;

TEST(DeviceKey, FirstCharacterChoosesPicOrEeprom) {
    EXPECT_EQ(DeviceKey("24C04"), "EEP24C04");
    EXPECT_EQ(DeviceKey("16X99"), "PIC16X99");
    EXPECT_EQ(DeviceKey("14000"), "PIC14000");
    EXPECT_EQ(DeviceKey("AT24C256"), "EEPAT24C256");
    EXPECT_EQ(DeviceKey(""), "EEP");
}

// The example line of the format: 81 characters, every field filled.
std::string ExampleLine() {
    return LineBuilder(81)
        .put(1, "PIC16X99")
        .put(17, "03FF")
        .put(25, "003F")
        .put(33, "   1")
        .put(41, "   7")
        .put(50, "0")
        .put(57, "18")
        .put(65, " 2")
        .put(70, " 0")
        .put(74, "2.0")
        .put(79, "6.0")
        .str();
}

TEST(ReadDeviceLine, ReadsEveryColumnOfTheExampleLine) {
    DeviceRecord r;
    const DeviceLookup out = ReadDeviceLine(ExampleLine(), r);
    EXPECT_EQ(r.LastProgramAddress, 0x3FFu);
    EXPECT_EQ(r.LastDataAddress, 0x3F);
    EXPECT_EQ(r.CoreType, 1);
    EXPECT_EQ(r.ConfigFamily, 7);
    EXPECT_EQ(r.CpWarning, 0);
    EXPECT_EQ(r.PinCount, 18);
    EXPECT_EQ(r.OscCalMode, 2);
    EXPECT_EQ(r.WrtListNumber, 0);
    EXPECT_EQ(r.PageSize, 2); // columns 74-75 of the VDD text "2.0"
    EXPECT_FLOAT_EQ(r.VddMin, 2.0f);
    EXPECT_FLOAT_EQ(r.VddMax, 6.0f);
    EXPECT_TRUE(out.hasVddTexts);
    EXPECT_EQ(out.vddMinText, "2.0");
    EXPECT_EQ(out.vddMaxText, "6.0");
}

TEST(ReadDeviceLine, HexFieldsReadToTheFirstNonHexCharacter) {
    struct Case {
        const char* field;
        std::uint32_t value;
    };
    for (const Case c : {Case{"FFFF", 65535}, Case{"7FFF", 32767}, Case{"03FF", 1023}, Case{"0 3F", 0x3F},
                         Case{"1G00", 1}, Case{"    ", 0}, Case{"ffff", 65535}}) {
        DeviceRecord r;
        ReadDeviceLine(LineBuilder(40).put(1, "PICX").put(17, c.field).str(), r);
        EXPECT_EQ(r.LastProgramAddress, c.value) << c.field;
    }
}

TEST(ReadDeviceLine, VddIsReadOnlyFromLinesLongerThan78Characters) {
    struct Case {
        std::size_t length;
        bool read;
        float vddMax;
        const char* maxText;
    };
    const std::string full = ExampleLine();
    for (const Case c : {Case{78, false, 9.0f, ""}, Case{79, true, 6.0f, "6"}, Case{80, true, 6.0f, "6."},
                         Case{81, true, 6.0f, "6.0"}}) {
        DeviceRecord r;
        r.VddMin = 9.0f; // the previous device's values
        r.VddMax = 9.0f;
        const DeviceLookup out = ReadDeviceLine(full.substr(0, c.length), r);
        EXPECT_EQ(out.hasVddTexts, c.read) << c.length;
        EXPECT_FLOAT_EQ(r.VddMin, c.read ? 2.0f : 9.0f) << c.length;
        EXPECT_FLOAT_EQ(r.VddMax, c.vddMax) << c.length;
        EXPECT_EQ(out.vddMaxText, c.maxText) << c.length;
    }
}

TEST(ReadDeviceLine, ShortAndOverlongLinesStayInsideTheLine) {
    DeviceRecord r;
    r.CoreType = 9;
    ReadDeviceLine("PIC1", r); // every column past the end reads as empty
    EXPECT_EQ(r.LastProgramAddress, 0u);
    EXPECT_EQ(r.CoreType, 0);

    std::string longLine = ExampleLine() + std::string(5000, 'Z');
    ReadDeviceLine(longLine, r);
    EXPECT_EQ(r.LastProgramAddress, 0x3FFu);
    EXPECT_FLOAT_EQ(r.VddMax, 6.0f);
}

TEST(LoadDeviceRecord, FirstLineWithTheKeyWinsAndLowerCaseNamesMatchNothing) {
    const std::string a = LineBuilder(81).put(1, "PIC16X99").put(17, "03FF").put(74, "2.0").put(79, "6.0").str();
    const std::string b = LineBuilder(81).put(1, "PIC16X99A").put(17, "07FF").put(74, "3.0").put(79, "5.5").str();
    const std::string e = LineBuilder(75).put(1, "eep24c04").put(17, "01FF").put(33, "   5").put(74, "16").str();
    const TempCatalogue file("; comment\r\n" + a + "\r\n" + b + "\n" + e + "\r\n");

    DeviceRecord r;
    EXPECT_EQ(LoadDeviceRecord(file.path(), "16X99", r).result, LookupResult::Found);
    EXPECT_EQ(r.LastProgramAddress, 0x3FFu);
    EXPECT_EQ(LoadDeviceRecord(file.path(), "16X99A", r).result, LookupResult::Found);
    EXPECT_EQ(r.LastProgramAddress, 0x7FFu);
    EXPECT_FLOAT_EQ(r.VddMax, 5.5f);

    // The line is upper-cased for the comparison, the key is not.
    const DeviceLookup eep = LoadDeviceRecord(file.path(), "24C04", r);
    EXPECT_EQ(eep.result, LookupResult::Found);
    EXPECT_EQ(r.PageSize, 16);
    EXPECT_FALSE(eep.hasVddTexts);
    EXPECT_FLOAT_EQ(r.VddMax, 5.5f) << "a 75-character line keeps the previous VDD";

    const DeviceRecord before = r;
    EXPECT_EQ(LoadDeviceRecord(file.path(), "16x99", r).result, LookupResult::NotFound);
    EXPECT_EQ(LoadDeviceRecord(file.path(), "16F999", r).result, LookupResult::NotFound);
    EXPECT_EQ(r.LastProgramAddress, before.LastProgramAddress) << "a name not found leaves the record alone";
    EXPECT_EQ(r.PageSize, before.PageSize);
}

TEST(LoadDeviceRecord, MissingCatalogueIsReportedAndChangesNothing) {
    DeviceRecord r;
    r.LastProgramAddress = 0x123;
    EXPECT_EQ(LoadDeviceRecord(test::MissingCatalogue(), "16F84", r).result, LookupResult::CatalogueMissing);
    EXPECT_EQ(r.LastProgramAddress, 0x123u);
}

} // namespace
} // namespace vexor::catalogue
