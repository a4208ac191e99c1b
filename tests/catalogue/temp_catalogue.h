// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A catalogue file in a temporary folder, removed when the test ends.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>

namespace vexor::catalogue::test {

class TempCatalogue {
public:
    explicit TempCatalogue(std::string_view text) {
        std::string pattern = (std::filesystem::temp_directory_path() / "vexor-catalogue-XXXXXX").string();
        const int fd = ::mkstemp(pattern.data());
        EXPECT_GE(fd, 0);
        if (fd >= 0) ::close(fd);
        path_ = pattern;
        std::ofstream out(path_, std::ios::binary | std::ios::trunc);
        out << text;
    }
    ~TempCatalogue() {
        std::error_code ec;
        std::filesystem::remove(path_, ec);
    }
    TempCatalogue(const TempCatalogue&) = delete;
    TempCatalogue& operator=(const TempCatalogue&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// A path that names no file.
inline std::filesystem::path MissingCatalogue() {
    return std::filesystem::temp_directory_path() / "vexor-no-such-folder" / "device.ini";
}

// Builds a device line column by column: put(col, text) writes text starting at column col.
class LineBuilder {
public:
    explicit LineBuilder(std::size_t length) : line_(length, ' ') {}
    LineBuilder& put(std::size_t column, std::string_view text) {
        if (line_.size() < column - 1 + text.size()) line_.resize(column - 1 + text.size(), ' ');
        line_.replace(column - 1, text.size(), text);
        return *this;
    }
    std::string str() const { return line_; }

private:
    std::string line_;
};

} // namespace vexor::catalogue::test
