// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the rule checks found: which rule, when in the trace, and what the document asks.

#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace vexor::wire {

inline double NsToUs(std::uint64_t ns) {
    return static_cast<double>(ns) / 1000.0;
}

enum class Rule { Power, Supply, Commands, Timing, Memory, SerialBus };

const char* RuleName(Rule rule);

struct Finding {
    Rule rule = Rule::Power;
    std::uint64_t timeNs = 0;
    std::string text;
};

std::ostream& operator<<(std::ostream& out, const Finding& f);

// Every finding of one rule, or of all (the rule's name first).
std::string Describe(const std::vector<Finding>& findings, std::size_t limit = 12);
bool Has(const std::vector<Finding>& findings, Rule rule);

} // namespace vexor::wire
