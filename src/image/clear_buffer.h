// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The image part of the "Clear Buffer" command.

#include "catalogue/device_record.h"
#include "image/memory_image.h"

namespace vexor::image {

// What the caller must redraw after ClearBuffer. The status bar is always cleared and the
// program list always rebuilt; the data list only when the device has a data EEPROM.
struct ClearBufferResult {
    bool RefreshDataView = false;
};

// Sets ProgramWords 0..32760 to the selection blank word and every DataBytes entry and PIC18
// data-EEPROM byte to 0xFF.
// ID words, configuration word, cycle table and file members are left as they are.
ClearBufferResult ClearBuffer(MemoryImage& image, const catalogue::DeviceRecord& device);

} // namespace vexor::image
