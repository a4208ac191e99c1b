// SPDX-License-Identifier: GPL-3.0-or-later
// ProgramWord's cycle limits, against a device that takes the word after a chosen number of
// programming cycles. The device decodes the ICSP frames from the port bytes itself.

#include <gtest/gtest.h>

#include <memory>

#include "operations/program_word.h"
#include "operations/session.h"
#include "session/context.h"
#include "session/scripted_frontend.h"
#include "sim/sim_clock.h"

namespace vexor::operations {
namespace {

// A 14-bit word cell behind the port: Load Data (000010) fills the latch, every Begin
// Programming (001000) or Begin Programming Only (011000) counts one cycle, and from the
// need-th cycle on the cell holds the latch; Read Data (000100) drives the cell out.
class SlowCellPort : public hardware::Port {
public:
    explicit SlowCellPort(int need) : need_(need) {}
    int cycles = 0;

    bool open() override { return true; }
    bool close() override { return true; }
    bool write(std::uint16_t, std::uint8_t value) override {
        const bool rise = (value & hardware::ClockLine) && !(latch_ & hardware::ClockLine);
        latch_ = value;
        if (rise) clock(value & hardware::DataLine);
        return true;
    }
    bool read(std::uint16_t, std::uint8_t& value) override {
        value = static_cast<std::uint8_t>(0x3F | (out_ ? 0x40 : 0));
        return true;
    }

private:
    enum class Phase { Command, Load, Read };

    void clock(bool bit) {
        if (phase_ == Phase::Command) {
            command_ |= (bit ? 1 : 0) << bits_;
            if (++bits_ < 6) return;
            if (command_ == 2) phase_ = Phase::Load;
            if (command_ == 4) phase_ = Phase::Read;
            if (command_ == 8 || command_ == 24) {
                ++cycles;
                if (cycles >= need_) cell_ = latchWord_;
            }
            bits_ = 0;
            command_ = 0;
            return;
        }
        if (phase_ == Phase::Load && bits_ >= 1 && bits_ <= 14)
            latchWord_ =
                static_cast<std::uint16_t>((latchWord_ & ~(1u << (bits_ - 1))) | ((bit ? 1u : 0u) << (bits_ - 1)));
        if (phase_ == Phase::Read) out_ = bits_ >= 1 && bits_ <= 14 ? ((cell_ >> (bits_ - 1)) & 1) != 0 : true;
        if (++bits_ == 16) {
            phase_ = Phase::Command;
            bits_ = 0;
            out_ = true;
        }
    }

    int need_;
    std::uint8_t latch_ = 0;
    Phase phase_ = Phase::Command;
    int bits_ = 0;
    int command_ = 0;
    std::uint16_t latchWord_ = 0x3FFF;
    std::uint16_t cell_ = 0x3FFF;
    bool out_ = true;
};

struct LimitCase {
    std::int16_t core;
    int need;     // cycles the cell needs (1000: never)
    int returned; // ProgramWord's result
    int limit;    // the caller's limit
};

class ProgramWordLimits : public ::testing::TestWithParam<LimitCase> {};

TEST_P(ProgramWordLimits, CountsCyclesUpToTheFamilysLastOne) {
    const auto& param = GetParam();
    session::ScriptedFrontend frontend;
    auto port = std::make_unique<SlowCellPort>(param.need);
    SlowCellPort& device = *port;
    session::Context context("/nonexistent", frontend, std::move(port), std::make_unique<sim::SimClock>());
    context.DeviceRecord.CoreType = param.core;
    context.DeviceRecord.LastProgramAddress = 0x3FF;
    Session session(context);

    const int n = ProgramWord(session, 0x1234 & (param.core == catalogue::CoreOtp12 ? 0xFFF : 0x3FFF), PulseMode);

    EXPECT_EQ(n, param.returned);
    EXPECT_EQ(device.cycles, param.returned) << "one programming cycle per count";
    EXPECT_EQ(n > param.limit, param.need > param.limit) << "accepted exactly when the cell took in time";
}

INSTANTIATE_TEST_SUITE_P(Cases, ProgramWordLimits,
                         ::testing::Values(LimitCase{catalogue::CoreOtp14a, 1, 1, CycleLimit},
                                           LimitCase{catalogue::CoreOtp14a, 25, 25, CycleLimit},
                                           LimitCase{catalogue::CoreOtp14a, 26, 26, CycleLimit},
                                           LimitCase{catalogue::CoreOtp14a, 1000, 26, CycleLimit},
                                           LimitCase{catalogue::CoreFlash8, 25, 25, CycleLimit},
                                           LimitCase{catalogue::CoreFlash9, 1000, 26, CycleLimit},
                                           LimitCase{catalogue::CoreOtp12, 8, 8, CycleLimit12},
                                           LimitCase{catalogue::CoreOtp12, 9, 9, CycleLimit12},
                                           LimitCase{catalogue::CoreOtp12, 1000, 9, CycleLimit12}));

} // namespace
} // namespace vexor::operations
