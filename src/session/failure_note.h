// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a device operation noted of its failure, for the production record and the line a quiet
// run tells on standard error: the error-log line it stands for, the step the operation was in
// (the status panel's text at that moment) and the address it failed at, when it knows one.

#include <cstdint>
#include <optional>
#include <string>

#include "session/exit_status.h"

namespace vexor::session {

struct FailureNote {
    std::optional<ErrorLine> line;
    std::string step;
    std::optional<std::uint32_t> address;
};

} // namespace vexor::session
