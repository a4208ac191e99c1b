#include "wire/findings.h"

#include <sstream>

namespace vexor::wire {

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
    return out << RuleName(f.rule) << " at " << NsToUs(f.timeNs) << " us: " << f.text;
}

std::string Describe(const std::vector<Finding>& findings, std::size_t limit) {
    std::ostringstream s;
    for (std::size_t i = 0; i < findings.size() && i < limit; ++i) s << "  " << findings[i] << '\n';
    if (findings.size() > limit) s << "  ... and " << findings.size() - limit << " more\n";
    return s.str();
}

bool Has(const std::vector<Finding>& findings, Rule rule) {
    for (const auto& f : findings)
        if (f.rule == rule) return true;
    return false;
}

} // namespace vexor::wire
