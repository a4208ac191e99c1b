// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/about_text.h"

namespace vexor::app {

std::string AppVersionText() {
    return std::to_string(VEXOR_VERSION_MAJOR) + "." + std::to_string(VEXOR_VERSION_MINOR);
}

std::string AboutVersionText() {
    return "Version " + AppVersionText() + "." + std::to_string(VEXOR_VERSION_PATCH);
}

std::string MainCaption(const std::string& appVersion) {
    return "Vexor XP      V" + appVersion;
}

} // namespace vexor::app
