// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The catalogue shipped with the program, as the tests read it.

#include "catalogue/catalogue_file.h"
#include "catalogue/column_fields.h"
#include "catalogue/device_line.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace vexor::catalogue::test {

inline std::filesystem::path ShippedCatalogue() {
    return std::filesystem::path(VEXOR_SOURCE_DIR) / "data" / "device.ini";
}

struct ShippedDevice {
    std::string line;
    std::string name; // without the trailing blank
    bool eeprom = false;
    DeviceRecord record;
    DeviceLookup lookup;
};

// Every device line of the shipped catalogue, in file order.
inline std::vector<ShippedDevice> ShippedDevices() {
    std::vector<ShippedDevice> devices;
    const auto lines = ReadCatalogueLines(ShippedCatalogue());
    EXPECT_TRUE(lines.has_value()) << ShippedCatalogue();
    if (!lines) return devices;
    for (const std::string& line : *lines) {
        if (!LineStartsWithKey(line, "PIC") && !LineStartsWithKey(line, "EEP")) continue;
        ShippedDevice d;
        d.line = line;
        d.eeprom = LineStartsWithKey(line, "EEP");
        const std::size_t blank = line.find(' ');
        d.name = line.substr(3, blank == std::string::npos ? std::string::npos : blank - 3);
        d.lookup = ReadDeviceLine(line, d.record);
        devices.push_back(d);
    }
    return devices;
}

} // namespace vexor::catalogue::test
