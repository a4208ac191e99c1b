// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/board_file.h"

#include <cstdio>
#include <optional>

#include "files/input_file.h"

namespace vexor::session {

namespace {

// A board file is a few lines; more than this is not read.
constexpr std::size_t MaxBoardFileBytes = 64 * 1024;

using hardware::BoardWaits;

std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// A decimal number of milliseconds: digits, optionally a point and more digits. Nothing else
// (no sign, no exponent, no unit); nullopt when the text is not one.
std::optional<double> Milliseconds(std::string_view text) {
    if (text.empty() || text.size() > 32) return std::nullopt;
    double value = 0;
    double scale = 0; // 0 before the point, then 0.1, 0.01, ...
    bool digits = false;
    for (const char c : text) {
        if (c == '.') {
            if (scale != 0) return std::nullopt;
            scale = 0.1;
            continue;
        }
        if (c < '0' || c > '9') return std::nullopt;
        digits = true;
        if (scale == 0) {
            value = value * 10 + (c - '0');
        } else {
            value += (c - '0') * scale;
            scale /= 10;
        }
    }
    if (!digits || text.back() == '.') return std::nullopt;
    return value;
}

std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

const BoardWaitEntry* FindEntry(std::string_view name) {
    for (const auto& entry : BoardWaitEntries())
        if (entry.name == name) return &entry;
    return nullptr;
}

} // namespace

const std::vector<BoardWaitEntry>& BoardWaitEntries() {
    static const std::vector<BoardWaitEntry> entries{
        {"power_up_ms", &BoardWaits::powerUpMs, 1, 5000},
        {"power_up_18_pin_ms", &BoardWaits::powerUp18PinMs, 0, 5000},
        {"power_off_ms", &BoardWaits::powerOffMs, 1, 5000},
        {"level_change_ms", &BoardWaits::levelChangeMs, 1, 5000},
        {"reset_pulse_ms", &BoardWaits::resetPulseMs, 1, 5000},
        {"after_operation_ms", &BoardWaits::afterOperationMs, 0, 5000},
    };
    return entries;
}

BoardFile ParseBoardFile(std::string_view text) {
    BoardFile file;
    file.found = true;
    std::vector<std::pair<std::string_view, int>> given; // name, line
    int number = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = Trimmed(text.substr(start, end - start));
        start = end + 1;
        ++number;
        if (line.empty() || line.front() == '#' || line.front() == ';') continue;
        const std::string where = std::string(BoardFileName) + " line " + std::to_string(number) + ": ";
        const auto refuse = [&](const std::string& why) { file.problems.push_back(where + why); };
        const auto equals = line.find('=');
        if (equals == std::string_view::npos) {
            refuse("not NAME = MILLISECONDS; the line is ignored");
            continue;
        }
        const std::string_view name = Trimmed(line.substr(0, equals));
        const std::string_view value = Trimmed(line.substr(equals + 1));
        const BoardWaitEntry* entry = FindEntry(name);
        if (entry == nullptr) {
            refuse("no wait is named \"" + std::string(name.substr(0, 40)) + "\"; the line is ignored");
            continue;
        }
        const std::string keeps =
            "; " + std::string(entry->name) + " stays " + Number(file.waits.*(entry->field)) + " ms";
        bool twice = false;
        for (const auto& [seen, seenOn] : given)
            if (seen == entry->name) {
                refuse(std::string(entry->name) + " was given on line " + std::to_string(seenOn) + " already" + keeps);
                twice = true;
            }
        if (twice) continue;
        given.emplace_back(entry->name, number);
        const auto ms = Milliseconds(value);
        if (!ms) {
            refuse("\"" + std::string(value.substr(0, 40)) + "\" is not a number of milliseconds" + keeps);
            continue;
        }
        if (*ms < entry->minMs || *ms > entry->maxMs) {
            refuse(Number(*ms) + " ms is outside " + Number(entry->minMs) + "-" + Number(entry->maxMs) + " ms" + keeps);
            continue;
        }
        file.waits.*(entry->field) = static_cast<float>(*ms);
    }
    return file;
}

BoardFile ReadBoardFile(const std::string& path) {
    const files::InputFile input = files::ReadInputFile(path, MaxBoardFileBytes);
    if (input.status == files::InputStatus::Missing) return {};
    if (input.status != files::InputStatus::Read) {
        BoardFile file;
        file.found = true;
        file.problems.push_back("The board file " + files::InputProblem(path, input) + "; the default waits are used");
        return file;
    }
    return ParseBoardFile(input.contents);
}

std::string BoardWaitsText(const BoardWaits& waits) {
    std::string text;
    for (const auto& entry : BoardWaitEntries()) {
        std::string name(entry.name);
        name.resize(20, ' ');
        text += "  " + name + " " + Number(waits.*(entry.field)) + '\n';
    }
    return text;
}

} // namespace vexor::session
