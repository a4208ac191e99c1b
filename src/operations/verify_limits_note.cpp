// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/verify_limits_note.h"

namespace vexor::operations {

void TellVerifyLimits(Session& s) {
    // Both early returns leave the note as it stands, since clearing it belongs to the start of
    // the operation.
    if (!s.part.verifyAtVddLimits || s.production()) return;
    auto& note = s.window().StatusNote;
    note.caption = std::string(s.part.document) + " asks a verify at VDD min and max (production mode)";
    note.visible = true;
}

} // namespace vexor::operations
