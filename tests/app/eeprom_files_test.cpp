// SPDX-License-Identifier: GPL-3.0-or-later
// Serial-EEPROM HEX files of both forms, loaded and written to a simulated 24C16: a byte image
// (as EEPROM readers write it, and the program saves it) and a file in the word form the program
// saved before (one word per EEPROM byte, its high byte 00). The chip ends up holding exactly
// the file's bytes either way.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "operations/program_command.h"
#include "support/pic_rig.h"

namespace vexor::test {
namespace {

std::vector<std::uint8_t> Pattern(std::size_t size) {
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t a = 0; a < size; ++a) bytes[a] = static_cast<std::uint8_t>((a * 131 + 7) ^ (a >> 4));
    return bytes;
}

// One byte per address, 16 to a record, as the usual tools write it; with words, each byte as
// the word byte, 00 at twice its address, eight to a record.
std::string ByteFile(const std::vector<std::uint8_t>& image, bool words = false) {
    std::vector<std::uint8_t> bytes;
    for (const std::uint8_t b : image) {
        bytes.push_back(b);
        if (words) bytes.push_back(0);
    }
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string text;
    for (std::size_t at = 0; at < bytes.size(); at += 16) {
        const std::size_t n = std::min<std::size_t>(16, bytes.size() - at);
        unsigned sum = static_cast<unsigned>(n + (at >> 8) + (at & 0xFF));
        std::string line = ":";
        const auto put = [&line](unsigned b) {
            line += digits[(b >> 4) & 0xF];
            line += digits[b & 0xF];
        };
        put(static_cast<unsigned>(n));
        put(static_cast<unsigned>(at >> 8));
        put(static_cast<unsigned>(at & 0xFF));
        put(0);
        for (std::size_t k = 0; k < n; ++k) {
            put(bytes[at + k]);
            sum += bytes[at + k];
        }
        put((256 - sum % 256) % 256);
        text += line + "\r\n";
    }
    return text + ":00000001FF\r\n";
}

void Write(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

TEST(EepromFiles, BothLayoutsLoadByteExactAndWriteWhatTheyHold) {
    for (const bool saved : {false, true}) {
        SCOPED_TRACE(saved ? "the earlier word form" : "a byte image");
        PicRig rig("24C16");
        auto& c = *rig.context;
        const std::size_t size = c.DeviceRecord.LastProgramAddress + 1u;
        const auto bytes = Pattern(size);
        const std::string path = rig.folder.file("eeprom.hex");
        Write(path, ByteFile(bytes, saved));
        rig.load(path);
        for (std::size_t a = 0; a < size; ++a) ASSERT_EQ(c.MemoryImage.ProgramWords[a], bytes[a]) << a;

        operations::cmdWrite_Click(c);
        ASSERT_EQ(c.window.Statusbar.caption, "Operation OK");
        const auto chip = rig.chip().exportMemory();
        for (std::uint32_t a = 0; a < size; ++a) {
            const auto found = chip.find(a);
            ASSERT_TRUE(found != chip.end() && found->second == bytes[a]) << "chip at " << a;
        }
        EXPECT_TRUE(rig.boardOff());
    }
}

} // namespace
} // namespace vexor::test
