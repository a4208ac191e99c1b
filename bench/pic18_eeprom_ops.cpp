// SPDX-License-Identifier: GPL-3.0-or-later
// Simulated writes and reads of the largest parts of the two serial families on the simulated
// board, in prototype and in production mode: the whole 64 KB of a 24LC515 (page writes with
// acknowledge polling, the sequential read) and the whole 16 K words of an 18F452 (write-buffer
// blocks with the programming hold, the table reads). A write must end with "Operation OK" and leave
// the chip equal to the image; a read must succeed and leave the image equal to the chip.
// Reported: the wall time (median of the repetitions), the simulated device time, and the
// wall time as a share of it (the target is below 1 %).

#include <benchmark/benchmark.h>

#include <string>

#include "operations/program_command.h"
#include "operations/read_operation.h"
#include "simulated_programmer.h"

namespace {

using namespace vexor;

enum class Operation { Write, Read };

void Run(benchmark::State& state, const char* device, Operation operation, bench::Mode mode) {
    state.SetLabel(std::string(device) + ", " + bench::ModeName(mode));
    for (auto _ : state) {
        bench::SimulatedProgrammer programmer(device, mode);
        if (!programmer.found()) {
            state.SkipWithError((std::string("the catalogue has no ") + device).c_str());
            break;
        }
        auto& c = programmer.context();
        const auto content = bench::ProgramBytes(c.MemoryImage, c.DeviceRecord);
        if (operation == Operation::Read) {
            // The chip holds the contents, the image starts out all zero.
            programmer.chip().importMemory(content);
            c.MemoryImage.ProgramWords.fill(0);
        }

        double deviceSeconds = 0;
        bool read = false;
        const double wallSeconds = programmer.timed(
            [&] {
                if (operation == Operation::Write)
                    operations::cmdWrite_Click(c);
                else
                    read = operations::cmdRead_MouseUp(c, 0);
            },
            deviceSeconds);

        std::string failure;
        if (!programmer.frontend().messages.empty())
            failure = "the operation showed \"" + programmer.frontend().messages.front().text + "\"";
        else if (operation == Operation::Write && c.window.Statusbar.caption != "Operation OK")
            failure = "the write ended with \"" + c.window.Statusbar.caption + "\"";
        else if (operation == Operation::Read && !read)
            failure = "the read did not complete";
        else if (operation == Operation::Write)
            failure = bench::FirstDifference(programmer.chip().exportMemory(), content);
        else
            failure = bench::FirstDifference(bench::ProgramBytes(c.MemoryImage, c.DeviceRecord), content);
        if (!failure.empty()) {
            state.SkipWithError(failure.c_str());
            break;
        }
        state.SetIterationTime(wallSeconds);
        state.counters["device_s"] = deviceSeconds;
        state.counters["wall_per_device_pct"] = 100.0 * wallSeconds / deviceSeconds;
    }
}

void Write24LC515Prototype(benchmark::State& state) {
    Run(state, "24LC515", Operation::Write, bench::Mode::Prototype);
}
void Write24LC515Production(benchmark::State& state) {
    Run(state, "24LC515", Operation::Write, bench::Mode::Production);
}
void Read24LC515Prototype(benchmark::State& state) {
    Run(state, "24LC515", Operation::Read, bench::Mode::Prototype);
}
void Read24LC515Production(benchmark::State& state) {
    Run(state, "24LC515", Operation::Read, bench::Mode::Production);
}
void Write18F452Prototype(benchmark::State& state) {
    Run(state, "18F452", Operation::Write, bench::Mode::Prototype);
}
void Write18F452Production(benchmark::State& state) {
    Run(state, "18F452", Operation::Write, bench::Mode::Production);
}
void Read18F452Prototype(benchmark::State& state) {
    Run(state, "18F452", Operation::Read, bench::Mode::Prototype);
}
void Read18F452Production(benchmark::State& state) {
    Run(state, "18F452", Operation::Read, bench::Mode::Production);
}

// Each run is short next to the scheduling noise of a shared machine: the median of several
// runs is the figure to read.
#define VEXOR_DEVICE_BENCHMARK(name)                                                                                   \
    BENCHMARK(name)                                                                                                    \
        ->Unit(benchmark::kMillisecond)                                                                                \
        ->Iterations(1)                                                                                                \
        ->Repetitions(7)                                                                                               \
        ->ReportAggregatesOnly(true)                                                                                   \
        ->UseManualTime()

VEXOR_DEVICE_BENCHMARK(Write24LC515Prototype);
VEXOR_DEVICE_BENCHMARK(Write24LC515Production);
VEXOR_DEVICE_BENCHMARK(Read24LC515Prototype);
VEXOR_DEVICE_BENCHMARK(Read24LC515Production);
VEXOR_DEVICE_BENCHMARK(Write18F452Prototype);
VEXOR_DEVICE_BENCHMARK(Write18F452Production);
VEXOR_DEVICE_BENCHMARK(Read18F452Prototype);
VEXOR_DEVICE_BENCHMARK(Read18F452Production);

} // namespace
