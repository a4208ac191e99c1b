// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the tests of the key-entry parts share: a seeded random gpasm program in their layout, a
// watch on the socket that notes any VPP output switched on and the highest supply the part saw,
// and their calibration words as the chip holds them.

#include <algorithm>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "hardware/port.h"
#include "sim/simulated_port.h"
#include "support/pic_rig.h"

namespace vexor::test {

// A program for a key-entry part: random words in three blocks with blank gaps (the last one
// ending at the top of program memory), four random user IDs at 8000h, both configuration words
// and, with dataBytes, random data EEPROM bytes in two blocks (gpasm counts an org there in bytes
// of the file: data byte n at org F000h + 2n; the second block starts in the first half and may
// run on to the end).
inline std::string KeyEntrySource(const TempFolder& folder, const std::string& part, unsigned words, unsigned seed,
                                  std::uint16_t config1, std::uint16_t config2, unsigned dataBytes) {
    const std::string path = folder.file("random_" + part + "_" + std::to_string(seed) + ".asm");
    std::ofstream out(path);
    std::mt19937 engine(seed);
    const auto random = [&engine] { return static_cast<unsigned>(engine()); };
    const auto hex = [](unsigned v) {
        std::ostringstream text;
        text << "0x" << std::hex << v;
        return text.str();
    };
    out << "        list    p=" << part << "\n        __config 0x8007, " << hex(config1)
        << "\n        __config 0x8008, " << hex(config2) << "\n        org     0x8000\n        dw      ";
    for (int k = 0; k < 4; ++k) out << (k ? ", " : "") << hex(random() & 0x3FFF);
    out << "\n";
    const unsigned third = words / 3;
    const auto block = [&](unsigned from, unsigned to) {
        out << "        org     " << hex(from) << "\n";
        for (unsigned a = from; a < to; ++a) out << "        dw      " << hex(random() & 0x3FFF) << "\n";
    };
    block(0, 1 + random() % (third / 2));
    const unsigned middle = third + random() % (third / 2);
    block(middle, middle + 1 + random() % (third / 2));
    block(words - 1 - random() % (third / 2), words);
    if (dataBytes > 0) {
        const unsigned half = dataBytes / 2;
        for (const unsigned from : {0u, half / 4 + random() % (half - half / 4)}) {
            out << "        org     " << hex(0xF000 + 2 * from) << "\n";
            const unsigned count = 1 + random() % (from == 0 ? half / 4 : dataBytes - from);
            for (unsigned a = 0; a < count; ++a) out << "        de      " << hex(random() & 0xFF) << "\n";
        }
    }
    out << "        end\n";
    return path;
}

// The board behind a watch: every write passes through, and after it the watch notes whether
// any VPP output is switched on and, while VDD is on, the supply at the part.
class SocketWatch : public hardware::Port {
public:
    explicit SocketWatch(sim::SimulatedPort& board) : board_(board) {}
    bool open() override { return board_.open(); }
    bool close() override { return board_.close(); }
    bool write(std::uint16_t address, std::uint8_t value) override {
        const bool ok = board_.write(address, value);
        if (board_.vpp1On() || board_.vpp2On() || board_.vpp3On()) ++vppWrites;
        if (board_.vddOn()) highestVdd = std::max(highestVdd, board_.supplyVolts());
        return ok;
    }
    bool read(std::uint16_t address, std::uint8_t& value) override { return board_.read(address, value); }

    int vppWrites = 0;       // writes after which a VPP output was on
    double highestVdd = 0.0; // the highest supply at the part while VDD was on

private:
    sim::SimulatedPort& board_;
};

// The calibration words (8009h-800Ah) in a chip's memory, as the chip file lays them out.
inline std::vector<int> CalibrationWords(const sim::Chip& chip) {
    const sim::ByteMap memory = chip.exportMemory();
    std::vector<int> words;
    for (std::uint32_t a = 0x10012; a < 0x10016; ++a) {
        const auto found = memory.find(a);
        words.push_back(found == memory.end() ? -1 : found->second);
    }
    return words;
}

} // namespace vexor::test
