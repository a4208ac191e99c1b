// The whole unattended run of a script, "vexor --simulate=PART --chip-file CHIP /Q /D:PART
// /F:FILE /W --verify" in prototype and in production mode, through the function the program's
// main calls when there is no display (process start excluded): start-up with the timing
// calibration, the device selected, the file loaded, the part programmed and verified on the
// simulated board, the chip file written. Parts: a 16F877 and an 18F452 with all of their
// program memory in use, and a full 64 KB 24LC515. Each run must end with status 0, leave no
// error log and leave the chip file holding the program. Reported: the wall time (median of
// the repetitions), the simulated device time of the same run, and the wall time as a share
// of it (the target is below 1 %).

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
#include "session/headless_frontend.h"
#include "session/program_end.h"
#include "sim/chip_file.h"
#include "sim/sim_clock.h"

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

#define VEXOR_UNATTENDED_RUN(name, part, mode)                                                                         \
    void name(benchmark::State& state) {                                                                               \
        UnattendedRun(state, part, mode);                                                                              \
    }                                                                                                                  \
    BENCHMARK(name)                                                                                                    \
        ->Unit(benchmark::kMillisecond)                                                                                \
        ->Iterations(1)                                                                                                \
        ->Repetitions(5)                                                                                               \
        ->ReportAggregatesOnly(true)                                                                                   \
        ->UseManualTime()

VEXOR_UNATTENDED_RUN(UnattendedRun16F877Prototype, "16F877", "--prototype");
VEXOR_UNATTENDED_RUN(UnattendedRun16F877Production, "16F877", "--production");
VEXOR_UNATTENDED_RUN(UnattendedRun18F452Prototype, "18F452", "--prototype");
VEXOR_UNATTENDED_RUN(UnattendedRun18F452Production, "18F452", "--production");
VEXOR_UNATTENDED_RUN(UnattendedRun24LC515Prototype, "24LC515", "--prototype");
VEXOR_UNATTENDED_RUN(UnattendedRun24LC515Production, "24LC515", "--production");

} // namespace
