// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/device_record_load.h"

#include "catalogue/device_line.h"

namespace vexor::app {

std::string DeviceNotFoundText(std::string_view name) {
    return "Device \"" + std::string(name) + "\" not found in " + std::string(session::CatalogueFileName) +
           "; select a processor from the list";
}

std::string CatalogueMissingText(const session::Context& c) {
    return "The device catalogue " + c.CatalogueFile + " cannot be read; no processor can be selected";
}

DeviceLoad LoadSelectedDevice(session::Context& c, std::string_view name, bool tell) {
    const catalogue::DeviceLookup lookup = catalogue::LoadDeviceRecord(c.CatalogueFile, name, c.DeviceRecord);
    if (lookup.result == catalogue::LookupResult::Found) {
        if (lookup.hasVddTexts) {
            c.VddMin = c.DeviceRecord.VddMin;
            c.VddMax = c.DeviceRecord.VddMax;
            c.window.ledMin.caption = lookup.vddMinText;
            c.window.ledMax.caption = lookup.vddMaxText;
        }
        if (c.deviceSelected) c.deviceSelected(std::string(name));
        return DeviceLoad::Found;
    }
    catalogue::DeviceRecord empty;
    empty.VddMin = c.DeviceRecord.VddMin;
    empty.VddMax = c.DeviceRecord.VddMax;
    c.DeviceRecord = empty;
    const bool missing = lookup.result == catalogue::LookupResult::CatalogueMissing;
    if (tell)
        c.frontend.message(missing ? CatalogueMissingText(c) : DeviceNotFoundText(name), DeviceLoadTitle,
                           missing ? session::Icon::Critical : session::Icon::Exclamation);
    return missing ? DeviceLoad::CatalogueMissing : DeviceLoad::NotFound;
}

} // namespace vexor::app
