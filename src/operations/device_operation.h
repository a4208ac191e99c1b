#pragma once
// The frame of every device operation (Program, Write Fuses, Compare): while it lives the
// window's commands are disabled (window.operationRunning) and SIGINT/SIGTERM switch the
// device off (InterruptWatch). When it ends, on every path including a quiet-mode end and any
// other exception, the programming voltage and then the supply are switched off if the
// operation left either on, the lines get their own port and event hook back, and
// Context::afterDeviceOperation runs.
//
// Operations nest (the Program command runs the compare procedures); only the outermost
// frame acts.

#include <memory>

#include "operations/interrupt_watch.h"
#include "session/context.h"

namespace vexor::operations {

class DeviceOperation {
public:
    explicit DeviceOperation(session::Context& context);
    ~DeviceOperation();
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
    std::unique_ptr<InterruptWatch> watch_;
};

// True when the lines' latch has the supply or any programming voltage switched on.
bool DevicePowered(const hardware::Lines& lines);

} // namespace vexor::operations
