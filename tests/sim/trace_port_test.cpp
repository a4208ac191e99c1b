// SPDX-License-Identifier: GPL-3.0-or-later
// VCD traces of the socket lines, around the simulated board and around another port; both
// must load in sigrok-cli.

#include "sim/trace_port.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "icsp_driver.h"

namespace vexor::sim {
namespace {

namespace fs = std::filesystem;

struct CommandResult {
    int status;
    std::string output;
};

CommandResult run(const std::string& cmd) {
    CommandResult r{-1, {}};
    FILE* p = popen((cmd + " 2>&1").c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    while (std::size_t n = std::fread(buf.data(), 1, buf.size(), p)) r.output.append(buf.data(), n);
    r.status = pclose(p);
    return r;
}

// A stand-in for a real port: it remembers writes and answers reads with the data bit.
class LoopbackPort : public hardware::Port {
public:
    bool open() override { return true; }
    bool close() override { return true; }
    bool write(std::uint16_t, std::uint8_t v) override {
        last_ = v;
        return true;
    }
    bool read(std::uint16_t, std::uint8_t& v) override {
        v = static_cast<std::uint8_t>(0x3F | ((last_ & 1) << 6));
        return true;
    }

private:
    std::uint8_t last_ = 0;
};

TEST(TracePort, RecordsSimulatedLinesInSimulatedTimeAndLoadsInSigrok) {
    const fs::path file = fs::temp_directory_path() / "vexor_trace_test.vcd";
    {
        testing::Host h;
        h.insert("16F84A");
        std::ofstream out(file);
        TracePort trace(
            h.port, out, [&] { return h.clock.nowNs(); }, &h.port);
        auto put = [&](std::uint8_t v) {
            h.latch = v;
            trace.write(0x378, v);
        };
        put(0x3C);
        put(0x38);                                      // VDD on
        put(0x30);                                      // VPP1 on: programming mode
        for (unsigned bit : {0u, 0u, 1u, 0u, 0u, 0u}) { // Read Data
            put(static_cast<std::uint8_t>(0x30 | bit));
            put(static_cast<std::uint8_t>(0x32 | bit));
            put(static_cast<std::uint8_t>(0x30 | bit));
        }
        put(0x31);
        std::uint8_t status = 0;
        for (int k = 0; k < 16; ++k) {
            put(0x33);
            put(0x31);
            trace.read(0x379, status);
        }
        put(0x70); // step line high, then a pulse
        put(0x30);
        put(0x70);
        put(0x7C);
        trace.close();
    }
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("$timescale 1 ns $end"), std::string::npos);
    EXPECT_NE(text.str().find("$var wire 1 ! data $end"), std::string::npos);

    const CommandResult r = run("sigrok-cli -I vcd:downsample=100 -i " + file.string() + " -O csv");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(r.output.find("rror"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("data, data_out, clock, vdd, vpp1, vpp2, vpp3, step, level0"), std::string::npos)
        << r.output;
    // Samples with the clock high and VDD, VPP1 on, and the chip pulling the bus low under a
    // released host DATA line (the Read Data answer of a blank word is all ones, the start is not).
    EXPECT_NE(r.output.find("\n1,1,1,1,1,0,0,0,"), std::string::npos);
    EXPECT_NE(r.output.find("\n0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,1"), std::string::npos)
        << "all off, step line low, level 128";
    fs::remove(file);
}

TEST(TracePort, WrapsAnotherPortRecordingWritesAndStatusReads) {
    const fs::path file = fs::temp_directory_path() / "vexor_trace_real.vcd";
    LoopbackPort inner;
    std::uint64_t now = 0;
    {
        std::ofstream out(file);
        TracePort trace(inner, out, [&] { return now += 1000; });
        EXPECT_TRUE(trace.open());
        trace.write(0x378, 0x7C);
        trace.write(0x378, 0x7D);
        std::uint8_t v = 0;
        EXPECT_TRUE(trace.read(0x379, v));
        EXPECT_EQ(v, 0x7F) << "the inner port's answer passes through";
        trace.write(0x378, 0x7C);
        trace.close();
    }
    const CommandResult r = run("sigrok-cli -I vcd:downsample=100 -i " + file.string() + " -O csv");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(r.output.find("rror"), std::string::npos) << r.output;
    fs::remove(file);
}

} // namespace
} // namespace vexor::sim
