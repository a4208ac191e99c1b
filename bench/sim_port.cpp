// Simulated port writes per second of wall time: the board's hot path with a chip in
// programming mode answering ICSP traffic, and with an empty socket. Target: at least
// 20 million writes a second, so that a simulated full run of the largest part takes well
// under a second.

#include <benchmark/benchmark.h>

#include <memory>

#include "sim/make_chip.h"
#include "sim/simulated_port.h"

namespace {

using vexor::sim::SimClock;
using vexor::sim::SimulatedPort;

// Clocks Load Data frames into the chip: 6 command bits and 16 data bits, three writes a bit.
void icspTraffic(benchmark::State& state, const char* chipName) {
    SimClock clock;
    SimulatedPort port(clock);
    port.insertChip(vexor::sim::makeChip(chipName, 1, {}));
    port.write(0x378, 0x3C);
    port.write(0x378, 0x38); // VDD on
    port.write(0x378, 0x28); // VPP2 on: programming mode
    std::uint8_t latch = 0x28;
    std::uint64_t writes = 0;
    auto bit = [&](unsigned b) {
        latch = static_cast<std::uint8_t>((latch & ~0x03u) | b);
        port.write(0x378, latch);
        port.write(0x378, static_cast<std::uint8_t>(latch | 0x02));
        port.write(0x378, latch);
        writes += 3;
    };
    unsigned word = 0;
    for (auto _ : state) {
        for (unsigned i = 0; i < 6; ++i) bit((0x02u >> i) & 1u); // Load Data
        bit(0);
        for (unsigned i = 0; i < 14; ++i) bit((word >> i) & 1u);
        bit(0);
        ++word;
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(writes));
    state.counters["writes_per_s"] = benchmark::Counter(static_cast<double>(writes), benchmark::Counter::kIsRate);
}

void BM_WritesWith16F877A(benchmark::State& state) {
    icspTraffic(state, "16F877A");
}
void BM_WritesEmptySocket(benchmark::State& state) {
    icspTraffic(state, "empty");
}

// A whole program-memory pass of the largest 14-bit part: 8K words, eight per externally
// timed cycle, each word loaded and read back.
void BM_Program16F877A(benchmark::State& state) {
    for (auto _ : state) {
        SimClock clock;
        SimulatedPort port(clock);
        port.insertChip(vexor::sim::makeChip("16F877A", 1, {}));
        std::uint8_t latch = 0x28;
        auto put = [&](std::uint8_t v) { port.write(0x378, latch = v); };
        auto bit = [&](unsigned b) {
            put(static_cast<std::uint8_t>((latch & ~0x03u) | b));
            put(static_cast<std::uint8_t>(latch | 0x02));
            put(static_cast<std::uint8_t>(latch & ~0x02u));
        };
        auto command = [&](unsigned c) {
            for (unsigned i = 0; i < 6; ++i) bit((c >> i) & 1u);
        };
        auto frame = [&](unsigned w) {
            bit(0);
            for (unsigned i = 0; i < 14; ++i) bit((w >> i) & 1u);
            bit(0);
        };
        put(0x3C);
        put(0x38);
        put(0x28);
        for (unsigned a = 0; a < 8192; ++a) {
            command(0x02);
            frame(a & 0x3FFF);
            if (a % 8 == 7) {
                command(0x18);
                clock.advanceNs(1'000'000);
                command(0x17);
            }
            command(0x04);
            frame(0x3FFF); // released line clocked in
            std::uint8_t status = 0;
            port.read(0x379, status);
            benchmark::DoNotOptimize(status);
            command(0x06);
        }
        put(0x3C);
    }
}

BENCHMARK(BM_WritesWith16F877A);
BENCHMARK(BM_WritesEmptySocket);
BENCHMARK(BM_Program16F877A)->Unit(benchmark::kMillisecond);

} // namespace
