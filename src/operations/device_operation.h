// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The frame of every device operation (Program, Read, Blank Test, Erase, Compare, Write
// Fuses, the hardware test dialog): while it lives the window's commands are disabled
// (window.operationRunning) and SIGINT, SIGTERM, SIGHUP and SIGQUIT switch the device off
// (InterruptWatch). When it ends, on every path including a quiet-mode end and any other
// exception, the programming voltage and then the supply are switched off if the operation
// left either on, the lines get their own port and event hook back, and
// Context::afterDeviceOperation runs. A signal that came while the frame wound down then ends
// the program with 128 + N (the frame's end throws session::ProgramEnd, unless another
// exception is already ending the command).
//
// A port call that fails during the operation is no data: in quiet mode the lines are switched
// off and the program ends at once with "Porta do programador indisponível" (status 16); with a
// window the failure is told when the frame ends and the status line says so (see
// operations/no_port.h); a command that compares Lines::PortFailures() before and after does
// not report what it read.
//
// Operations nest (the Program command runs the compare procedures); only the outermost
// frame acts.

#include <cstdint>
#include <memory>

#include "operations/interrupt_watch.h"
#include "session/context.h"

namespace vexor::operations {

class DeviceOperation {
public:
    explicit DeviceOperation(session::Context& context);
    ~DeviceOperation() noexcept(false);
    DeviceOperation(const DeviceOperation&) = delete;
    DeviceOperation& operator=(const DeviceOperation&) = delete;

    bool outermost() const { return outermost_; }

    // While a modal window with handlers of its own is open (the hardware test dialog), a
    // signal does not end the program from inside them: the window closes itself on it
    // (InterruptWatch::pending), and endIfInterrupted, called once the window is gone,
    // switches the lines off and ends the program with 128 + N.
    void holdInterrupts(bool held) {
        if (watch_) watch_->hold(held);
    }
    void endIfInterrupted() {
        if (watch_) watch_->check();
    }

private:
    session::Context& context_;
    bool outermost_;
    int uncaught_ = 0;
    std::uint32_t failuresBefore_ = 0;
    bool switchingOff_ = false;
    std::unique_ptr<InterruptWatch> watch_;
};

// True when the lines' latch has the supply or any programming voltage switched on.
bool DevicePowered(const hardware::Lines& lines);

} // namespace vexor::operations
