// SPDX-License-Identifier: GPL-3.0-or-later
// Stations sharing one serial file: the throughput of one station against two working at once.
// A station is a process that programs its parts one after the other, each part a whole
// unattended run ("/Q /D:16F628A /F:FILE /W" on the simulated board, the number taken from the
// shared serial file). Each part holds the file only while it takes its number, so two stations
// should program nearly twice the parts of one in the same time on a machine with the cores for
// them; were the file held for a whole part, they would take turns and gain nothing.
//
// Reported: parts_per_s, the parts of all stations per second of wall time; every run must end
// with status 0 and the serial file must end one number past the last part of all.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "app/command_line.h"
#include "app/unattended_run.h"
#include "bench_folder.h"
#include "session/serial_file.h"
#include "sim/chip_file.h"

namespace {

using namespace vexor;

constexpr int PartsPerStation = 8;
constexpr double FirstNumber = 1000;

// A program folder with the shipped catalogue, a program file of a few hundred words with its
// configuration, and its serial file.
struct Line {
    Line() {
        std::filesystem::copy_file(std::string(VEXOR_RUNTIME_DIR) + "/device.ini", home.file("device.ini"));
        program = home.file("prog.hex");
        sim::ByteMap file;
        for (std::uint32_t a = 0; a < 0x300; ++a) {
            const std::uint32_t word = (a * 0x2F1 + 7) & 0x3FFF;
            file[2 * a] = static_cast<std::uint8_t>(word & 0xFF);
            file[2 * a + 1] = static_cast<std::uint8_t>(word >> 8);
        }
        file[2 * 0x2007] = 0x18;
        file[2 * 0x2007 + 1] = 0x3F;
        std::ofstream out(program, std::ios::binary);
        sim::writeIntelHex(out, file);
        serialFile = *session::SerialFileName(program);
    }
    void restart() const { session::WriteSerialFile(serialFile, {FirstNumber, 0x3F0, 2, 1}); }
    double serialNumber() const { return session::ReadSerialFile(serialFile).values.SerialNumber; }

    bench::Folder home;
    std::string program;
    std::string serialFile;
};

// One station in a process of its own: its parts one after the other. Exits 0 when every run
// ended with 0.
pid_t StartStation(const Line& line) {
    const pid_t pid = ::fork();
    if (pid != 0) return pid;
    // The runs' lines ("Programmed, checksum ...") are not the benchmark's.
    if (std::freopen("/dev/null", "w", stdout) == nullptr) ::_exit(1);
    const auto parsed = app::ParseCommandLine(
        {"--home", line.home.path(), "--simulate=16F628A", "/Q", "/D:16F628A", "/F:" + line.program, "--serial", "/W"});
    int failed = parsed.error.empty() ? 0 : 1;
    for (int part = 0; part < PartsPerStation && failed == 0; ++part) {
        std::ostringstream err;
        if (app::RunUnattended(parsed.options, err) != 0) failed = 1;
    }
    ::_exit(failed);
}

void Stations(benchmark::State& state) {
    const int stations = static_cast<int>(state.range(0));
    state.SetLabel(std::to_string(stations) + (stations == 1 ? " station" : " stations") + " on one serial file");
    Line line;
    int parts = 0;
    for (auto _ : state) {
        line.restart();
        const auto start = std::chrono::steady_clock::now();
        std::vector<pid_t> pids;
        for (int s = 0; s < stations; ++s) pids.push_back(StartStation(line));
        bool ok = true;
        for (const pid_t pid : pids) {
            int status = 0;
            ok = ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0 && ok;
        }
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!ok || line.serialNumber() != FirstNumber + stations * PartsPerStation) {
            state.SkipWithError("a run failed, or the serial file did not end one past the last part");
            break;
        }
        state.SetIterationTime(seconds);
        parts += stations * PartsPerStation;
    }
    state.counters["parts_per_s"] = benchmark::Counter(parts, benchmark::Counter::kIsRate);
}

BENCHMARK(Stations)->Arg(1)->Arg(2)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3);

} // namespace
