// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/program_folder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <unistd.h>

#include "session/context.h"

#ifndef VEXOR_INSTALLED_DATA
#define VEXOR_INSTALLED_DATA "../share/vexor"
#endif

namespace vexor::app {

namespace {

namespace fs = std::filesystem;

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

bool IsFile(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

// The data folder beside an installed executable: it holds the catalogue.
std::string InstalledData(const std::string& executableFolder) {
    const fs::path data = fs::path(executableFolder) / VEXOR_INSTALLED_DATA;
    if (!IsFile(data / session::CatalogueFileName)) return {};
    return data.lexically_normal().string();
}

std::string ConfigFolder(const FolderPlace& place) {
    if (!place.configHome.empty() && fs::path(place.configHome).is_absolute())
        return (fs::path(place.configHome) / "vexor").string();
    if (!place.userHome.empty()) return (fs::path(place.userHome) / ".config" / "vexor").string();
    return {};
}

} // namespace

std::string ExecutableFolder(const std::string& exeLink) {
    std::error_code error;
    const auto target = fs::read_symlink(exeLink, error);
    if (error || !target.has_parent_path()) return ".";
    return target.parent_path().string();
}

FolderPlace CurrentPlace(const session::Options& options) {
    FolderPlace place;
    place.home = options.home;
    place.executableFolder = ExecutableFolder();
    place.configHome = Environment("XDG_CONFIG_HOME");
    place.userHome = Environment("HOME");
    return place;
}

ProgramFolders ChooseFolders(const FolderPlace& place) {
    ProgramFolders folders;
    folders.data = InstalledData(place.executableFolder);
    if (place.home && !place.home->empty()) {
        folders.program = *place.home;
        return folders;
    }
    const bool writable = ::access(place.executableFolder.c_str(), W_OK) == 0;
    const std::string config = ConfigFolder(place);
    if ((!folders.data.empty() || !writable) && !config.empty()) {
        std::error_code error;
        fs::create_directories(config, error); // a failure is told when the settings are written
        folders.program = config;
    } else {
        folders.program = place.executableFolder;
    }
    return folders;
}

std::string ProgramFolder(const session::Options& options) {
    return ChooseFolders(CurrentPlace(options)).program;
}

std::string ShippedFile(const ProgramFolders& folders, std::string_view name) {
    const std::string own = session::FolderFile(folders.program, name);
    if (folders.data.empty()) return own;
    const std::string installed = session::FolderFile(folders.data, name);
    if (!IsFile(installed)) return own;
    if (!IsFile(own)) return installed;
    std::error_code ownError, installedError;
    const auto ownTime = fs::last_write_time(own, ownError);
    const auto installedTime = fs::last_write_time(installed, installedError);
    if (ownError || installedError) return installed;
    return ownTime > installedTime ? own : installed;
}

} // namespace vexor::app
