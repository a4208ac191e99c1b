#include "app/program_folder.h"

#include <filesystem>
#include <system_error>

namespace vexor::app {

std::string ExecutableFolder(const std::string& exeLink) {
    std::error_code error;
    const auto target = std::filesystem::read_symlink(exeLink, error);
    if (error || !target.has_parent_path()) return ".";
    return target.parent_path().string();
}

std::string ProgramFolder(const session::Options& options) {
    if (options.home && !options.home->empty()) return *options.home;
    return ExecutableFolder();
}

} // namespace vexor::app
