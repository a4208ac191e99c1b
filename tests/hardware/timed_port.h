// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A recording port that also notes the fake clock's time of every write, so that tests can
// see the waits between line changes.

#include "hardware/fake_clock.h"
#include "hardware/lines.h"
#include "hardware/recording_port.h"

#include <cstdint>
#include <vector>

namespace vexor::testing {

class TimedPort : public hardware::RecordingPort {
public:
    explicit TimedPort(FakeClock& clock) : clock_(clock) {}
    bool write(std::uint16_t address, std::uint8_t value) override {
        times_.push_back(clock_.now());
        return RecordingPort::write(address, value);
    }
    // Time of the write with index i, relative to the first recorded write.
    std::uint32_t at(std::size_t i) const { return times_.at(i) - times_.front(); }
    void forget() {
        clear();
        times_.clear();
    }

private:
    FakeClock& clock_;
    std::vector<std::uint32_t> times_;
};

// Lines on a timed port, idle (InitLines done) and with nothing recorded yet.
struct IdleLines {
    FakeClock clock;
    TimedPort port{clock};
    hardware::Lines lines{port, clock};
    IdleLines() {
        lines.InitLines();
        port.forget();
    }
};

} // namespace vexor::testing
