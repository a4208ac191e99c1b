// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/device_start.h"

#include "app/device_record_load.h"
#include "app/device_selection.h"
#include "catalogue/config_word.h"
#include "catalogue/device_list.h"

namespace vexor::app {

void DeviceStart(session::Context& c) {
    auto& w = c.window;
    // 1. The data EEPROM blank.
    c.MemoryImage.DataBytes.fill(0xFF);
    // 2. The device list.
    const auto names = catalogue::ListDeviceNames(c.CatalogueFile);
    if (!names) c.frontend.message(CatalogueMissingText(c), DeviceLoadTitle, session::Icon::Critical);
    w.MList3.assign(names.value_or(std::vector<std::string>{}));
    // 3-4. The device of the settings file and its default word.
    w.panelDevice.caption = c.settings.DeviceName;
    LoadSelectedDevice(c, c.settings.DeviceName, false); // told once, by the device applied below
    c.ConfigMask = static_cast<std::int16_t>(catalogue::ConfigMaskFor(c.DeviceRecord.CoreType));
    c.MemoryImage.ConfigWord = c.ConfigMask;
    // 5. The list shown and the panel clicked: the device on the panel is applied.
    w.MList3.visible = true;
    ApplyDevice(c, names.has_value());
}

} // namespace vexor::app
