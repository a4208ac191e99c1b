// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The command line. Every word is one switch or option: "/Q", "/D:NAME", "/F:PATH" and "/W"
// are matched without regard to case and keep the case of their values; the long options
// take their value as the next word or after "=". Parsing is pure; printing the help and the
// version is left to the caller.

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "session/options.h"

namespace vexor::app {

struct ParsedCommandLine {
    session::Options options;
    // Empty when the words were understood; otherwise one line telling what is wrong.
    std::string error;
};

// args: the words after the program name.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args);

// The --help text: every switch and option, the simulator's fault kinds and the exit statuses.
std::string HelpText();
// The --version text: "Vexor 2.1.0", then the copyright and licence lines.
std::string VersionText();

// What main does before any window exists: a usage error prints its line and a hint on err
// and gives status 2; --help and --version print on out and give 0; --check-trace checks its
// trace and gives its status. Nothing to do: nullopt, the program goes on.
std::optional<int> HandleImmediateOptions(const ParsedCommandLine& parsed, std::ostream& out, std::ostream& err);

} // namespace vexor::app
