// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/device_operation.h"

#include <exception>

#include "operations/no_port.h"
#include "session/exit_status.h"
#include "session/program_end.h"

namespace vexor::operations {

bool DevicePowered(const hardware::Lines& lines) {
    constexpr std::uint8_t switches = hardware::VddLine | hardware::Vpp1Line | hardware::Vpp2Line | hardware::Vpp3Line;
    // The switches are active low: any cleared bit is a line switched on.
    return (lines.PortLatch() & switches) != switches;
}

DeviceOperation::DeviceOperation(session::Context& context)
    : context_(context), outermost_(!context.window.operationRunning), uncaught_(std::uncaught_exceptions()),
      failuresBefore_(context.lines.PortFailures()) {
    if (!outermost_) return;
    context_.window.operationRunning = true;
    context_.window.StatusNote.caption.clear();
    context_.window.StatusNote.visible = false;
    watch_ = std::make_unique<InterruptWatch>(context_.lines);
    InterruptWatch* watch = watch_.get();
    session::Context* c = &context_;
    context_.lines.setProcessEvents([c, watch] {
        c->frontend.processEvents();
        watch->check();
    });
    context_.checkInterrupt = [watch] { watch->check(); };
    // A quiet run cannot go on without its port: the lines off (as far as they still answer)
    // and the end, at the first failed call.
    context_.lines.setFailureHandler([this, c] {
        if (!c->QuietMode || switchingOff_) return;
        switchingOff_ = true;
        c->lines.SwitchOff();
        TellPortFailure(*c, PortFailureReason(*c, c->lines.PortFailures() - failuresBefore_));
    });
}

DeviceOperation::~DeviceOperation() noexcept(false) {
    if (!outermost_) return;
    auto& lines = context_.lines;
    context_.checkInterrupt = nullptr;
    lines.setFailureHandler(nullptr);
    watch_->stop(); // no interrupt is thrown from here on
    if (DevicePowered(lines)) lines.PowerDown();
    session::Context* c = &context_;
    lines.setProcessEvents([c] { c->frontend.processEvents(); });
    context_.window.operationRunning = false;
    const bool ending = std::uncaught_exceptions() > uncaught_;
    try {
        if (context_.afterDeviceOperation) context_.afterDeviceOperation();
    } catch (...) {
        // The chip file of the simulated board is a convenience; a failure to save it must not
        // replace the operation's own outcome.
    }
    const int late = watch_->finish();
    watch_.reset();
    // Another exception is ending the command (and, with a ProgramEnd, the program) already.
    if (ending) return;
    if (late != 0)
        throw session::ProgramEnd(session::SignalStatus(late),
                                  "interrupted by a signal; supply and programming voltage off");
    const std::uint32_t failures = lines.PortFailures() - failuresBefore_;
    if (failures != 0) TellPortFailure(context_, PortFailureReason(context_, failures));
}

} // namespace vexor::operations
