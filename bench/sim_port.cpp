// SPDX-License-Identifier: GPL-3.0-or-later
// The simulated board's hot path, driven through the line operations and ICSP transfers the
// program itself uses, on a board whose clock is calibrated as the program calibrates it.
// Port writes per second of wall time with a 16F877A in programming mode answering Load Data
// frames, and with an empty socket (target: at least 20 million writes a second, so that a
// simulated full run of the largest part takes well under a second); and a whole
// program-memory pass of the 16F877A. No programmer mode is involved: the lines are driven
// directly. Each run must have had every write taken by the board, and the chip must hold
// what was sent.

#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>

#include "chip_memory.h"
#include "hardware/lines.h"
#include "protocols/icsp.h"
#include "sim/make_chip.h"
#include "sim/simulated_port.h"

namespace {

using namespace vexor;

constexpr protocols::IcspOptions Core14{};

// The board with a chip (or none) in its socket and the lines powered up into programming mode.
struct Board {
    explicit Board(const char* chipName) : port(clock), lines(port, clock) {
        port.insertChip(sim::makeChip(chipName, 1, {}));
        lines.CalibrateTiming();
        lines.InitLines();
        lines.setDevice("16F877A", 40);
        poweredUp = lines.PowerUp(std::nullopt, {}, false, 10.0f) == hardware::VddLevelResult::Applied;
    }
    sim::SimClock clock;
    sim::SimulatedPort port;
    hardware::Lines lines;
    bool poweredUp = false;
};

// Load Data frames as the ICSP transfers send them (every bit SetData then ClockPulse: three
// writes), without their waits: the command, then a frame of start bit, 14 data bits, stop bit.
void icspTraffic(benchmark::State& state, const char* chipName, const char* label) {
    state.SetLabel(label);
    Board board(chipName);
    auto& lines = board.lines;
    std::uint64_t writes = 0;
    bool taken = board.poweredUp;
    auto bit = [&](unsigned b) {
        lines.SetData(static_cast<int>(b));
        lines.ClockPulse();
        taken = taken && lines.LastPortResult() == 1;
        writes += 3;
    };
    unsigned word = 0;
    for (auto _ : state) {
        for (unsigned i = 0; i < 6; ++i) bit((protocols::CmdLoadData >> i) & 1u);
        bit(0);
        for (unsigned i = 0; i < 14; ++i) bit((word >> i) & 1u);
        bit(0);
        ++word;
    }
    if (!taken) state.SkipWithError("the board did not take every write");
    state.SetItemsProcessed(static_cast<std::int64_t>(writes));
    state.counters["writes_per_s"] = benchmark::Counter(static_cast<double>(writes), benchmark::Counter::kIsRate);
}

void BM_WritesWith16F877A(benchmark::State& state) {
    icspTraffic(state, "16F877A", "16F877A in programming mode, line operations");
}
void BM_WritesEmptySocket(benchmark::State& state) {
    icspTraffic(state, "empty", "empty socket, line operations");
}

// A whole program-memory pass of the largest 14-bit part through the ICSP transfers: 8 K words,
// eight loaded per externally timed cycle, each word read back after it.
void BM_Program16F877A(benchmark::State& state) {
    state.SetLabel("16F877A, ICSP transfers, rows of 8 words");
    image::MemoryImage memory;
    catalogue::DeviceRecord record;
    record.LastProgramAddress = 0x1FFF;
    record.CoreType = catalogue::CoreFlash9;
    bench::FillProgramMemory(memory, record);
    const auto expected = bench::ProgramBytes(memory, record);
    for (auto _ : state) {
        Board board("16F877A");
        auto& lines = board.lines;
        for (std::uint32_t a = 0; a <= record.LastProgramAddress; ++a) {
            protocols::LoadData(lines, static_cast<std::uint16_t>(memory.ProgramWords[a]), Core14);
            if (a % 8 == 7) {
                protocols::SendCommand(lines, protocols::CmdBeginProgramOnly);
                board.clock.advanceNs(1'000'000);
                protocols::SendCommand(lines, protocols::CmdEndProgramming89);
            }
            benchmark::DoNotOptimize(protocols::ReadData(lines, Core14));
            protocols::IncrementAddress(lines);
        }
        lines.PowerDown();
        std::string failure = board.poweredUp ? bench::FirstDifference(board.port.chip()->exportMemory(), expected)
                                              : "the lines did not power up";
        if (!failure.empty()) {
            state.SkipWithError(("the chip does not hold what was sent: " + failure).c_str());
            break;
        }
    }
}

BENCHMARK(BM_WritesWith16F877A)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_WritesEmptySocket)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_Program16F877A)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
