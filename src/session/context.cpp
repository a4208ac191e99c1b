// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/context.h"

#include <utility>

#include "session/window_defaults.h"

namespace vexor::session {

std::string FolderFile(const std::string& folder, std::string_view name) {
    std::string path = folder;
    if (path.empty() || path.back() != '/') path += '/';
    path += name;
    return path;
}

Context::Context(std::string folder, Frontend& fe, std::unique_ptr<hardware::Port> port,
                 std::unique_ptr<hardware::Clock> clockIn, Options opts)
    : programFolder(std::move(folder)), options(std::move(opts)), frontend(fe), clock_(std::move(clockIn)),
      port_(std::move(port)), clock(*clock_), lines(*port_, *clock_), window(InitialWindowModel()) {
    lines.setProcessEvents([this] { frontend.processEvents(); });
    CatalogueFile = file(CatalogueFileName);
}

void Context::replacePort(std::unique_ptr<hardware::Port> newPort) {
    if (!newPort) return;
    lines.setPort(*newPort);
    port_ = std::move(newPort);
}

} // namespace vexor::session
