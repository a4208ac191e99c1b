// SPDX-License-Identifier: GPL-3.0-or-later
// The Program command for a 16F877 with all 8 K words of program memory in use, on the simulated
// board, in both modes: prototype (the words and the configuration word at the normal supply)
// and production (blank test at VDD min, the words, the verify at VDD min and max, the
// configuration word and its verify). Each run must end with "Operation OK" and leave the
// chip's program memory and configuration word equal to the image. Reported per mode: the
// wall time (median of the repetitions), the simulated device time, and the wall time as a
// share of it (the target is below 1 %).

#include <benchmark/benchmark.h>

#include <string>

#include "operations/program_command.h"
#include "simulated_programmer.h"

namespace {

using namespace vexor;
using bench::Mode;

constexpr std::int32_t ConfigWord = 0x3F72; // HS oscillator, power-up timer, no code protection
constexpr std::uint32_t ConfigByteAddress = 2 * 0x2007;

void Program16F877(benchmark::State& state, Mode mode) {
    state.SetLabel(std::string("16F877, ") + bench::ModeName(mode));
    for (auto _ : state) {
        bench::SimulatedProgrammer programmer("16F877", mode);
        if (!programmer.found()) {
            state.SkipWithError("the catalogue has no 16F877");
            break;
        }
        auto& c = programmer.context();
        c.window.chkTestBlank.checked = mode == Mode::Production;
        c.MemoryImage.IdWords = {1, 2, 3, 4};
        c.MemoryImage.ConfigWord = ConfigWord;

        double deviceSeconds = 0;
        const double wallSeconds = programmer.timed([&] { operations::cmdWrite_Click(c); }, deviceSeconds);

        if (c.window.Statusbar.caption != "Operation OK") {
            state.SkipWithError(("the Program command ended with \"" + c.window.Statusbar.caption + "\"").c_str());
            break;
        }
        auto expected = bench::ProgramBytes(c.MemoryImage, c.DeviceRecord);
        expected[ConfigByteAddress] = ConfigWord & 0xFF;
        expected[ConfigByteAddress + 1] = ConfigWord >> 8;
        if (const auto difference = bench::FirstDifference(programmer.chip().exportMemory(), expected);
            !difference.empty()) {
            state.SkipWithError(("the chip does not hold the image: " + difference).c_str());
            break;
        }
        state.SetIterationTime(wallSeconds);
        state.counters["device_s"] = deviceSeconds;
        state.counters["wall_per_device_pct"] = 100.0 * wallSeconds / deviceSeconds;
    }
}

void Program16F877Prototype(benchmark::State& state) {
    Program16F877(state, Mode::Prototype);
}
void Program16F877Production(benchmark::State& state) {
    Program16F877(state, Mode::Production);
}

BENCHMARK(Program16F877Prototype)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->UseManualTime();
BENCHMARK(Program16F877Production)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->UseManualTime();

} // namespace
