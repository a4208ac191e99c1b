#pragma once
// The program folder, where every file with a fixed name lives: the folder given by
// --home DIR, otherwise the folder of the running executable.

#include <string>

#include "session/options.h"

namespace vexor::app {

// The folder of the file the link points at (readlink); "." when it cannot be read.
std::string ExecutableFolder(const std::string& exeLink = "/proc/self/exe");

std::string ProgramFolder(const session::Options& options);

} // namespace vexor::app
