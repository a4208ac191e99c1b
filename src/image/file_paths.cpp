// SPDX-License-Identifier: GPL-3.0-or-later
#include "image/file_paths.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <system_error>

namespace vexor::image {

namespace {
std::size_t LastSeparator(std::string_view path) {
    return path.find_last_of("/\\");
}
} // namespace

std::optional<std::string> FolderOf(std::string_view path) {
    const auto at = LastSeparator(path);
    if (at == std::string_view::npos) return std::nullopt;
    return std::string(path.substr(0, at));
}

std::string FileNameOf(std::string_view path) {
    const auto at = LastSeparator(path);
    return std::string(at == std::string_view::npos ? path : path.substr(at + 1));
}

std::optional<std::string> FileTimeText(const std::string& path) {
    std::error_code error;
    const auto written = std::filesystem::last_write_time(path, error);
    if (error) return std::nullopt;
    const auto utc = std::chrono::file_clock::to_sys(written);
    const auto seconds = std::chrono::floor<std::chrono::seconds>(utc);
    const auto nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(utc - seconds).count();
    const std::time_t whole = std::chrono::system_clock::to_time_t(seconds);
    std::tm parts{};
    gmtime_r(&whole, &parts);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.%09lld", parts.tm_year + 1900, parts.tm_mon + 1,
                  parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec, static_cast<long long>(nanoseconds));
    return std::string(text);
}

} // namespace vexor::image
