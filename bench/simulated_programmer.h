// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A programmer context on the simulated board with a blank chip of one part in the socket, the
// part selected from the shipped catalogue the way the operations see it, in the given mode,
// and its program memory filled with FillValue. Device time is read from the board's clock.

#include <chrono>
#include <memory>
#include <string>

#include "catalogue/device_line.h"
#include "chip_memory.h"
#include "session/context.h"
#include "session/scripted_frontend.h"
#include "sim/make_chip.h"
#include "sim/sim_clock.h"
#include "sim/simulated_port.h"

namespace vexor::bench {

enum class Mode { Prototype, Production };

class SimulatedProgrammer {
public:
    SimulatedProgrammer(const std::string& device, Mode mode) {
        auto ownedClock = std::make_unique<sim::SimClock>();
        clock_ = ownedClock.get();
        auto board = std::make_unique<sim::SimulatedPort>(*clock_);
        board_ = board.get();
        board_->insertChip(sim::makeChip(device, 1, {}));
        context_ =
            std::make_unique<session::Context>("/nonexistent", frontend_, std::move(board), std::move(ownedClock));
        auto& c = *context_;
        c.lines.CalibrateTiming();
        c.lines.InitLines();
        found_ = catalogue::LoadDeviceRecord(std::string(VEXOR_RUNTIME_DIR) + "/device.ini", device, c.DeviceRecord)
                     .result == catalogue::LookupResult::Found;
        c.window.panelDevice.caption = device;
        c.settings.DeviceName = device;
        c.settings.OperatingMode = mode == Mode::Production ? "PROD" : "PROT";
        c.VddMin = c.DeviceRecord.VddMin;
        c.VddMax = c.DeviceRecord.VddMax;
        c.lines.setDevice(device, c.DeviceRecord.PinCount);
        FillProgramMemory(c.MemoryImage, c.DeviceRecord);
    }

    // False when the catalogue has no such part.
    bool found() const { return found_; }
    session::Context& context() { return *context_; }
    session::ScriptedFrontend& frontend() { return frontend_; }
    sim::Chip& chip() { return *board_->chip(); }
    std::uint64_t deviceNs() const { return clock_->nowNs(); }

    // Runs f and returns its wall time in seconds; deviceSeconds becomes the device time it took.
    template <class F> double timed(F&& f, double& deviceSeconds) {
        const std::uint64_t deviceStart = deviceNs();
        const auto wallStart = std::chrono::steady_clock::now();
        f();
        const auto wallEnd = std::chrono::steady_clock::now();
        deviceSeconds = static_cast<double>(deviceNs() - deviceStart) / 1e9;
        return std::chrono::duration<double>(wallEnd - wallStart).count();
    }

private:
    session::ScriptedFrontend frontend_;
    sim::SimClock* clock_ = nullptr;
    sim::SimulatedPort* board_ = nullptr;
    std::unique_ptr<session::Context> context_;
    bool found_ = false;
};

inline const char* ModeName(Mode mode) {
    return mode == Mode::Production ? "production" : "prototype";
}

} // namespace vexor::bench
