// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Device selection: the device panel and the device list, ApplyDevice, which makes the device
// named on the panel current and rebuilds the window for it, and the socket picture.

#include <string>
#include <string_view>

#include "app/device_record_load.h"
#include "session/context.h"

namespace vexor::app {

// A click on the device panel: with the list hidden, show it with the current device marked;
// with the list shown, apply the device on the panel (closing the list applies one, unless the
// buffer holds edits the user keeps: then the list closes and nothing changes). Applying clears
// the status line.
void panelDevice_Click(session::Context& context);
// A click on an entry of the device list (window.MList3.selected set first): the panel takes
// the entry's text and is applied; an edited buffer is discarded only when the user agrees.
void MList3_Click(session::Context& context);

// Makes the device named on the panel current: catalogue line and configuration names, the
// option frames stacked in their order, the commands the device has, the blanked image, the
// reset configuration word, the socket picture, the lists and the settings file (three lines).
// The file label is emptied: the image no longer holds any file.
// A missing catalogue is told unless `tellMissingCatalogue` is false (the device start has
// told it already). `saveSettings` false leaves the settings file as it is (a quiet run's "/D:").
// Returns how the catalogue line was found.
DeviceLoad ApplyDevice(session::Context& context, bool tellMissingCatalogue = true, bool saveSettings = true);

// The socket picture for the device: the serial-EEPROM socket, the 14000's, or by pin count
// (8, 14, 18, 28, 40); any other pin count leaves the picture as it was.
void ShowSocket(session::Context& context);

// Trims leading and trailing blanks.
std::string TrimBlanks(std::string_view text);

// Twips the oscillator and ID frames take at the top of the option-frame column.
inline constexpr int OscIdFramesHeight = 1200;
inline constexpr const char* FutureProductText = "Future product, not implemented yet";

} // namespace vexor::app
