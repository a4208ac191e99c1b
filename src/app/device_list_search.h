// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Type-ahead in the device list: each typed character extends what was typed, and the list
// jumps to the first name that starts with it (blanks before a name and letter case do not
// count). A character that no name continues starts a new search from itself, so typing on
// after a pause never gets stuck on an old prefix.

#include <string>
#include <string_view>
#include <vector>

namespace vexor::app {

// The first item that starts with prefix; -1 when none does.
int FirstStartingWith(const std::vector<std::string>& items, std::string_view prefix);

class DeviceListSearch {
public:
    // The row to jump to after typing c; -1 when no name starts with c either.
    int type(const std::vector<std::string>& items, char c);
    // Forgets what was typed (the list was opened again, or Escape or Backspace was pressed).
    void reset() { typed_.clear(); }
    const std::string& typed() const { return typed_; }

private:
    std::string typed_;
};

} // namespace vexor::app
