// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/serial_file.h"

#include <cstdio>
#include <vector>

#include "files/input_file.h"
#include "files/replace_file.h"

namespace vexor::session {

namespace {

// Larger than any file the writer makes; a bigger file is not read further.
constexpr std::size_t LargestSerialFile = 4096;
constexpr int LargestNumberDigits = 15;

bool Blank(char ch) {
    return ch == ' ' || ch == '\t';
}

std::string_view Trimmed(std::string_view line) {
    while (!line.empty() && (Blank(line.front()) || line.front() == '\r')) line.remove_prefix(1);
    while (!line.empty() && (Blank(line.back()) || line.back() == '\r')) line.remove_suffix(1);
    return line;
}

// An optionally signed decimal integer of 1 to maxDigits digits and nothing else.
std::optional<std::int64_t> WholeNumber(std::string_view text, int maxDigits) {
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty() || text.size() > static_cast<std::size_t>(maxDigits)) return std::nullopt;
    std::int64_t value = 0;
    for (const char ch : text) {
        if (ch < '0' || ch > '9') return std::nullopt;
        value = value * 10 + (ch - '0');
    }
    return negative ? -value : value;
}

std::optional<std::int16_t> InRange(std::optional<std::int64_t> value, std::int64_t low, std::int64_t high) {
    if (!value || *value < low || *value > high) return std::nullopt;
    return static_cast<std::int16_t>(*value);
}

std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const auto end = text.find('\n');
        lines.push_back(text.substr(0, end));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

std::string NumberField(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%s%.0f ", value < 0 ? "" : " ", value);
    return text;
}

} // namespace

std::optional<std::string> SerialFileName(const std::string& imageFile) {
    const auto slash = imageFile.find_last_of("/\\");
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    if (imageFile.size() < nameStart + 3) return std::nullopt;
    return imageFile.substr(0, imageFile.size() - 3) + "SQT";
}

std::optional<SerialValues> ParseSerialFile(std::string_view text) {
    if (text.size() > LargestSerialFile) return std::nullopt;
    const auto lines = Lines(text);
    if (lines.size() < 4) return std::nullopt;
    for (std::size_t i = 4; i < lines.size(); ++i)
        if (!Trimmed(lines[i]).empty()) return std::nullopt;
    const auto number = WholeNumber(Trimmed(lines[0]), LargestNumberDigits);
    const auto start = InRange(WholeNumber(Trimmed(lines[1]), 6), 0, INT16_MAX);
    const auto size = InRange(WholeNumber(Trimmed(lines[2]), 6), 0, 8);
    const auto increment = InRange(WholeNumber(Trimmed(lines[3]), 6), INT16_MIN, INT16_MAX);
    if (!number || !start || !size || !increment) return std::nullopt;
    return SerialValues{static_cast<double>(*number), *start, *size, *increment};
}

std::string SerialFileText(const SerialValues& v) {
    std::string text;
    for (const double field :
         {v.SerialNumber, double(v.SerialStart), double(v.SerialSize), double(v.SerialIncrement)}) {
        text += NumberField(field);
        text += "\r\n";
    }
    return text;
}

SerialFileRead ReadSerialFile(const std::string& path) {
    SerialFileRead read;
    const files::InputFile file = files::ReadInputFile(path, LargestSerialFile);
    switch (file.status) {
    case files::InputStatus::Missing:
        return read;
    case files::InputStatus::TooLarge:
        read.status = SerialFileStatus::Garbage;
        return read;
    case files::InputStatus::NotRegular:
    case files::InputStatus::Unreadable:
        read.status = SerialFileStatus::Unreadable;
        read.why = file.status == files::InputStatus::NotRegular ? "it is " + file.why : file.why;
        return read;
    case files::InputStatus::Read:
        break;
    }
    const auto values = ParseSerialFile(file.contents);
    if (!values) {
        read.status = SerialFileStatus::Garbage;
        return read;
    }
    read.status = SerialFileStatus::Read;
    read.values = *values;
    return read;
}

std::string WriteSerialFile(const std::string& path, const SerialValues& values) {
    return files::ReplaceFileContents(path, SerialFileText(values));
}

std::string SerialFileProblem(const std::string& path, const SerialFileRead& read) {
    switch (read.status) {
    case SerialFileStatus::Unreadable:
        return "The serial file " + path + " cannot be read: " + read.why;
    case SerialFileStatus::Garbage:
        return "The serial file " + path + " does not hold a serial number, its address, size and increment";
    case SerialFileStatus::Read:
    case SerialFileStatus::Missing:
        break;
    }
    return {};
}

} // namespace vexor::session
