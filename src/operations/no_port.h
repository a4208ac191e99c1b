// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A device operation without a programmer port: when no port could be opened at start-up (or
// at the last port change), every device command refuses at once and says why and what to do;
// when the port stops answering in the middle of an operation, nothing read through it is
// taken as data and the operation is not reported as done.

#include <string>

#include "session/context.h"

namespace vexor::operations {

// The status line of a command refused or stopped for want of a port.
inline constexpr const char* NoPortStatus = "No programmer port";

// "No programmer port: " and the reason (its first letter in lower case when it starts a word).
std::string NoPortMessage(const std::string& reason);

// True when no port could be opened (Context::portProblem is set): the message is shown, the
// status line reads NoPortStatus, and in quiet mode the error log gets "Porta do programador
// indisponível" and the program ends (status 16). The caller then does nothing else.
bool RefusedWithoutPort(session::Context& context);

// The port failed during an operation: the message (with reason), the status line, and in
// quiet mode the error-log line and the end of the program. The caller has switched the lines
// off (as far as a failing port lets it).
void TellPortFailure(session::Context& context, const std::string& reason);

// Why an operation stopped believing its port: failures port calls during it.
std::string PortFailureReason(const session::Context& context, unsigned failures);

} // namespace vexor::operations
