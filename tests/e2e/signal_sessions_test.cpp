// SPDX-License-Identifier: GPL-3.0-or-later
// SIGINT, SIGTERM, SIGHUP and SIGQUIT landing at many moments of a whole Program run, chosen by
// port-write count so that every run is the same: in every power session (its first writes,
// its middle and its last) and between them, up to the operation's very last write. Whatever
// the moment, the run ends with the supply and every programming voltage off and with status
// 128 + N, and no signal reaches the handling the program had before (for SIGTERM, SIGHUP and
// SIGQUIT the default: the process killed on the spot).

#include <gtest/gtest.h>

#include <csignal>
#include <vector>

#include "hardware/lines.h"
#include "operations/program_command.h"
#include "session/exit_status.h"
#include "session/program_end.h"
#include "support/pic_rig.h"

namespace vexor::test {
namespace {

constexpr std::uint8_t Switches = hardware::VddLine | hardware::Vpp1Line | hardware::Vpp2Line | hardware::Vpp3Line;

bool Powered(std::uint8_t latch) {
    return (latch & Switches) != Switches;
}

// A signal that reaches the test's own handler instead of the program's: the latch it found.
volatile std::sig_atomic_t escapedSignal = 0;
volatile std::sig_atomic_t escapedLatch = 0;
std::uint8_t lastLatch = 0; // written by the port, read by the handler (same thread)

extern "C" void CatchEscaped(int signal) {
    escapedSignal = signal;
    escapedLatch = lastLatch;
}

// The board behind a port that counts its writes and raises a signal after the write numbered
// `at` (0: never). It keeps the index of every write that switched power on or off.
class SignalAtWrite : public hardware::Port {
public:
    explicit SignalAtWrite(hardware::Port& board) : board_(board) {}
    bool open() override { return board_.open(); }
    bool close() override { return board_.close(); }
    bool write(std::uint16_t address, std::uint8_t value) override {
        const bool ok = board_.write(address, value);
        ++count_;
        writes = count_;
        if (Powered(value) != Powered(lastLatch)) edges.push_back(count_);
        lastLatch = value;
        if (count_ == at) std::raise(signal);
        return ok;
    }
    bool read(std::uint16_t address, std::uint8_t& value) override { return board_.read(address, value); }

    std::uint64_t at = 0;
    int signal = 0;
    std::uint64_t writes = 0;         // port writes so far
    std::vector<std::uint64_t> edges; // write numbers where the board's power changed

private:
    hardware::Port& board_;
    std::uint64_t count_ = 0;
};

struct Outcome {
    int status = -1; // the ProgramEnd status, -1 when the run ended on its own
    std::uint64_t writes = 0;
    std::vector<std::uint64_t> edges;
};

// One Program run of the rig's device from a fresh chip, with the signal after write `at`.
using Setup = void (*)(PicRig&);

Outcome RunWithSignal(const char* device, Setup setup, std::uint64_t at, int signal) {
    PicRig rig(device);
    setup(rig);
    SignalAtWrite port(*rig.board);
    port.at = at;
    port.signal = signal;
    lastLatch = rig.board->latch();
    rig.context->lines.setPort(port);
    Outcome outcome;
    try {
        operations::cmdWrite_Click(*rig.context);
    } catch (const session::ProgramEnd& end) {
        outcome.status = end.status();
    }
    rig.context->lines.setPort(*rig.board);
    EXPECT_TRUE(rig.boardOff()) << device << ": signal " << signal << " after write " << at;
    EXPECT_FALSE(rig.context->window.operationRunning);
    outcome.writes = port.writes;
    outcome.edges = port.edges;
    return outcome;
}

// A short program, ID words, data EEPROM and a configuration word, written with the blank test
// and Auto Erase ticked and verified at both supply ends: every kind of session Program has.
void Pic14Setup(PicRig& rig) {
    auto& c = *rig.context;
    for (std::size_t a = 0; a < 24; ++a) c.MemoryImage.ProgramWords[a] = static_cast<std::int32_t>(0x2800 | a);
    c.MemoryImage.ProgramWords[0x1FFF] = 0x0008;
    c.MemoryImage.IdWords = {1, 2, 3, 4};
    c.MemoryImage.DataBytes[0] = 0x5A;
    c.MemoryImage.ConfigWord = 0x3F72;
    c.window.chkTestBlank.checked = true;
    c.window.chkErase.checked = true;
    c.window.opEEdata.checked = true;
    rig.production();
}

void Pic18Setup(PicRig& rig) {
    auto& c = *rig.context;
    auto& pic18 = c.MemoryImage.Pic18;
    for (std::size_t a = 0; a < 64; ++a) c.MemoryImage.ProgramWords[a] = static_cast<std::int32_t>((a * 7) & 0xFF);
    pic18.Data[0] = 0x42;
    pic18.Ids[0] = 0x12;
    c.window.opEEdata.checked = true;
    rig.production();
}

struct SignalCase {
    const char* device;
    Setup setup;
};

class SignalMoments : public ::testing::TestWithParam<SignalCase> {};

TEST_P(SignalMoments, EveryMomentEndsWithTheLinesOff) {
    const auto& sc = GetParam();
    // A run without a signal tells where its power sessions begin and end.
    const Outcome dry = RunWithSignal(sc.device, sc.setup, 0, 0);
    ASSERT_EQ(dry.status, -1);
    ASSERT_GE(dry.edges.size(), 4u) << "at least two sessions";
    const int signals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
    // In every session: its first two writes, a third and half way in, its last two and the
    // first after it, each with the next of the four signals; the operation's first and last
    // writes with each of them.
    std::vector<std::pair<std::uint64_t, int>> moments;
    std::size_t k = 0;
    for (std::size_t i = 0; i + 1 < dry.edges.size(); i += 2) {
        const std::uint64_t on = dry.edges[i], off = dry.edges[i + 1];
        for (const std::uint64_t m : {on, on + 1, on + (off - on) / 3, on + (off - on) / 2, off - 1, off, off + 1})
            moments.emplace_back(m, signals[k++ % 4]);
    }
    for (const int signal : signals) {
        moments.emplace_back(1, signal);
        moments.emplace_back(dry.writes, signal);
    }
    struct sigaction mine {};
    mine.sa_handler = CatchEscaped;
    sigemptyset(&mine.sa_mask);
    struct sigaction before[4]{};
    for (int i = 0; i < 4; ++i) sigaction(signals[i], &mine, &before[i]);
    for (const auto& [at, signal] : moments) {
        escapedSignal = 0;
        const Outcome o = RunWithSignal(sc.device, sc.setup, at, signal);
        EXPECT_EQ(o.status, session::SignalStatus(signal))
            << sc.device << ": signal " << signal << " after write " << at;
        EXPECT_EQ(escapedSignal, 0) << sc.device << ": signal " << signal << " after write " << at
                                    << " reached the previous handling, the lines "
                                    << (Powered(static_cast<std::uint8_t>(escapedLatch)) ? "on" : "off");
    }
    for (int i = 0; i < 4; ++i) sigaction(signals[i], &before[i], nullptr);
}

INSTANTIATE_TEST_SUITE_P(Parts, SignalMoments,
                         ::testing::Values(SignalCase{"16F877", Pic14Setup}, SignalCase{"18F452", Pic18Setup}),
                         [](const ::testing::TestParamInfo<SignalCase>& p) {
                             return std::string("P") + p.param.device;
                         });

} // namespace
} // namespace vexor::test
