// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Finding a device's line in the catalogue and reading its fixed columns into the record.

#include "catalogue/device_record.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace vexor::catalogue {

enum class LookupResult {
    Found,
    NotFound,        // no line carries the name; the record is left as it was
    CatalogueMissing // the file cannot be opened; the record is left as it was
};

struct DeviceLookup {
    LookupResult result = LookupResult::NotFound;
    bool hasVddTexts = false; // the line is longer than 78 characters
    std::string vddMinText;   // columns 74-76 exactly as they stand (when hasVddTexts)
    std::string vddMaxText;   // columns 79-81, only the characters present (when hasVddTexts)
};

// Fills the record from one device line, in column order. VddMin and VddMax change only
// when the line is longer than 78 characters. Returns the VDD texts.
DeviceLookup ReadDeviceLine(std::string_view line, DeviceRecord& record);

// Looks the name up under its DeviceKey; the first line whose first characters, upper-cased,
// equal the key wins (a catalogue lists shorter names first).
DeviceLookup LoadDeviceRecord(const std::filesystem::path& file, std::string_view name, DeviceRecord& record);

} // namespace vexor::catalogue
