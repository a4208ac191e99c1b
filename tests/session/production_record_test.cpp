// SPDX-License-Identifier: GPL-3.0-or-later
// The production record's line: its fourteen columns in order, CSV quoting of the fields that
// need it, and the local time in ISO 8601 with its offset from UTC.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <regex>

#include "session/production_record.h"

namespace vexor::session {
namespace {

// Compares the header and one full record with exact text, so a moved column, a lost quote or
// another line end fails. The quoting rule is then tried on single fields. The time test sets the
// process's TZ variable for each zone and puts it back at the end.
TEST(ProductionRecord, ColumnsInOrderAndFieldsQuotedOnlyWhereNeeded) {
    EXPECT_EQ(RecordHeader(),
              "time,host,port,device,file,checksum,mode,operation,serial,result,step,address,status,device_time\r\n");
    // The members are filled by position, so this list must follow their order. The comma in the
    // path makes it the one field expected in quotes.
    RecordLine l{"2025-03-14T09:26:53+01:00",
                 "bench",
                 "0378h",
                 "16F628A",
                 "/home/ann/prog, v2.hex",
                 "1A2Bh",
                 "production",
                 "program",
                 "1000",
                 "Erro de comparação de dados",
                 "Comparing at VDD max",
                 "1Ah",
                 "6",
                 "9.412"};
    EXPECT_EQ(RecordText(l),
              "2025-03-14T09:26:53+01:00,bench,0378h,16F628A,\"/home/ann/prog, v2.hex\",1A2Bh,"
              "production,program,1000,Erro de comparação de dados,Comparing at VDD max,1Ah,6,9.412\r\n");
    // A quote is doubled inside the quotes, while line breaks stay as they are. An empty field
    // gets no quotes.
    for (const auto& [field, quoted] : {std::pair<std::string, std::string>{"plain", "plain"},
                                        {"say \"hi\"", "\"say \"\"hi\"\"\""},
                                        {"two\nlines", "\"two\nlines\""},
                                        {"cr\r", "\"cr\r\""},
                                        {"", ""}})
        EXPECT_EQ(CsvField(field), quoted) << field;
}

TEST(ProductionRecord, LocalTimeCarriesItsOffset) {
    const char* saved = std::getenv("TZ");
    // Copied because setenv may invalidate the pointer getenv returned.
    const std::string old = saved ? saved : "";
    const std::time_t t = 1741944413; // 2025-03-14T09:26:53Z
    // POSIX zones count westward, so -5:30 is 05:30 ahead of UTC and 09:26 becomes 14:56.
    for (const auto& [zone, text] : {std::pair<const char*, const char*>{"UTC0", "2025-03-14T09:26:53+00:00"},
                                     {"<+0530>-5:30", "2025-03-14T14:56:53+05:30"},
                                     {"<-03>3", "2025-03-14T06:26:53-03:00"}}) {
        ::setenv("TZ", zone, 1);
        ::tzset();
        EXPECT_EQ(LocalTimeText(t), text) << zone;
    }
    if (saved)
        ::setenv("TZ", old.c_str(), 1);
    else
        ::unsetenv("TZ");
    ::tzset();
    // The machine's own zone is unknown, so just the shape is checked.
    EXPECT_TRUE(std::regex_match(LocalTimeText(std::time(nullptr)),
                                 std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d[+-]\d\d:\d\d)")));
}

} // namespace
} // namespace vexor::session
