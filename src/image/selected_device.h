// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The selected device as the file utilities need it: the name shown on the device panel and its
// catalogue record. Both are borrowed from the caller for the duration of one call.

#include <string_view>

#include "catalogue/device_record.h"

namespace vexor::image {

struct SelectedDevice {
    std::string_view Name;
    const catalogue::DeviceRecord& Record;
};

} // namespace vexor::image
