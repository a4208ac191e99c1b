// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue/icsp_connector.h"

#include "catalogue/part_programming.h"

namespace vexor::catalogue {

namespace {

// The pin counts the programming-voltage routing takes to the ICSP connector (any other count
// without a socket, 20 for example, gets no programming voltage at all).
bool ConnectorOnly(int pinCount) {
    return pinCount == 6 || pinCount == 64 || pinCount == 80;
}

std::string_view Trimmed(std::string_view name) {
    while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    return name;
}

} // namespace

bool IcspConnectorOnly(std::string_view name, int pinCount) {
    if (ConnectorOnly(pinCount)) return true;
    const auto row = FindPartProgramming(name);
    return row && row->icspOnly;
}

std::optional<std::string> IcspConnectorNote(std::string_view name, int pinCount) {
    if (!IcspConnectorOnly(name, pinCount)) return std::nullopt;
    return "ICSP connector only: the " + std::string(Trimmed(name)) + " (" + std::to_string(pinCount) +
           " pins) fits none of the sockets";
}

} // namespace vexor::catalogue
