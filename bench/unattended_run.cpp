// SPDX-License-Identifier: GPL-3.0-or-later
// The whole unattended run of a script, "vexor --simulate=PART --chip-file CHIP /Q /D:PART
// /F:FILE /W --verify" in prototype and in production mode, through the function the program's
// main calls when there is no display (process start excluded): start-up with the timing
// calibration, the device selected, the file loaded, the part programmed and verified on the
// simulated board, the chip file written. Parts: a 16F877 and an 18F452 with all of their
// program memory in use, and a full 64 KB 24LC515. Each run must end with status 0, leave no
// error log and leave the chip file holding the program. Reported: the wall time (median of
// the repetitions), the simulated device time of the same run, and the wall time as a share
// of it (the target is below 1 %).
//
// That wall time includes the simulated board's own work, which a real port does not cost:
// on real hardware each port access is device time. So each script is also run as on a real
// port: once against a board that records what the status register answered, then, timed,
// against a port that only answers the same again and counts every access as the board's
// clock does. The second run's wall time is the program's own share (host_per_device_pct);
// it must reach the same device time and status 0 with every recorded answer used.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/application.h"
#include "app/command_line.h"
#include "app/unattended_run.h"
#include "bench_folder.h"
#include "catalogue/device_line.h"
#include "chip_memory.h"
#include "hardware/open_port.h"
#include "session/headless_frontend.h"
#include "session/program_end.h"
#include "sim/chip_file.h"
#include "sim/make_chip.h"
#include "sim/sim_clock.h"
#include "sim/simulated_port.h"

namespace {

using namespace vexor;

using bench::Folder;

// A program folder with the shipped catalogue and a program file that fills the part's program
// memory (a binary file for a serial EEPROM, Intel HEX with a configuration for a PIC).
struct Script {
    Script(const std::string& part, const char* modeSwitch) {
        std::filesystem::copy_file(std::string(VEXOR_RUNTIME_DIR) + "/device.ini", home.file("device.ini"));
        catalogue::DeviceRecord record;
        found =
            catalogue::LoadDeviceRecord(home.file("device.ini"), part, record).result == catalogue::LookupResult::Found;
        auto memory = std::make_unique<image::MemoryImage>();
        bench::FillProgramMemory(*memory, record);
        expected = bench::ProgramBytes(*memory, record);
        std::string program;
        if (record.CoreType == catalogue::CoreEeprom) {
            program = home.file("program.bin");
            std::ofstream out(program, std::ios::binary);
            for (const auto& entry : expected) out.put(static_cast<char>(entry.second));
        } else {
            program = home.file("program.hex");
            sim::ByteMap file = expected;
            if (record.CoreType == catalogue::CorePic18) {
                file[0x300001] = 0x22; // HS oscillator; a Program run writes program memory only
            } else {
                // HS oscillator, power-up timer, no code protection; written by the run.
                expected[2 * 0x2007] = file[2 * 0x2007] = 0x72;
                expected[2 * 0x2007 + 1] = file[2 * 0x2007 + 1] = 0x3F;
            }
            std::ofstream out(program, std::ios::binary);
            sim::writeIntelHex(out, file);
        }
        words = {"--home",  home.path(),  "--simulate=" + part, "--chip-file", home.file("chip.hex"),
                 "/Q",      "/D:" + part, "/F:" + program,      "/W",          "--verify",
                 modeSwitch};
    }

    // What a run leaves behind goes before the next one: each starts with a blank chip.
    void clear() const {
        for (const char* name : {"chip.hex", "vexor2.ini", "vexor2.err"}) std::filesystem::remove(home.file(name));
    }

    // Empty when the run did its work; otherwise what went wrong.
    std::string failure(int status, const std::string& err) const {
        if (status != 0) return "the run ended with status " + std::to_string(status) + ": " + err;
        if (std::filesystem::exists(home.file("vexor2.err"))) return "the run left an error log";
        std::ifstream in(home.file("chip.hex"));
        sim::ByteMap chip;
        std::string error;
        if (!sim::readIntelHex(in, chip, error)) return "the chip file cannot be read: " + error;
        const std::string difference = bench::FirstDifference(chip, expected);
        return difference.empty() ? std::string() : "the chip file does not hold the program: " + difference;
    }

