// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Loading the selected device's catalogue line into the DeviceRecord, as the window needs it:
// the supply-voltage texts of the line on the VDD indicators, and a name the catalogue lacks
// made unusable and told to the user.

#include <string>
#include <string_view>

#include "session/context.h"

namespace vexor::app {

enum class DeviceLoad { Found, NotFound, CatalogueMissing };

// Found: the record is filled from the device's line; when the line carries supply voltages
// they become VddMin and VddMax and the indicators ledMin and ledMax show their texts as they
// stand. NotFound or CatalogueMissing: the record is emptied (LastProgramAddress 0, so every
// device operation asks for a processor; the catalogue's supply voltages are kept) and, when
// `tell` is true, a message names the device that was not found or the missing catalogue.
DeviceLoad LoadSelectedDevice(session::Context& context, std::string_view name, bool tell = true);

// The messages of a failed load.
std::string DeviceNotFoundText(std::string_view name);
std::string CatalogueMissingText(const session::Context& context);
inline constexpr const char* DeviceLoadTitle = "Vexor 2 error";

} // namespace vexor::app
