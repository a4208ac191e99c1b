// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/no_port.h"

#include <cctype>

#include "operations/session.h"
#include "session/error_log.h"

namespace vexor::operations {

std::string NoPortMessage(const std::string& reason) {
    std::string text = reason;
    if (text.size() > 1 && std::isupper(static_cast<unsigned char>(text[0])) &&
        std::islower(static_cast<unsigned char>(text[1])))
        text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
    return "No programmer port: " + text;
}

void TellPortFailure(session::Context& c, const std::string& reason) {
    c.window.Statusbar.caption = NoPortStatus;
    c.frontend.message(NoPortMessage(reason), "Vexor 2 error", session::Icon::Critical);
    if (c.QuietMode) session::WriteErrorLog(c, session::ErrorLine::NoPort);
}

bool RefusedWithoutPort(session::Context& c) {
    if (c.portProblem.empty()) return false;
    TellPortFailure(c, c.portProblem);
    return true;
}

std::string PortFailureReason(const session::Context& c, unsigned failures) {
    return "the parallel port at " + HexAddress(c.lines.PortBase()) + " failed " + std::to_string(failures) +
           (failures == 1 ? " call" : " calls") +
           " during the operation, so nothing it read can be trusted; check the port and its cable, or choose "
           "another port in the Config menu, then run the command again";
}

} // namespace vexor::operations
