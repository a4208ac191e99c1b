// SPDX-License-Identifier: GPL-3.0-or-later
// Cost of the line operations themselves, on the recording port: what the serial clock can
// reach before a real port's write time is added. No part and no programmer mode: the lines
// alone. Each run must have left its writes on the port: the clock pulses as rising edges,
// the data bit as the level clocked in, the status line read back.
#include "hardware/lines.h"
#include "hardware/recording_port.h"
#include "hardware/steady_clock.h"

#include <benchmark/benchmark.h>

namespace {

// The recording port keeps every write; forget them now and then so that long runs do not
// grow without bound (the cost of that is spread over the writes).
constexpr std::int64_t ClearEvery = 1 << 16;

void ClockPulse(benchmark::State& state) {
    state.SetLabel("lines only, recording port");
    vexor::hardware::RecordingPort port;
    vexor::hardware::SteadyClock clock;
    vexor::hardware::Lines lines(port, clock);
    std::int64_t n = 0;
    for (auto _ : state) {
        lines.ClockPulse();
        if (++n % ClearEvery == 0) port.clear();
    }
    // One rising edge a pulse since the last clear, and the line low again.
    if (static_cast<std::int64_t>(port.clockedBits().size()) != n % ClearEvery || (lines.PortLatch() & 0x02) != 0)
        state.SkipWithError("the pulses did not reach the port");
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(ClockPulse)->Repetitions(5)->ReportAggregatesOnly(true);

void DataBitAndRead(benchmark::State& state) {
    state.SetLabel("lines only, recording port");
    vexor::hardware::RecordingPort port;
    vexor::hardware::SteadyClock clock;
    vexor::hardware::Lines lines(port, clock);
    std::int64_t n = 0;
    int high = 1;
    for (auto _ : state) {
        lines.SetData(1);
        lines.ClockPulse();
        high &= lines.DataIn();
        if (++n % ClearEvery == 0) port.clear();
    }
    // Every bit clocked in was a 1, and the port's status (return line high) was read as such.
    bool ok = high == 1 && static_cast<std::int64_t>(port.reads().size()) == n % ClearEvery;
    for (const int bit : port.clockedBits()) ok = ok && bit == 1;
    if (!ok) state.SkipWithError("the bits or the reads did not reach the port");
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(DataBitAndRead)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
