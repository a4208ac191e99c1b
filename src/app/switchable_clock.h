// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The clock of a run on the real port, which the simulated programmer can take over for the
// rest of the session (the offer of the no-port box): until then the real clock, afterwards
// the simulated board's virtual clock, which the board and the lines then share.

#include <memory>

#include "hardware/clock.h"
#include "sim/sim_clock.h"

namespace vexor::app {

class SwitchableClock : public hardware::Clock {
public:
    explicit SwitchableClock(std::unique_ptr<hardware::Clock> real) : real_(std::move(real)), current_(real_.get()) {}

    std::uint32_t milliseconds() override { return current_->milliseconds(); }
    void readAndDiscard(std::int32_t reads) override { current_->readAndDiscard(reads); }
    void idleUntil(std::uint32_t targetMs) override { current_->idleUntil(targetMs); }

    // From now on the virtual clock; the same one on every call.
    sim::SimClock& useSimulated() {
        if (!simulated_) simulated_ = std::make_unique<sim::SimClock>();
        current_ = simulated_.get();
        return *simulated_;
    }

private:
    std::unique_ptr<hardware::Clock> real_;
    std::unique_ptr<sim::SimClock> simulated_;
    hardware::Clock* current_;
};

} // namespace vexor::app
