// SPDX-License-Identifier: GPL-3.0-or-later
#include "wire/findings.h"

#include <iomanip>
#include <sstream>

namespace vexor::wire {

// Turns findings into report text and tells whether a list holds one for a given rule. Describe
// writes its lines through operator<<, which puts the label from RuleName before the time and the
// text.
const char* RuleName(Rule rule) {
    switch (rule) {
    case Rule::Power:
        return "entry and exit";
    case Rule::Supply:
        return "supply level";
    case Rule::Commands:
        return "commands";
    case Rule::Timing:
        return "timing";
    case Rule::Memory:
        return "memory";
    case Rule::SerialBus:
        return "serial bus";
    }
    return "?";
}

std::ostream& operator<<(std::ostream& out, const Finding& f) {
    // The time in the trace to the tenth of a microsecond, in milliseconds from 1 ms on.
    std::ostringstream at;
    // A stream of its own keeps the fixed format and the precision from staying set on out.
    at << std::fixed;
    // 2'345'600 ns prints as 2.3456 ms; 999'960 ns, still under the limit, rounds to 1000.0 us.
    if (f.timeNs >= 1'000'000)
        at << std::setprecision(4) << static_cast<double>(f.timeNs) / 1e6 << " ms";
    else
        at << std::setprecision(1) << NsToUs(f.timeNs) << " us";
    return out << RuleName(f.rule) << " at " << at.str() << ": " << f.text;
}

std::string Describe(const std::vector<Finding>& findings, std::size_t limit) {
    std::ostringstream s;
    for (std::size_t i = 0; i < findings.size() && i < limit; ++i) s << "  " << findings[i] << '\n';
    // With 15 findings and a limit of 12 this says 3 more; the test also keeps the unsigned
    // subtraction from wrapping.
    if (findings.size() > limit) s << "  ... and " << findings.size() - limit << " more\n";
    return s.str();
}

bool Has(const std::vector<Finding>& findings, Rule rule) {
    for (const auto& f : findings)
        if (f.rule == rule) return true;
    return false;
}

} // namespace vexor::wire
