// SPDX-License-Identifier: GPL-3.0-or-later
// Rebuilding the program list: a 64 KB serial EEPROM image (8,192 lines) and an 8 K-word PIC
// image (1,024 lines). Target: under 20 ms for the 64 KB case. No programmer and no mode: the
// view alone. Each run must give the list its full number of lines.

#include <benchmark/benchmark.h>

#include <iostream>
#include <memory>

#include "hardware/recording_port.h"
#include "session/buffer_views.h"
#include "session/headless_frontend.h"

namespace {

using namespace vexor;

class StillClock : public hardware::Clock {
public:
    std::uint32_t milliseconds() override { return 0; }
    void idleUntil(std::uint32_t) override {}
};

void RefreshProgram(benchmark::State& state, std::uint32_t lastAddress, std::int16_t core, std::size_t lines,
                    const char* label) {
    state.SetLabel(label);
    session::HeadlessFrontend frontend(std::cerr);
    auto c = std::make_unique<session::Context>(".", frontend, std::make_unique<hardware::RecordingPort>(),
                                                std::make_unique<StillClock>());
    c->DeviceRecord.LastProgramAddress = lastAddress;
    c->DeviceRecord.CoreType = core;
    for (std::size_t i = 0; i < c->MemoryImage.ProgramWords.size(); ++i)
        c->MemoryImage.ProgramWords[i] = static_cast<std::int32_t>((i * 31 + 7) & 0x3FFF);
    for (auto _ : state) {
        session::RefreshProgramView(*c);
        benchmark::DoNotOptimize(c->window.MList1.items.data());
    }
    if (c->window.MList1.items.size() != lines) state.SkipWithError("the list does not show the whole image");
    state.counters["lines"] = static_cast<double>(c->window.MList1.items.size());
}

void BM_ProgramView64KB(benchmark::State& state) {
    RefreshProgram(state, 0xFFFF, catalogue::CoreEeprom, 8192, "24C512-sized serial EEPROM");
}
BENCHMARK(BM_ProgramView64KB)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_ProgramView8KWords(benchmark::State& state) {
    RefreshProgram(state, 0x1FFF, catalogue::CoreFlash1, 1024, "8 K-word 14-bit PIC");
}
BENCHMARK(BM_ProgramView8KWords)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
