// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one exception that crosses module boundaries: a quiet-mode failure or a batch
// ending "ends the program at once". main (and a test) catches it; it carries the exit status.

#include <stdexcept>
#include <string>

namespace vexor::session {

class ProgramEnd : public std::runtime_error {
public:
    explicit ProgramEnd(int status, const std::string& why = {}) : std::runtime_error(why), status_(status) {}
    int status() const noexcept { return status_; }

private:
    int status_;
};

} // namespace vexor::session
