// SPDX-License-Identifier: GPL-3.0-or-later
// Runs every catalogue reader on arbitrary file contents: the input is written to a temporary
// catalogue and read back through the same paths the program uses.

#include "catalogue/catalogue_file.h"
#include "catalogue/config_view.h"
#include "catalogue/device_line.h"
#include "catalogue/device_list.h"
#include "catalogue/fuse_names.h"
#include "catalogue/option_list.h"
#include "catalogue/pic18_settings.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

void ReadEverything(const std::filesystem::path& file) {
    using namespace vexor::catalogue;
    const auto names = ListDeviceNames(file);
    DeviceRecord record;
    for (const char* name : {"16F84A", "16X99", "24C04", "AT24C256", "", "1"}) LoadDeviceRecord(file, name, record);
    if (names) {
        for (std::size_t i = 0; i < names->size() && i < 8; ++i) LoadDeviceRecord(file, (*names)[i], record);
    }
    FuseNameTable table{};
    std::int16_t parity = 0;
    for (std::int16_t family :
         {std::int16_t{0}, std::int16_t{1}, std::int16_t{7}, std::int16_t{21}, record.ConfigFamily}) {
        LoadFuseNames(file, family, table, parity);
        ConfigInputs in;
        in.configWord = 0x3FFF;
        in.oscCalMode = record.OscCalMode;
        const auto osc = LoadOptionList(file, OptionKey("OSC", record.OscCalMode));
        in.oscEntryCount = osc ? static_cast<int>(osc->size()) : 0;
        ShowConfigWord(in, table);
    }
    for (const char* key : {"OSC1", "OSC10", "WRT1", "", "P"}) LoadOptionList(file, key);
    for (const char* part : {"18F452", "18F4550", "", "1"}) LoadPic18Settings(file, part);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string path = (std::filesystem::temp_directory_path() / "vexor-fuzz-catalogue-XXXXXX").string();
    const int fd = ::mkstemp(path.data());
    if (fd < 0) return 0;
    std::size_t written = 0;
    while (written < size) {
        const ssize_t n = ::write(fd, data + written, size - written);
        if (n <= 0) break;
        written += static_cast<std::size_t>(n);
    }
    ::close(fd);
    ReadEverything(path);
    std::remove(path.c_str());
    return 0;
}
