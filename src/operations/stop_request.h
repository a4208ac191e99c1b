// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Stop: the window's Stop button and Escape end a running device operation at its next word,
// row or page. The window sets WindowModel::stopRequested while the operation lets it process
// its events; the operation's loops look at the request where they let the window catch up
// (EventPacer::poll, once per word, row or page) and end there by throwing OperationStopped,
// so a programming cycle under way is never cut short. The operation's frame
// (DeviceOperation) switches the part off on the way out, as on every path, and RunStoppable,
// around the command, catches the stop, gives the buffer back as it was before the command and
// says "Operation stopped". Unattended runs have no window: SIGINT and SIGTERM end those.

#include <functional>

#include "session/context.h"

namespace vexor::operations {

struct OperationStopped {};

inline constexpr const char* StoppedStatus = "Operation stopped";

// At a word, row or page boundary: throws OperationStopped when Stop was asked for.
inline void StopIfRequested(const bool& stopRequested) {
    if (stopRequested) throw OperationStopped{};
}

// Runs a window command that may drive the part. A Stop during it ends it with the part powered
// down, the progress hidden, the memory image, its lists and the file label as they were
// before the command, and "Operation stopped" on the status line. A Stop asked for before or
// after the command's operation does nothing.
void RunStoppable(session::Context& context, const std::function<void()>& command);

} // namespace vexor::operations
