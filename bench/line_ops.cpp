// Cost of the line operations themselves, on the recording port: what the serial clock can
// reach before a real port's write time is added.
#include "hardware/lines.h"
#include "hardware/recording_port.h"
#include "hardware/steady_clock.h"

#include <benchmark/benchmark.h>

namespace {

// The recording port keeps every write; forget them now and then so that long runs do not
// grow without bound (the cost of that is spread over the writes).
constexpr std::int64_t ClearEvery = 1 << 16;

void ClockPulse(benchmark::State& state) {
    vexor::hardware::RecordingPort port;
    vexor::hardware::SteadyClock clock;
    vexor::hardware::Lines lines(port, clock);
    std::int64_t n = 0;
    for (auto _ : state) {
        lines.ClockPulse();
        if (++n % ClearEvery == 0) port.clear();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(ClockPulse);

void DataBitAndRead(benchmark::State& state) {
    vexor::hardware::RecordingPort port;
    vexor::hardware::SteadyClock clock;
    vexor::hardware::Lines lines(port, clock);
    std::int64_t n = 0;
    for (auto _ : state) {
        lines.SetData(1);
        lines.ClockPulse();
        benchmark::DoNotOptimize(lines.DataIn());
        if (++n % ClearEvery == 0) port.clear();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(DataBitAndRead);

} // namespace
