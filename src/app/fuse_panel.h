// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The handlers of the fuse panel: the on/off option buttons, the brown-out voltage buttons,
// the oscillator list, the PIC18 lists and leaving an ID box. A window sets the model's value
// (the button's tick, the list's selection, the box's text) before it calls them. A handler
// that changes the configuration or an ID word marks the buffer changed.

#include <string_view>

#include "catalogue/config_word.h"
#include "session/context.h"

namespace vexor::app {

// The ON or OFF button of option `name` ("WDTE", "PWRTE", "MCLRE", "CP0", "CP1", "BODEN",
// "MPEEN", "BKB", "CPD", "LVP"): SetOption on ConfigWord, then txtFuses shows the word.
void option_Click(session::Context& context, std::string_view name, bool on);
// "2.5", "2.7", "4.2", "4.5".
void brownOut_Click(session::Context& context, catalogue::BrownOutLevel level);
// The oscillator entry selected in cmbOSC writes its bits into ConfigWord.
void cmbOSC_Click(session::Context& context);
// The entry selected in PIC18 list `slot` writes its bits into the PIC18 configuration.
void cmb18_Click(session::Context& context, int slot);
// Leaving ID box 0..3: the text must be a hexadecimal number within the ID width (IdWidth);
// it is stored (on a PIC18 part as ID bytes 2 x box and 2 x box + 1, low byte first) and shown
// without leading zeros. Any other text is refused with the word editor's message and the box
// shows the stored value again.
void txtID_LostFocus(session::Context& context, int box);
// The largest ID word: FFFh on the 12-bit core, 3FFFh on the 14-bit core, FFFFh on a PIC18 part.
std::uint32_t IdWidth(const session::Context& context);

} // namespace vexor::app
