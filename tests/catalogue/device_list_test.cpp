// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue/device_list.h"
#include "temp_catalogue.h"

#include <gtest/gtest.h>

namespace vexor::catalogue {
namespace {

using Names = std::vector<std::string>;

TEST(ListDeviceNames, NamesRunThroughTheFirstBlankInFileOrder) {
    const test::TempCatalogue file("; a comment\r\n"
                                   "PIC16X99        03FF    003F\r\n"
                                   "CFG 7 CP1 CP0\r\n"
                                   "  EEP24C04      01FF\n" // leading blanks of a field are skipped
                                   "pic16x99a       07FF\r\n"
                                   "OSC2 LP\r\n");
    const auto names = ListDeviceNames(file.path());
    ASSERT_TRUE(names.has_value());
    EXPECT_EQ(*names, (Names{"16X99 ", "24C04 ", "16x99a "}));
}

TEST(ListDeviceNames, FieldsEndAtCommasSoACommentCanAddAnEntry) {
    const auto names = ListDeviceNamesInText("; see also,PIC16Y00 (older)\r\n"
                                             "; nothing here, just text\r\n"
                                             "\"EEP24C01 quoted\",eep24c02 x\r\n"
                                             "PIC12Z\r\n" // no blank: not a valid entry, kept to the field end
                                             "PI\r\n");
    EXPECT_EQ(names, (Names{"16Y00 ", "24C01 ", "24c02 ", "12Z"}));
}

TEST(ListDeviceNames, EmptyAndUnterminatedTextsAreSafe) {
    EXPECT_TRUE(ListDeviceNamesInText("").empty());
    EXPECT_EQ(ListDeviceNamesInText("\"PIC16A "), (Names{"16A "}));
    EXPECT_EQ(ListDeviceNamesInText(",,,PIC1 ,"), (Names{"1 "}));
}

TEST(ListDeviceNames, MissingCatalogueGivesNoList) {
    EXPECT_FALSE(ListDeviceNames(test::MissingCatalogue()));
}

} // namespace
} // namespace vexor::catalogue
