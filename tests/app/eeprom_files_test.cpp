// Serial-EEPROM HEX files of both layouts, loaded and written to a simulated 24C16: a file of
// one byte per address (as EEPROM readers write it) and a file the program saved itself (one
// word per byte). The chip ends up holding exactly the file's bytes either way.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "image/hex_file_writer.h"
#include "operations/program_command.h"
#include "support/pic_rig.h"

namespace vexor::test {
namespace {

std::vector<std::uint8_t> Pattern(std::size_t size) {
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t a = 0; a < size; ++a) bytes[a] = static_cast<std::uint8_t>((a * 131 + 7) ^ (a >> 4));
    return bytes;
}

// One byte per address, 16 to a record, as the usual tools write it.
std::string ByteFile(const std::vector<std::uint8_t>& bytes) {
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
        SCOPED_TRACE(saved ? "the program's own file" : "one byte per address");
        PicRig rig("24C16");
        auto& c = *rig.context;
        const std::size_t size = c.DeviceRecord.LastProgramAddress + 1u;
        const auto bytes = Pattern(size);
        const std::string path = rig.folder.file("eeprom.hex");
        if (saved) {
            // The program saves the whole program range of its image.
            for (std::size_t a = 0; a < size; ++a) c.MemoryImage.ProgramWords[a] = bytes[a];
            const image::SelectedDevice device{"24C16", c.DeviceRecord};
            const auto result = image::SaveHexFile(c.MemoryImage, device, path,
                                                   {.FirstWord = 0, .Limit = static_cast<std::int32_t>(size)}, false);
            ASSERT_EQ(result.Status, image::SaveStatus::Saved);
            c.MemoryImage.ProgramWords.fill(0);
        } else {
            Write(path, ByteFile(bytes));
        }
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
