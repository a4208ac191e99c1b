// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue/device_key.h"

namespace vexor::catalogue {

std::string DeviceKey(std::string_view name) {
    std::string key = (!name.empty() && name.front() == '1') ? "PIC" : "EEP";
    key.append(name);
    return key;
}

} // namespace vexor::catalogue
