// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Traces for the trace-check and decoder tests: a Program of a part recorded with --trace
// against the simulated programmer, a recorded trace written back as VCD after an edit,
// --check-trace run as main runs it, and outside commands run with their output kept.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "support/app_run.h"
#include "support/pic_rig.h"
#include "wire/clock_pulses.h"
#include "wire/icsp_decoder.h"
#include "wire/part_rules.h"
#include "wire/socket_lines.h"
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

// The trace with VDD switched on before the first VPP-on (half-way from the sample before).
inline wire::Trace VddFirst(wire::Trace trace) {
    EXPECT_EQ(trace.error, "");
    const std::uint32_t vdd = 1u << trace.wire("vdd"), vpp = 1u << trace.wire("vpp1");
    std::size_t on = 1;
    while (on < trace.samples.size() && !(trace.samples[on].bits & vpp)) ++on;
    if (on >= trace.samples.size() || (trace.samples[on].bits & vdd) != 0) {
        ADD_FAILURE() << "no VPP-first entry in the trace";
        return trace;
    }
    wire::Sample early = trace.samples[on - 1];
    early.timeNs = (early.timeNs + trace.samples[on].timeNs) / 2;
    early.bits |= vdd;
    trace.samples.insert(trace.samples.begin() + static_cast<std::ptrdiff_t>(on), early);
    for (std::size_t i = on + 1; i < trace.samples.size() && !(trace.samples[i].bits & vdd); ++i)
        trace.samples[i].bits |= vdd;
    return trace;
}

// The trace with its first programming cycle of program memory (Load Data for Program Memory,
// then Begin Erase/Programming 001000) cut to 1 ms: everything after the cycle's command
// comes earlier by the rest of its wait.
inline wire::Trace CutFirstCycle(wire::Trace trace, const wire::PartRules& part) {
    const wire::SocketTrace socket = wire::ToSocket(trace);
    EXPECT_EQ(socket.error, "");
    std::uint64_t cycleEnd = 0, next = 0;
    for (const auto& entry : wire::ProgrammingEntries(socket.lines)) {
        const auto words = wire::DecodeIcsp(entry, part.withData);
        for (std::size_t i = 1; i + 1 < words.size() && cycleEnd == 0; ++i)
            if (words[i].command == 0x08 && words[i - 1].command == 0x02) {
                cycleEnd = words[i].commandEnd;
                next = words[i + 1].commandStart;
            }
        if (cycleEnd != 0) break;
    }
    if (next < cycleEnd + 2'000'000) {
        ADD_FAILURE() << "no cycle of more than 2 ms in the trace";
        return trace;
    }
    const std::uint64_t cut = next - cycleEnd - 1'000'000;
    for (auto& s : trace.samples) {
        EXPECT_FALSE(s.timeNs > cycleEnd && s.timeNs < next) << "no line changes during the cycle";
        if (s.timeNs >= next) s.timeNs -= cut;
    }
    return trace;
}

// The trace with its first PIC18 programming hold (the clock held high about 1 ms) cut to
// 500 us: everything from the clock's fall on comes earlier by the rest of the hold.
inline wire::Trace CutFirstHold(wire::Trace trace) {
    const wire::SocketTrace socket = wire::ToSocket(trace);
    EXPECT_EQ(socket.error, "");
    std::uint64_t rise = 0, fall = 0;
    for (const auto& entry : wire::ProgrammingEntries(socket.lines)) {
        for (const auto& p : entry.pulses)
            if (p.fall - p.rise > 900'000) {
                rise = p.rise;
                fall = p.fall;
                break;
            }
        if (fall != 0) break;
    }
    if (fall == 0) {
        ADD_FAILURE() << "no programming hold in the trace";
        return trace;
    }
    const std::uint64_t cut = fall - rise - 500'000;
    for (auto& s : trace.samples) {
        EXPECT_FALSE(s.timeNs > rise && s.timeNs < fall) << "no line changes during the hold";
        if (s.timeNs >= fall) s.timeNs -= cut;
    }
    return trace;
}

