// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/device_list_search.h"

#include <cctype>

namespace vexor::app {

namespace {

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        const auto a = static_cast<unsigned char>(text[i]);
        const auto b = static_cast<unsigned char>(prefix[i]);
        if (std::toupper(a) != std::toupper(b)) return false;
    }
    return true;
}

} // namespace

int FirstStartingWith(const std::vector<std::string>& items, std::string_view prefix) {
    if (prefix.empty()) return -1;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (StartsWithIgnoringCase(items[i], prefix)) return static_cast<int>(i);
    return -1;
}

int DeviceListSearch::type(const std::vector<std::string>& items, char c) {
    const std::string longer = typed_ + c;
    const int row = FirstStartingWith(items, longer);
    if (row >= 0) {
        typed_ = longer;
        return row;
    }
    typed_.assign(1, c);
    const int fresh = FirstStartingWith(items, typed_);
    if (fresh < 0) typed_.clear();
    return fresh;
}

} // namespace vexor::app
