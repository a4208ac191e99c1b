// Simulated writes and reads of the largest parts of the two serial families on the simulated
// board: the whole 64 KB of a 24LC515 (page writes with acknowledge polling, the sequential
// read) and the whole 16 K words of an 18F452 (write-buffer blocks with the programming hold,
// the table reads). Reported: the simulated device time, and the wall time as a share of it
// (the target is below 1 %).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "catalogue/device_line.h"
#include "operations/program_command.h"
#include "operations/read_operation.h"
#include "session/context.h"
#include "session/scripted_frontend.h"
#include "sim/make_chip.h"
#include "sim/sim_clock.h"
#include "sim/simulated_port.h"

namespace {

using namespace vexor;

struct Bench {
    explicit Bench(const std::string& device) {
        auto ownedClock = std::make_unique<sim::SimClock>();
        clock = ownedClock.get();
        auto board = std::make_unique<sim::SimulatedPort>(*clock);
        board->insertChip(sim::makeChip(device, 1, {}));
        context = std::make_unique<session::Context>("/nonexistent", frontend, std::move(board), std::move(ownedClock));
        auto& c = *context;
        c.lines.setTimingUnit(167); // CalibrateTiming on the simulated clock
        c.lines.InitLines();
        catalogue::LoadDeviceRecord(std::string(VEXOR_RUNTIME_DIR) + "/device.ini", device, c.DeviceRecord);
        c.window.panelDevice.caption = device;
        c.settings.DeviceName = device;
        for (std::size_t a = 0; a <= c.DeviceRecord.LastProgramAddress; ++a)
            c.MemoryImage.ProgramWords[a] = static_cast<std::int32_t>((a * 0x9E37 + 11) & 0xFFFF);
    }
    session::ScriptedFrontend frontend;
    sim::SimClock* clock = nullptr;
    std::unique_ptr<session::Context> context;
};

enum class Operation { Write, Read };

void Run(benchmark::State& state, const char* device, Operation operation) {
    double deviceSeconds = 0;
    double wallSeconds = 0;
    bool ok = true;
    for (auto _ : state) {
        state.PauseTiming();
        Bench bench(device);
        auto& c = *bench.context;
        if (c.DeviceRecord.CoreType == catalogue::CoreEeprom)
            for (auto& entry : c.MemoryImage.ProgramWords) entry &= 0xFF;
        const std::uint64_t startNs = bench.clock->nowNs();
        state.ResumeTiming();

        const auto wallStart = std::chrono::steady_clock::now();
        if (operation == Operation::Write)
            operations::cmdWrite_Click(c);
        else
            ok = operations::cmdRead_MouseUp(c, 0) && ok;
        const auto wallEnd = std::chrono::steady_clock::now();

        state.PauseTiming();
        ok = ok && bench.frontend.messages.empty();
        deviceSeconds += static_cast<double>(bench.clock->nowNs() - startNs) / 1e9;
        wallSeconds += std::chrono::duration<double>(wallEnd - wallStart).count();
        bench.context.reset();
        state.ResumeTiming();
    }
    if (!ok) state.SkipWithError("the operation showed a message");
    state.counters["device_s"] = benchmark::Counter(deviceSeconds, benchmark::Counter::kAvgIterations);
    state.counters["wall_per_device_pct"] = deviceSeconds > 0 ? 100.0 * wallSeconds / deviceSeconds : 0.0;
}

void Write24LC515(benchmark::State& state) {
    Run(state, "24LC515", Operation::Write);
}
void Read24LC515(benchmark::State& state) {
    Run(state, "24LC515", Operation::Read);
}
void Write18F452(benchmark::State& state) {
    Run(state, "18F452", Operation::Write);
}
void Read18F452(benchmark::State& state) {
    Run(state, "18F452", Operation::Read);
}

// Each run is short next to the scheduling noise of a shared machine, so every benchmark is
// repeated and the best run is reported beside the mean: the best shows what the code costs.
double Best(const std::vector<double>& runs) {
    return runs.empty() ? 0.0 : *std::min_element(runs.begin(), runs.end());
}

#define VEXOR_DEVICE_BENCHMARK(name)                                                                                   \
    BENCHMARK(name)                                                                                                    \
        ->Unit(benchmark::kSecond)                                                                                     \
        ->Iterations(1)                                                                                                \
        ->Repetitions(7)                                                                                               \
        ->ComputeStatistics("best", Best)                                                                              \
        ->ReportAggregatesOnly(true)                                                                                   \
        ->UseRealTime()

VEXOR_DEVICE_BENCHMARK(Write24LC515);
VEXOR_DEVICE_BENCHMARK(Read24LC515);
VEXOR_DEVICE_BENCHMARK(Write18F452);
VEXOR_DEVICE_BENCHMARK(Read18F452);

} // namespace
