#pragma once
// Traces for the trace-check and decoder tests: a Program of a part recorded with --trace
// against the simulated programmer, a recorded trace written back as VCD after an edit,
// --check-trace run as main runs it, and outside commands run with their output kept.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <sstream>
#include <string>

#include "app/command_line.h"
#include "support/app_run.h"
#include "support/pic_rig.h"
#include "wire/vcd_reader.h"

namespace vexor::test {

struct ProgramRun {
    std::string vcd;     // the socket trace of the run
    std::string chip;    // the simulated chip's memory after it (Intel HEX)
    std::string program; // the programmed file (Intel HEX)
};

// Programs source (a gpasm source from the source folder) into a blank simulated part with
// /W, recording the trace.
inline ProgramRun RecordProgram(const TempFolder& folder, const std::string& part, const std::string& source) {
    ProgramRun run;
    run.program = Assemble(folder, std::string(VEXOR_SOURCE_DIR) + "/" + source, "inhx32");
    run.vcd = folder.file(part + ".vcd");
    run.chip = folder.file(part + "_chip.hex");
    const AppRun result = RunApplication(folder, {"--simulate=" + part, "--chip-file", run.chip, "/Q", "/D:" + part,
                                                  "/F:" + run.program, "/W", "--trace", run.vcd});
    EXPECT_EQ(result.status, 0) << ReadText(folder.file("vexor2.err"));
    return run;
}

// The trace as a VCD again (one-bit wires, 1 ns).
inline std::string WriteVcd(const wire::Trace& trace) {
    std::ostringstream s;
    s << "$timescale 1 ns $end\n";
    for (std::size_t i = 0; i < trace.names.size(); ++i)
        s << "$var wire 1 " << static_cast<char>('!' + i) << ' ' << trace.names[i] << " $end\n";
    s << "$enddefinitions $end\n";
    std::uint32_t last = ~trace.samples.front().bits;
    for (const auto& sample : trace.samples) {
        s << '#' << sample.timeNs << '\n';
        for (std::size_t i = 0; i < trace.names.size(); ++i)
            if (((sample.bits ^ last) >> i) & 1u) s << ((sample.bits >> i) & 1u) << static_cast<char>('!' + i) << '\n';
        last = sample.bits;
    }
    return s.str();
}

inline void WriteText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// The program's command line run as main runs it before any window (--check-trace).
struct CheckRun {
    int status = -1;
    std::string out, err;
};

inline CheckRun Check(const std::vector<std::string>& args) {
    CheckRun run;
    const auto parsed = app::ParseCommandLine(args);
    std::ostringstream out, err;
    run.status = app::HandleImmediateOptions(parsed, out, err).value_or(-1);
    run.out = out.str();
    run.err = err.str();
    return run;
}

struct CommandOutput {
    int status = -1;
    std::string text; // standard output and error together
};

inline CommandOutput RunCommand(const std::string& command) {
    CommandOutput r;
    FILE* p = popen((command + " 2>&1").c_str(), "r");
    if (!p) return r;
    std::array<char, 65536> buffer{};
    while (const std::size_t n = std::fread(buffer.data(), 1, buffer.size(), p)) r.text.append(buffer.data(), n);
    const int status = pclose(p);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

} // namespace vexor::test
