// libFuzzer target: any bytes as a socket trace (VCD), decoded and checked against every
// part's row of the wire tests' document table.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "wire/memory_check.h"
#include "wire/socket_lines.h"
#include "wire/vcd_reader.h"
#include "wire/wire_checks.h"

using namespace vexor;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const wire::SocketTrace socket = wire::ToSocket(wire::ReadVcd(text));
    if (!socket.error.empty()) return 0;
    const wire::HexBytes file = {{0, 0x12}, {1, 0x34}};
    for (const auto& part : wire::AllPartRules())
        for (const auto op : {wire::Operation::Program, wire::Operation::Erase}) {
            wire::WireReport report = wire::CheckWire(socket.lines, part, op, true);
            wire::CheckWrittenMemory(file, part, report);
        }
    return 0;
}
