// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The parts the programmer reaches through its ICSP connector only: those whose pin count has no
// socket but the programming-voltage routing takes to the connector (the 6-pin 10F parts, the 64-
// and 80-pin PIC18 parts) and those whose pins fit no socket of their count (the 16F59, MCLR on
// pin 14 of its 40-pin DIP), as the programming table says.
// The socket picture and the note under the device panel tell the user so.

#include <optional>
#include <string>
#include <string_view>

namespace vexor::catalogue {

// Whether the part (catalogue name, and the pin count of its line) takes the ICSP connector only.
bool IcspConnectorOnly(std::string_view name, int pinCount);

// "ICSP connector only: the 10F200 (6 pins) fits none of the sockets" for such a part; nullopt
// for every other part.
std::optional<std::string> IcspConnectorNote(std::string_view name, int pinCount);

} // namespace vexor::catalogue
