// SPDX-License-Identifier: GPL-3.0-or-later
// Type-ahead in the device list.
#include <gtest/gtest.h>

#include "app/device_list_search.h"

namespace vexor::app {
namespace {

TEST(DeviceListSearch, JumpsToTheFirstNameStartingWithWhatWasTyped) {
    const std::vector<std::string> names{"12C508", "16F84A", "16F870", "16F877A", " 18F452", "24C16", "24C32"};
    struct Step {
        char typed;
        int row;
        const char* sofar;
    };
    // "16f87", then "7" (16F877A), then "x" that nothing continues or starts with, then "2" that
    // starts afresh, "4c3", and a blank-led name found without its blank.
    const Step steps[] = {{'1', 0, "1"},      {'6', 1, "16"}, {'f', 1, "16f"}, {'8', 1, "16f8"}, {'7', 2, "16f87"},
                          {'7', 3, "16f877"}, {'x', -1, ""},  {'2', 5, "2"},   {'4', 5, "24"},   {'c', 5, "24c"},
                          {'3', 6, "24c3"},   {'1', 0, "1"},  {'8', 4, "18"}};
    DeviceListSearch search;
    for (const Step& s : steps) {
        EXPECT_EQ(search.type(names, s.typed), s.row) << s.sofar;
        EXPECT_EQ(search.typed(), s.sofar);
    }
    search.reset();
    EXPECT_EQ(search.type(names, '2'), 5);
    EXPECT_EQ(FirstStartingWith(names, ""), -1);
}

} // namespace
} // namespace vexor::app
