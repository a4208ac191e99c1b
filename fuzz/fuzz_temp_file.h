// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The fuzzers hand every input to the reader as a real file, as the Open command does.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace vexor::fuzz {

class FuzzTempFile {
public:
    FuzzTempFile(const std::uint8_t* data, std::size_t size) {
        char folder[] = "/tmp/vexor-fuzz-XXXXXX";
        if (::mkdtemp(folder) == nullptr) std::abort();
        folder_ = folder;
        stem_ = folder_ + "/input";
        for (const char* ext : {".hex", ".bin", ".tif"}) {
            FILE* f = std::fopen((stem_ + ext).c_str(), "wb");
            if (f == nullptr) std::abort();
            if (size != 0 && std::fwrite(data, 1, size, f) != size) std::abort();
            std::fclose(f);
        }
    }
    ~FuzzTempFile() {
        for (const char* ext : {".hex", ".bin", ".tif"}) std::remove((stem_ + ext).c_str());
        ::rmdir(folder_.c_str());
    }
    FuzzTempFile(const FuzzTempFile&) = delete;
    FuzzTempFile& operator=(const FuzzTempFile&) = delete;

    std::string Path(const char* ext) const { return stem_ + ext; }

private:
    std::string folder_;
    std::string stem_;
};

} // namespace vexor::fuzz
