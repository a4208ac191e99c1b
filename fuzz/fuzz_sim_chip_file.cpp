// SPDX-License-Identifier: GPL-3.0-or-later
// The simulator's chip-file reader on arbitrary input, then what it read loaded into a chip
// (of a core chosen by the input's length) and written back.

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <sstream>
#include <string>

#include "sim/chip_file.h"
#include "sim/make_chip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    vexor::sim::ByteMap bytes;
    std::string error;
    vexor::sim::readIntelHex(in, bytes, error);
    static const char* const names[] = {"16F877A", "12C508A", "16F88",   "16F1827", "16F727",
                                        "12F519",  "10F200",  "16HV616", "16F767",  "18F2439"};
    auto chip = vexor::sim::makeChip(names[size % std::size(names)], 1, {});
    chip->importMemory(bytes);
    std::ostringstream out;
    vexor::sim::writeIntelHex(out, chip->exportMemory());
    return 0;
}
