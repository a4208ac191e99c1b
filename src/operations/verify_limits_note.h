// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Some programming documents (the OTP parts' DS30228K, the 16F8X's DS30262E, the 16F62X's
// DS30034D) ask every programmed part to be verified at VDD min and at VDD max, which only
// production mode does. A Program of such a part in prototype mode says so beside its result on
// the status line.

#include "operations/session.h"

namespace vexor::operations {

// After a successful Program in prototype mode of such a part: the status note "DS30228K asks a
// verify at VDD min and max (production mode)". Every device operation clears it as it starts.
void TellVerifyLimits(Session& session);

} // namespace vexor::operations
