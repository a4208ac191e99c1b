// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: any bytes as a socket trace (VCD), decoded and checked against every
// part's row of the wire tests' document table, the board's timings measured and the written
// memory listed; and the same bytes as the channel map of --trace-channels, and (when they
// hold a line break) their first line as the map of the VCD that follows.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "wire/board_timings.h"
#include "wire/channel_map.h"
#include "wire/memory_check.h"
#include "wire/memory_listing.h"
#include "wire/socket_lines.h"
#include "wire/vcd_reader.h"
#include "wire/wire_checks.h"

using namespace vexor;

namespace {

void CheckEveryPart(const wire::SocketTrace& socket) {
    if (!socket.error.empty()) return;
    (void)wire::DescribeBoard(wire::MeasureBoard(socket.lines));
    const wire::HexBytes file = {{0, 0x12}, {1, 0x34}};
    for (const auto& part : wire::AllPartRules())
        for (const auto op : {wire::Operation::Program, wire::Operation::Erase}) {
            wire::WireReport report = wire::CheckWire(socket.lines, part, op, true);
            wire::CheckWrittenMemory(file, part, report);
            (void)wire::DescribeWrittenMemory(report, part);
        }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CheckEveryPart(wire::ToSocket(wire::ReadVcd(text)));

    wire::ChannelMap map;
    std::string error;
    (void)wire::ParseChannelMap(text, map, error);
    const std::size_t line = text.find('\n');
    if (line != std::string_view::npos && wire::ParseChannelMap(text.substr(0, line), map, error))
        CheckEveryPart(wire::ToSocket(wire::ReadVcd(text.substr(line + 1)), map));
    return 0;
}
