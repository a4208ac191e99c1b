// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window as it stands before start-up: captions, tool tips, the ICSP delay list and
// the mode colours. An element whose command is not built yet is present and disabled.

#include <array>
#include <string_view>

#include "session/window_model.h"

namespace vexor::session {

// The entries of the ICSP delay list, in order; the number at the start is the wait in ms.
inline constexpr std::array<std::string_view, 8> IcspDelays{"  0 ms", " 50 ms", "100 ms", "150 ms",
                                                            "200 ms", "300 ms", "400 ms", "500 ms"};

// Layout positions in twips set at start-up and first activation.
inline constexpr int DeviceListHeight = 5550;
inline constexpr int OptionFrameLeft = 5640;

WindowModel InitialWindowModel();

} // namespace vexor::session
