// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Devices, temporary folders and file helpers shared by the image tests.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>

#include "catalogue/device_record.h"
#include "image/memory_image.h"
#include "image/selected_device.h"

namespace vexor::image::test {

// A device as the catalogue would describe it: the name and the values the file code reads.
struct Device {
    std::string Name;
    catalogue::DeviceRecord Record;

    SelectedDevice Selected() const { return SelectedDevice{Name, Record}; }
};

inline Device MakeDevice(std::string name, std::uint32_t lastProgram, std::int16_t core, std::uint16_t lastData = 0,
                         std::int16_t configFamily = 0) {
    Device d{std::move(name), {}};
    d.Record.LastProgramAddress = lastProgram;
    d.Record.CoreType = core;
    d.Record.LastDataAddress = lastData;
    d.Record.ConfigFamily = configFamily;
    return d;
}

inline Device Pic16F84A() {
    return MakeDevice("16F84A", 0x3FF, catalogue::CoreFlash1, 0x3F);
}
inline Device Pic16F628A() {
    return MakeDevice("16F628A", 0x7FF, catalogue::CoreFlash9, 0x7F);
}
inline Device Pic16F877() {
    return MakeDevice("16F877", 0x1FFF, catalogue::CoreFlash1, 0xFF);
}
inline Device Pic12F675() {
    return MakeDevice("12F675", 0x3FF, catalogue::CoreFlash1, 0x7F);
}
inline Device Pic12F508() {
    return MakeDevice("12F508", 0x1FF, catalogue::CoreBaseline);
}
inline Device Pic16F57() {
    return MakeDevice("16F57", 0x7FF, catalogue::CoreBaseline);
}
inline Device Pic12C508A() {
    return MakeDevice("12C508A", 0x1FF, catalogue::CoreOtp12);
}
inline Device Pic16C505() {
    return MakeDevice("16C505", 0x3FF, catalogue::CoreOtp12);
}
inline Device Pic14000() {
    return MakeDevice("14000", 0xFFF, catalogue::CoreOtp14a);
}
inline Device Pic18F452() {
    return MakeDevice("18F452", 0x3FFF, catalogue::CorePic18, 0xFF);
}
inline Device Pic16F886() {
    return MakeDevice("16F886", 0x1FFF, catalogue::CoreFlashMid, 0xFF);
}
inline Device Eeprom24C16() {
    return MakeDevice("24C16", 0x7FF, catalogue::CoreEeprom);
}
inline Device Eeprom24C512() {
    return MakeDevice("24C512", 0xFFFF, catalogue::CoreEeprom);
}

// The image lives on the heap: it is a few hundred kilobytes.
inline std::unique_ptr<MemoryImage> NewImage() {
    return std::make_unique<MemoryImage>();
}

// A folder that is removed with everything in it when the test ends.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vexor-image-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::string File(const std::string& name) const { return (path_ / name).string(); }

    std::string Write(const std::string& name, const std::string& contents) const {
        const std::string path = File(name);
        std::ofstream(path, std::ios::binary) << contents;
        return path;
    }

private:
    std::filesystem::path path_;
};

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline std::string Quote(const std::string& s) {
    return "'" + s + "'";
}

// Runs a command with its output going to log; the exit status.
inline int RunCommand(const std::string& command, const std::string& log) {
    return std::system((command + " >" + Quote(log) + " 2>&1").c_str());
}

using ByteMap = std::map<std::uint32_t, std::uint8_t>;

// srec_cat's Verilog memory dump: "@ADDRESS" followed by bytes at increasing addresses.
inline ByteMap ReadDump(const std::string& path) {
    ByteMap bytes;
    std::istringstream in(ReadFile(path));
    std::string token;
    std::uint32_t address = 0;
    while (in >> token) {
        if (token == "/*") {
            while (in >> token && token != "*/") {
            }
        } else if (token[0] == '@') {
            address = static_cast<std::uint32_t>(std::stoul(token.substr(1), nullptr, 16));
        } else {
            bytes[address++] = static_cast<std::uint8_t>(std::stoul(token, nullptr, 16));
        }
    }
    return bytes;
}

} // namespace vexor::image::test

namespace vexor::image::test {

// One Intel HEX record with its checksum, CR LF ended.
inline std::string HexRecord(std::uint16_t address, std::uint8_t type, std::initializer_list<std::uint8_t> data) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string out = ":";
    unsigned sum = 0;
    auto put = [&](unsigned byte) {
        out += digits[(byte >> 4) & 0xF];
        out += digits[byte & 0xF];
        sum += byte;
    };
    put(static_cast<unsigned>(data.size()));
    put(address >> 8u);
    put(address & 0xFFu);
    put(type);
    for (auto b : data) put(b);
    put((256 - sum % 256) % 256);
    return out + "\r\n";
}

inline const std::string EndOfFile = ":00000001FF\r\n";

} // namespace vexor::image::test
