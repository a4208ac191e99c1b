// A production-mode Program of a 16F877 filled with code, on the simulated board: blank test at
// VDD min, every word written with its 10 ms cycle, the verify at VDD min and max, the
// configuration word and its verify. Reported: the simulated device time, and the wall time as
// a share of it (the target is below 1 %).

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "catalogue/device_line.h"
#include "operations/program_command.h"
#include "session/context.h"
#include "session/scripted_frontend.h"
#include "sim/make_chip.h"
#include "sim/sim_clock.h"
#include "sim/simulated_port.h"

namespace {

using namespace vexor;

void Program16F877Production(benchmark::State& state) {
    double deviceSeconds = 0;
    double wallSeconds = 0;
    bool ok = true;
    for (auto _ : state) {
        state.PauseTiming();
        session::ScriptedFrontend frontend;
        auto clock = std::make_unique<sim::SimClock>();
        sim::SimClock& simClock = *clock;
        auto board = std::make_unique<sim::SimulatedPort>(simClock);
        board->insertChip(sim::makeChip("16F877", 1, {}));
        auto context = std::make_unique<session::Context>("/nonexistent", frontend, std::move(board), std::move(clock));
        auto& c = *context;
        c.lines.setTimingUnit(167); // CalibrateTiming on the simulated clock
        c.lines.InitLines();
        catalogue::LoadDeviceRecord(std::string(VEXOR_RUNTIME_DIR) + "/device.ini", "16F877", c.DeviceRecord);
        c.window.panelDevice.caption = "16F877";
        c.VddMin = c.DeviceRecord.VddMin;
        c.VddMax = c.DeviceRecord.VddMax;
        c.settings.OperatingMode = "PROD";
        c.window.chkTestBlank.checked = true;
        c.MemoryImage.ProgramWords.fill(0x3FFF);
        for (std::size_t a = 0; a <= c.DeviceRecord.LastProgramAddress; ++a)
            c.MemoryImage.ProgramWords[a] = static_cast<std::int32_t>(0x2000 | ((a * 7) & 0x7FF)); // GOTOs
        c.MemoryImage.IdWords = {1, 2, 3, 4};
        c.MemoryImage.ConfigWord = 0x3F72;
        const std::uint64_t startNs = simClock.nowNs();
        state.ResumeTiming();

        const auto wallStart = std::chrono::steady_clock::now();
        operations::cmdWrite_Click(c);
        const auto wallEnd = std::chrono::steady_clock::now();

        state.PauseTiming();
        ok = ok && c.window.Statusbar.caption == "Operation OK";
        deviceSeconds += static_cast<double>(simClock.nowNs() - startNs) / 1e9;
        wallSeconds += std::chrono::duration<double>(wallEnd - wallStart).count();
        context.reset();
        state.ResumeTiming();
    }
    if (!ok) state.SkipWithError("the Program command did not end with \"Operation OK\"");
    state.counters["device_s"] = benchmark::Counter(deviceSeconds, benchmark::Counter::kAvgIterations);
    state.counters["wall_per_device_pct"] = deviceSeconds > 0 ? 100.0 * wallSeconds / deviceSeconds : 0.0;
}

BENCHMARK(Program16F877Production)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

} // namespace