    Folder home;
    bool found = false;
    sim::ByteMap expected;
    std::vector<std::string> words;
};

// The simulated device time of the whole run: the same start-up and first activation as the
// unattended run, through an application whose board clock can be read afterwards. The
// simulator is deterministic, so every run of the same script takes this long.
double DeviceSeconds(const session::Options& options) {
    std::ostringstream err;
    session::HeadlessFrontend frontend(err);
    app::Platform platform;
    platform.err = &err;
    app::Application application(options, frontend, std::move(platform));
    try {
        application.Form_Load();
        application.Form_Activate();
    } catch (const session::ProgramEnd&) {
    }
    const auto* clock = dynamic_cast<const sim::SimClock*>(&application.context().lines.clock());
    return clock ? static_cast<double>(clock->nowNs()) / 1e9 : 0.0;
}

void UnattendedRun(benchmark::State& state, const char* part, const char* modeSwitch) {
    state.SetLabel(std::string(part) + ", " + (modeSwitch + 2));
    Script script(part, modeSwitch);
    const auto parsed = app::ParseCommandLine(script.words);
    if (!script.found || !parsed.error.empty()) {
        state.SkipWithError(("cannot set up the run: " + parsed.error).c_str());
        return;
    }
    script.clear();
    const double deviceSeconds = DeviceSeconds(parsed.options);
    for (auto _ : state) {
        script.clear();
        std::ostringstream err;
        const auto wallStart = std::chrono::steady_clock::now();
        const int status = app::RunUnattended(parsed.options, err);
        const auto wallEnd = std::chrono::steady_clock::now();
        if (const std::string failure = script.failure(status, err.str()); !failure.empty()) {
            state.SkipWithError(failure.c_str());
            break;
        }
        const double wallSeconds = std::chrono::duration<double>(wallEnd - wallStart).count();
        state.SetIterationTime(wallSeconds);
        state.counters["device_s"] = deviceSeconds;
        state.counters["wall_per_device_pct"] = deviceSeconds > 0 ? 100.0 * wallSeconds / deviceSeconds : 0.0;
    }
}

// The same script as on a real port: the simulated board behind the port back-end that the
// program opens itself, the board's clock as the program's clock.
std::vector<std::string> RealPortWords(const Script& script) {
    std::vector<std::string> words;
    for (std::size_t i = 0; i < script.words.size(); ++i) {
        const std::string& word = script.words[i];
        if (word == "--chip-file") {
            ++i;
            continue;
        }
        if (!word.starts_with("--simulate")) words.push_back(word);
    }
    return words;
}

// The simulated board as a port back-end, keeping every status-register answer. (The
// test port hardware::RecordingPort keeps every write besides, which would cost the replayed
// run millions of entries, and it does not count accesses as board time.)
class StatusRecorder : public hardware::Port {
public:
    StatusRecorder(sim::SimulatedPort& board, std::vector<std::uint8_t>& answers) : board_(board), answers_(answers) {}
    bool open() override { return board_.open(); }
    bool close() override { return board_.close(); }
    bool write(std::uint16_t address, std::uint8_t value) override { return board_.write(address, value); }
    bool read(std::uint16_t address, std::uint8_t& value) override {
        const bool done = board_.read(address, value);
        answers_.push_back(value);
        return done;
    }

private:
    sim::SimulatedPort& board_;
    std::vector<std::uint8_t>& answers_;
};

// The program's clock, kept by the benchmark so that it can be read after the run.
class ClockOf : public hardware::Clock {
public:
    explicit ClockOf(sim::SimClock& clock) : clock_(clock) {}
    std::uint32_t milliseconds() override { return clock_.milliseconds(); }
    void readAndDiscard(std::int32_t reads) override { clock_.readAndDiscard(reads); }
    void idleUntil(std::uint32_t targetMs) override { clock_.idleUntil(targetMs); }

private:
    sim::SimClock& clock_;
};

// Answers the recorded values in order; every access costs what a board access costs.
class ReplayPort : public hardware::Port {
public:
    ReplayPort(sim::SimClock& clock, const std::vector<std::uint8_t>& answers, std::size_t& used)
        : clock_(clock), answers_(answers), used_(used) {}
    bool open() override { return true; }
    bool close() override { return true; }
    bool write(std::uint16_t, std::uint8_t) override {
        clock_.portAccess();
        return true;
    }
    bool read(std::uint16_t, std::uint8_t& value) override {
        clock_.portAccess();
        value = used_ < answers_.size() ? answers_[used_] : 0;
        ++used_;
        return true;
    }

private:
    sim::SimClock& clock_;
    const std::vector<std::uint8_t>& answers_;
    std::size_t& used_;
};

void UnattendedHostShare(benchmark::State& state, const char* part, const char* modeSwitch) {
    state.SetLabel(std::string(part) + ", " + (modeSwitch + 2) + ", program only");
    Script script(part, modeSwitch);
    const auto parsed = app::ParseCommandLine(RealPortWords(script));
    if (!script.found || !parsed.error.empty()) {
        state.SkipWithError(("cannot set up the run: " + parsed.error).c_str());
        return;
    }
    // The recording run, against the board.
    script.clear();
    std::vector<std::uint8_t> answers;
    double deviceSeconds = 0;
    sim::SimClock recordingClock;
    {
        sim::SimulatedPort board(recordingClock);
        board.insertChip(sim::makeChip(part, 1, {}));
        app::Platform platform;
        platform.clock = std::make_unique<ClockOf>(recordingClock);
        platform.openPort = [&](std::uint32_t) {
            return hardware::PortChoice{std::make_unique<StatusRecorder>(board, answers), true, ""};
        };
        std::ostringstream err;
        const int status = app::RunUnattended(parsed.options, err, std::move(platform));
        const std::string difference = bench::FirstDifference(board.chip()->exportMemory(), script.expected);
        if (status != 0 || !difference.empty()) {
            state.SkipWithError(
                ("the recording run failed: status " + std::to_string(status) + " " + err.str() + difference).c_str());
            return;
        }
        deviceSeconds = static_cast<double>(recordingClock.nowNs()) / 1e9;
    }
    for (auto _ : state) {
        script.clear();
        sim::SimClock replayClock;
        std::size_t used = 0;
        app::Platform platform;
        platform.clock = std::make_unique<ClockOf>(replayClock);
        platform.openPort = [&](std::uint32_t) {
            return hardware::PortChoice{std::make_unique<ReplayPort>(replayClock, answers, used), true, ""};
        };
        std::ostringstream err;
        const auto wallStart = std::chrono::steady_clock::now();
        const int status = app::RunUnattended(parsed.options, err, std::move(platform));
        const auto wallEnd = std::chrono::steady_clock::now();
        if (status != 0 || used != answers.size() || replayClock.nowNs() != recordingClock.nowNs()) {
            state.SkipWithError(("the replayed run went another way: status " + std::to_string(status) + ", " +
                                 std::to_string(used) + " of " + std::to_string(answers.size()) + " answers, " +
                                 std::to_string(replayClock.nowNs()) + " ns of " +
                                 std::to_string(recordingClock.nowNs()))
                                    .c_str());
            break;
        }
        const double wallSeconds = std::chrono::duration<double>(wallEnd - wallStart).count();
        state.SetIterationTime(wallSeconds);
        state.counters["device_s"] = deviceSeconds;
        state.counters["host_per_device_pct"] = deviceSeconds > 0 ? 100.0 * wallSeconds / deviceSeconds : 0.0;
    }
}

// Both measures of a script, in prototype and in production mode.
#define VEXOR_UNATTENDED(measure, prefix, part)                                                                        \
    BENCHMARK_CAPTURE(measure, prefix##part##Prototype, #part, "--prototype")                                          \
        ->Unit(benchmark::kMillisecond)                                                                                \
        ->Iterations(1)                                                                                                \
        ->Repetitions(5)                                                                                               \
        ->ReportAggregatesOnly(true)                                                                                   \
        ->UseManualTime();                                                                                             \
    BENCHMARK_CAPTURE(measure, prefix##part##Production, #part, "--production")                                        \
        ->Unit(benchmark::kMillisecond)                                                                                \
        ->Iterations(1)                                                                                                \
        ->Repetitions(5)                                                                                               \
        ->ReportAggregatesOnly(true)                                                                                   \
        ->UseManualTime()

VEXOR_UNATTENDED(UnattendedRun, Run, 16F877);
VEXOR_UNATTENDED(UnattendedRun, Run, 18F452);
VEXOR_UNATTENDED(UnattendedRun, Run, 24LC515);
VEXOR_UNATTENDED(UnattendedHostShare, Host, 16F877);
VEXOR_UNATTENDED(UnattendedHostShare, Host, 18F452);
VEXOR_UNATTENDED(UnattendedHostShare, Host, 24LC515);

} // namespace
