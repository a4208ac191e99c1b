// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The simulated programmer of --simulate[=CHIP]: the board with the chip in its socket and
// the faults of --sim-fault, its memory kept in the file of --chip-file, its lines traced
// into the file of --trace. It is the port back-end the line operations write to.

#include <fstream>
#include <memory>
#include <string>

#include "hardware/port.h"
#include "session/options.h"
#include "sim/sim_clock.h"
#include "sim/simulated_port.h"
#include "sim/trace_port.h"

namespace vexor::app {

// A bare --simulate (no chip named) follows the selected device: every device selection
// puts a chip of that device in the socket (an empty socket for a device the simulator does
// not have), blank, or holding the chip file's content when there is one. The chip file keeps
// the chip of whatever part the last operation ran on, so that a part programmed in one run
// (/D: any device) is the part the next run verifies or reads.

class SimulatedBoard : public hardware::Port {
public:
    // Builds the board for the options (simulateChip, simFaults, chipFile, trace). On failure
    // returns nullptr and tells why in error.
    static std::unique_ptr<SimulatedBoard> create(const session::Options& options, sim::SimClock& clock,
                                                  std::string& error);

    bool open() override { return front().open(); }
    bool close() override;
    bool write(std::uint16_t address, std::uint8_t value) override { return front().write(address, value); }
    bool read(std::uint16_t address, std::uint8_t& value) override { return front().read(address, value); }

    sim::SimulatedPort& board() { return board_; }
    // A device was selected: with a bare --simulate, a chip of it goes in (from the chip file
    // when there is one) unless the socket already holds that part. Empty on success,
    // otherwise why the chip file could not be read.
    std::string deviceSelected(const std::string& name);
    // Writes the chip's memory to the chip file, when there is one. Empty on success,
    // otherwise why it failed.
    std::string saveChip();

private:
    explicit SimulatedBoard(sim::SimClock& clock) : board_(clock) {}
    hardware::Port& front() { return trace_ ? static_cast<hardware::Port&>(*trace_) : board_; }

    sim::SimulatedPort board_;
    sim::FaultSpec faults_;
    bool followsDevice_ = false;
    std::string chipFile_;
    std::ofstream traceFile_;
    std::unique_ptr<sim::TracePort> trace_;
};

// Whether --simulate=CHIP names a chip the simulator has ("empty": an empty socket).
bool SimulatedChipKnown(const std::string& name);

} // namespace vexor::app
