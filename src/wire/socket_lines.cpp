#include "wire/socket_lines.h"

#include <array>

namespace vexor::wire {

SocketTrace ToSocket(const Trace& trace) {
    SocketTrace out;
    if (!trace.error.empty()) {
        out.error = trace.error;
        return out;
    }
    constexpr std::array<const char*, 16> Names = {"data",   "data_out", "clock",  "vdd",    "vpp1",   "vpp2",
                                                   "vpp3",   "step",     "level0", "level1", "level2", "level3",
                                                   "level4", "level5",   "level6", "level7"};
    std::array<int, Names.size()> index{};
    for (std::size_t i = 0; i < Names.size(); ++i) {
        index[i] = trace.wire(Names[i]);
        if (index[i] < 0) {
            out.error = std::string("the trace has no wire ") + Names[i];
            return out;
        }
    }
    out.lines.reserve(trace.samples.size());
    for (const Sample& s : trace.samples) {
        const auto bit = [&](std::size_t i) { return ((s.bits >> index[i]) & 1u) != 0; };
        Lines l;
        l.t = s.timeNs;
        l.data = bit(0);
        l.dataOut = bit(1);
        l.clock = bit(2);
        l.vdd = bit(3);
        l.vpp = static_cast<std::uint8_t>((bit(4) ? 1 : 0) | (bit(5) ? 2 : 0) | (bit(6) ? 4 : 0));
        l.step = bit(7);
        for (std::size_t b = 0; b < 8; ++b)
            if (bit(8 + b)) l.level = static_cast<std::uint8_t>(l.level | (1u << b));
        out.lines.push_back(l);
    }
    return out;
}

std::vector<Session> PowerSessions(const std::vector<Lines>& lines) {
    std::vector<Session> sessions;
    bool on = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!on && lines[i].powered()) {
            sessions.push_back({i, lines.size() - 1, false});
            on = true;
        } else if (on && !lines[i].powered()) {
            sessions.back().last = i;
            sessions.back().endsOff = true;
            on = false;
        }
    }
    return sessions;
}

} // namespace vexor::wire
