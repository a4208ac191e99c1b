// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Steps the file commands share: the name a file dialog gave, the folder it remembers for the
// next dialog, and the message of a file that could not be written.

#include <optional>
#include <string>

#include "session/context.h"

namespace vexor::app {

// The chosen name; nothing when the dialog was cancelled or gave an empty name.
std::optional<std::string> ChosenName(std::optional<std::string> answer);

// LastFolder = the text before the path's last folder separator, when it has one.
void RememberFolder(session::Context& context, const std::string& path);

// "File NAME could not be written: WHY", titled "Vexor 2 error" with the critical icon.
void TellWriteFailure(session::Context& context, const std::string& path, const std::string& why);

} // namespace vexor::app
