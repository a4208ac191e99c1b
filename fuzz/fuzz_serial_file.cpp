// SPDX-License-Identifier: GPL-3.0-or-later
// The serial file as the Open command reads it: any bytes in board.SQT. What the reader takes
// must be in range and read back the same after the writer has laid it out again; the file
// route and the text route must agree.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <unistd.h>

#include "session/serial_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vexor::session;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto parsed = ParseSerialFile(text);
    if (parsed) {
        if (parsed->SerialStart < 0 || parsed->SerialSize < 0 || parsed->SerialSize > 8) std::abort();
        if (parsed->SerialNumber != static_cast<double>(static_cast<std::int64_t>(parsed->SerialNumber))) std::abort();
        if (ParseSerialFile(SerialFileText(*parsed)) != parsed) std::abort();
    }

    char folder[] = "/tmp/vexor-fuzz-serial-XXXXXX";
    if (::mkdtemp(folder) == nullptr) std::abort();
    const std::string path = std::string(folder) + "/board.SQT";
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        if (size != 0 && std::fwrite(data, 1, size, f) != size) std::abort();
        std::fclose(f);
    }
    const SerialFileRead read = ReadSerialFile(path);
    if ((read.status == SerialFileStatus::Read) != parsed.has_value()) std::abort();
    if (parsed && read.values != *parsed) std::abort();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return 0;
}
