// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The devices the file-reader fuzzers load every input for: one of each routing family.

#include <array>
#include <string_view>

#include "catalogue/device_record.h"

namespace vexor::fuzz {

struct FuzzDevice {
    std::string_view Name;
    catalogue::DeviceRecord Record;
};

inline catalogue::DeviceRecord FuzzRecord(std::uint32_t last, std::int16_t core, std::uint16_t data,
                                          std::int16_t family = 0) {
    catalogue::DeviceRecord r;
    r.LastProgramAddress = last;
    r.CoreType = core;
    r.LastDataAddress = data;
    r.ConfigFamily = family;
    return r;
}

inline const std::array<FuzzDevice, 7>& FuzzDevices() {
    static const std::array<FuzzDevice, 7> devices = {{
        {"16F84A", FuzzRecord(0x3FF, catalogue::CoreFlash1, 0x3F)},
        {"12C508A", FuzzRecord(0x1FF, catalogue::CoreOtp12, 0)},
        {"16C505", FuzzRecord(0x3FF, catalogue::CoreOtp12, 0, 21)},
        {"18F452", FuzzRecord(0x3FFF, catalogue::CorePic18, 0xFF)},
        {"24C512", FuzzRecord(0xFFFF, catalogue::CoreEeprom, 0)},
        {"14000", FuzzRecord(0xFFF, catalogue::CoreOtp14a, 0)},
        {"16F1939", FuzzRecord(0x3FFF, catalogue::CoreEnhanced, 0xFF)},
    }};
    return devices;
}

} // namespace vexor::fuzz
