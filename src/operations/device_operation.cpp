#include "operations/device_operation.h"

namespace vexor::operations {

bool DevicePowered(const hardware::Lines& lines) {
    constexpr std::uint8_t switches = hardware::VddLine | hardware::Vpp1Line | hardware::Vpp2Line | hardware::Vpp3Line;
    // The switches are active low: any cleared bit is a line switched on.
    return (lines.PortLatch() & switches) != switches;
}

DeviceOperation::DeviceOperation(session::Context& context)
    : context_(context), outermost_(!context.window.operationRunning) {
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
}

DeviceOperation::~DeviceOperation() {
    if (!outermost_) return;
    auto& lines = context_.lines;
    context_.checkInterrupt = nullptr;
    watch_->stop(); // no interrupt is thrown from here on
    if (DevicePowered(lines)) lines.PowerDown();
    session::Context* c = &context_;
    lines.setProcessEvents([c] { c->frontend.processEvents(); });
    context_.window.operationRunning = false;
    try {
        if (context_.afterDeviceOperation) context_.afterDeviceOperation();
    } catch (...) {
        // The chip file of the simulated board is a convenience; a failure to save it must not
        // replace the operation's own outcome.
    }
    watch_.reset(); // restores the handlers (and re-raises a signal that came too late)
}

} // namespace vexor::operations