// The first VDD session of a trace: the samples VDD comes on and goes off at, and the first
// clock rise between them.
struct VddSessionSamples {
    std::size_t on = 0, off = 0, clock = 0;
};

inline VddSessionSamples FirstVddSession(const wire::Trace& trace) {
    const std::uint32_t vdd = 1u << trace.wire("vdd"), clock = 1u << trace.wire("clock");
    VddSessionSamples s;
    const auto& t = trace.samples;
    while (s.on < t.size() && !(t[s.on].bits & vdd)) ++s.on;
    for (s.clock = s.on + 1; s.clock < t.size() && (t[s.clock].bits & vdd); ++s.clock)
        if ((t[s.clock].bits & clock) && !(t[s.clock - 1].bits & clock)) break;
    for (s.off = s.clock; s.off < t.size() && (t[s.off].bits & vdd); ++s.off) {
    }
    if (s.off >= t.size() || s.clock >= s.off) ADD_FAILURE() << "no clocked VDD session in the trace";
    return s;
}

// The trace with VPP1 switched on for the whole of its first VDD session: the programming
// voltage on the MCLR pin of a part entered by its low-voltage key.
inline wire::Trace VppOnInFirstSession(wire::Trace trace) {
    EXPECT_EQ(trace.error, "");
    const std::uint32_t vpp = 1u << trace.wire("vpp1");
    const VddSessionSamples s = FirstVddSession(trace);
    for (std::size_t i = s.on; i < s.off && i < trace.samples.size(); ++i) trace.samples[i].bits |= vpp;
    return trace;
}

// The trace with the supply of its first VDD session switched on only holdNs before the
// session's first clock (a low-voltage key sent too early).
inline wire::Trace VddOnBeforeFirstClock(wire::Trace trace, std::uint64_t holdNs) {
    EXPECT_EQ(trace.error, "");
    const std::uint32_t vdd = 1u << trace.wire("vdd");
    const VddSessionSamples s = FirstVddSession(trace);
    if (s.clock >= s.off) return trace;
    const std::uint64_t on = trace.samples[s.clock].timeNs - holdNs;
    if (on <= trace.samples[s.on].timeNs) {
        ADD_FAILURE() << "the first clock already comes sooner after VDD";
        return trace;
    }
    std::size_t last = s.on; // the last sample before the new switching-on
    while (last + 1 < s.clock && trace.samples[last + 1].timeNs < on) ++last;
    wire::Sample switched = trace.samples[last];
    switched.timeNs = on;
    for (std::size_t i = s.on; i <= last; ++i) trace.samples[i].bits &= ~vdd;
    trace.samples.insert(trace.samples.begin() + static_cast<std::ptrdiff_t>(last + 1), switched);
    return trace;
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

// The pic-icsp decoder of this repository run by sigrok-cli on a VCD (1 ns time stamps in
// multiples of 500 ns, as the trace writes them, read at 2 MHz). what: "-A pic-icsp=ROWS"
// or "-B pic-icsp=CLASS"; the standard output goes to the file out when one is given.
inline CommandOutput Decode(const std::string& vcd, const std::string& decoder, const std::string& what,
                            const std::string& input = "vcd:downsample=500", const std::string& out = "") {
    const std::string command = "SIGROKDECODE_DIR=" + Quote(std::string(VEXOR_SOURCE_DIR) + "/decoders") +
                                " sigrok-cli -i " + Quote(vcd) + " -I " + input + " -P " + Quote(decoder) + " " + what;
    return RunCommand(out.empty() ? command : "(" + command + " >" + Quote(out) + ")");
}

// The annotation texts of sigrok-cli's output, without the decoder's name.
inline std::vector<std::string> Annotations(const std::string& output) {
    std::vector<std::string> texts;
    std::istringstream in(output);
    std::string line;
    const std::string prefix = "pic-icsp-1: ";
    while (std::getline(in, line))
        if (line.starts_with(prefix)) texts.push_back(line.substr(prefix.size()));
    return texts;
}

} // namespace vexor::test
