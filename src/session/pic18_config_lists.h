// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The PIC18 frame of the window: one list per configuration setting of the selected part, as
// the catalogue gives them (oscillator and clock dividers, watchdog, power-up timer, brown-out,
// regulator, ports, debug, code, write and table-read protection, ...). Each list shows what
// the image's configuration bytes hold, and choosing an entry writes its bits back into them,
// so that Program writes the choice; txtFuses shows the configuration bytes.

#include <cstddef>
#include <vector>

#include "catalogue/pic18_settings.h"
#include "session/context.h"

namespace vexor::session {

// The settings of the selected part (the device panel's caption) in the catalogue, leaving out
// any whose bits the part's configuration does not implement; empty for any other device.
std::vector<catalogue::Pic18Setting> Pic18ConfigListsFor(const Context& context);

// Fills the PIC18 frame's lists (caption, entries, selection; one list per setting) and
// txtFuses (" Fuse=" and the implemented configuration bytes, CONFIG1L first) from the image.
// A part whose configuration the image does not hold shows its factory configuration.
void ShowPic18Configuration(Context& context);

// The entry selected in list slot writes its bits into the image's configuration, which is
// then known (so Program writes it), and the frame and txtFuses are shown again.
void Pic18ListChosen(Context& context, std::size_t slot);

} // namespace vexor::session
