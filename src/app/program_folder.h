// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The folders of a run. The program folder holds every file the program writes (settings,
// error log) and any file of its own the user put there; the data folder of an installed
// copy holds the shipped files (catalogue, help, sound).
//
//   --home DIR            DIR is the program folder.
//   an installed copy     (its data folder <prefix>/share/vexor stands beside <prefix>/bin)
//                         the program folder is $XDG_CONFIG_HOME/vexor, or ~/.config/vexor.
//   any other copy        the executable's folder, or the configuration folder above when
//                         the executable's folder cannot be written.
//
// A shipped file is read from the program folder when it holds a copy newer than the
// installed one (or when there is no installed one), otherwise from the data folder.

#include <optional>
#include <string>
#include <string_view>

#include "session/options.h"

namespace vexor::app {

struct ProgramFolders {
    std::string program;
    std::string data; // empty when this copy is not installed
};

// What the choice depends on; CurrentPlace gathers it from the process and its environment.
struct FolderPlace {
    std::optional<std::string> home; // --home DIR
    std::string executableFolder;
    std::string configHome; // $XDG_CONFIG_HOME; ignored unless absolute
    std::string userHome;   // $HOME
};

// The folder of the file the link points at (readlink); "." when it cannot be read.
std::string ExecutableFolder(const std::string& exeLink = "/proc/self/exe");

FolderPlace CurrentPlace(const session::Options& options);
// Creates the configuration folder when it is chosen and missing.
ProgramFolders ChooseFolders(const FolderPlace& place);
std::string ProgramFolder(const session::Options& options);

// The path a shipped file (device.ini, vexor2.hlp, ok.wav) is read from.
std::string ShippedFile(const ProgramFolders& folders, std::string_view name);

} // namespace vexor::app
