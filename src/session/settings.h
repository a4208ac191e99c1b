// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The settings kept between runs in the settings file, beside PortBase (which the line
// operations own).

#include <cstdint>
#include <string>

namespace vexor::session {

struct Settings {
    std::uint32_t CustomPort = 0;       // the address last typed in; saved whatever port is selected
    std::string OperatingMode = "PROT"; // "PROD" or "PROT"; any other text behaves as prototype
    std::string DeviceName = "16F84";
    std::string LastFolder; // initial folder of the file dialogs
};

inline bool IsProduction(const Settings& settings) {
    return settings.OperatingMode == "PROD";
}

} // namespace vexor::session
