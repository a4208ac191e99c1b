// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/trace_port.h"

#include <ostream>
#include <string>

#include "sim/simulated_port.h"

namespace vexor::sim {

namespace {

constexpr const char* Names[] = {"data",   "data_out", "clock",  "vdd",    "vpp1",   "vpp2",   "vpp3",   "step",
                                 "level0", "level1",   "level2", "level3", "level4", "level5", "level6", "level7"};

char code(int signal) {
    return static_cast<char>('!' + signal);
}

} // namespace

TracePort::TracePort(hardware::Port& inner, std::ostream& out, TimeSource now, SimulatedPort* board)
    : inner_(inner), out_(out), now_(std::move(now)), board_(board) {
    last_.fill(-1);
    header();
}

void TracePort::header() {
    out_ << "$version Vexor programmer trace $end\n"
         << "$comment supply volts = level7..level0 x 0.0392 while vdd is 1 $end\n"
         << "$timescale 1 ns $end\n"
         << "$scope module programmer $end\n";
    for (int s = 0; s < Count; ++s) out_ << "$var wire 1 " << code(s) << ' ' << Names[s] << " $end\n";
    out_ << "$upscope $end\n$enddefinitions $end\n";
}

TracePort::~TracePort() {
    end();
    out_.flush();
}

void TracePort::end() {
    // A last time stamp 1 us after the last change, so that a viewer that ends the capture at
    // the last stamp (sigrok's VCD import) still shows the lines as they were left.
    if (!started_ || ended_) return;
    lastTime_ += 1000;
    out_ << '#' << lastTime_ << '\n';
    ended_ = true;
}

bool TracePort::close() {
    end();
    out_.flush();
    return inner_.close();
}

bool TracePort::write(std::uint16_t address, std::uint8_t value) {
    const bool ok = inner_.write(address, value);
    const std::uint64_t t = now_();
    latch_ = value;
    supply_.setLine((value & 0x40) != 0, t);
    bus_ = board_ ? board_->busData() : (value & 0x01) != 0;
    record(t);
    return ok;
}

bool TracePort::read(std::uint16_t address, std::uint8_t& value) {
    const bool ok = inner_.read(address, value);
    bus_ = (value & 0x40) != 0;
    record(now_());
    return ok;
}

void TracePort::record(std::uint64_t t) {
    std::array<int, Count> v{};
    v[Bus] = bus_ ? 1 : 0;
    v[HostData] = latch_ & 0x01;
    v[Clock] = (latch_ >> 1) & 1;
    v[Vdd] = (latch_ & 0x04) ? 0 : 1;
    v[Vpp1] = (latch_ & 0x08) ? 0 : 1;
    v[Vpp2] = (latch_ & 0x10) ? 0 : 1;
    v[Vpp3] = (latch_ & 0x20) ? 0 : 1;
    v[Step] = (latch_ >> 6) & 1;
    const std::uint8_t level = supply_.position(t);
    for (int b = 0; b < 8; ++b) v[Level0 + b] = (level >> b) & 1;

    if (v == last_) return;
    if (t < lastTime_) t = lastTime_;
    if (!started_ || t != lastTime_) {
        out_ << '#' << t << '\n';
        lastTime_ = t;
    }
    ended_ = false;
    if (!started_) out_ << "$dumpvars\n";
    for (int s = 0; s < Count; ++s)
        if (v[s] != last_[s]) out_ << v[s] << code(s) << '\n';
    if (!started_) out_ << "$end\n";
    started_ = true;
    last_ = v;
}

} // namespace vexor::sim
