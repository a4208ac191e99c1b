// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/settings_file.h"

#include "files/file_lock.h"
#include "session/exit_status.h"
#include "session/program_end.h"
#include "session/text_file.h"

namespace vexor::session {

namespace {

// Writing the file takes a moment; a copy that holds it longer has hung.
constexpr std::chrono::milliseconds SettingsLockPatience{5000};

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// One field of a line, as comma-delimited input reads it.
std::string Field(std::string_view line) {
    std::size_t i = 0;
    while (i < line.size() && IsBlank(line[i])) ++i;
    line.remove_prefix(i);
    if (!line.empty() && line.front() == '"') {
        line.remove_prefix(1);
        return std::string(line.substr(0, line.find('"')));
    }
    line = line.substr(0, line.find(','));
    while (!line.empty() && IsBlank(line.back())) line.remove_suffix(1);
    return std::string(line);
}

std::string ModeText(const Context& context, std::optional<std::string_view> mode) {
    return mode ? std::string(*mode) : context.settings.OperatingMode;
}

} // namespace

std::string_view PortKeyText(PortKey key) {
    switch (key) {
    case PortKey::Lpt1:
        return "LPT1";
    case PortKey::Lpt2:
        return "LPT2";
    case PortKey::Custom:
        return "LPT ";
    }
    return "LPT1";
}

PortKey PortKeyFor(std::uint32_t portBase) {
    if (portBase == Lpt1Base) return PortKey::Lpt1;
    if (portBase == Lpt2Base) return PortKey::Lpt2;
    return PortKey::Custom;
}

std::string LastFourHex(std::uint32_t value) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string text;
    do {
        text.insert(text.begin(), digits[value & 0xF]);
        value >>= 4;
    } while (value != 0);
    return text.size() > 4 ? text.substr(text.size() - 4) : text;
}

std::string PortLine(PortKey key, std::uint32_t customPort) {
    return std::string(PortKeyText(key)) + LastFourHex(customPort);
}

std::uint32_t HexValue(std::string_view text) {
    std::uint64_t value = 0;
    for (char c : text) {
        if (IsBlank(c)) continue;
        const int digit = HexDigit(c);
        if (digit < 0) break;
        value = value * 16 + static_cast<std::uint64_t>(digit);
        if (value > 0xFFFFFFFFu) return 0xFFFFFFFFu;
    }
    return static_cast<std::uint32_t>(value);
}

std::vector<std::string> ReadSettingsFields(std::string_view contents) {
    std::vector<std::string> fields;
    while (!contents.empty()) {
        const std::size_t end = contents.find_first_of("\r\n");
        fields.push_back(Field(contents.substr(0, end)));
        if (end == std::string_view::npos) break;
        std::size_t next = end + 1;
        if (contents[end] == '\r' && next < contents.size() && contents[next] == '\n') ++next;
        contents.remove_prefix(next);
    }
    return fields;
}

bool WriteSettingsLines(Context& context, const std::vector<std::string>& lines) {
    const std::string path = context.file(SettingsFileName);
    // Another copy of the program may be writing it as well: one after the other.
    const files::FileLock lock = files::FileLock::Take(path, SettingsLockPatience);
    std::string problem;
    if (lock.status() == files::LockStatus::Busy) problem = "another copy of the program holds it";
    if (problem.empty()) problem = WriteTextLines(path, lines);
    if (problem.empty()) {
        context.settingsWriteFailed = false;
        return true;
    }
    const std::string text = "The settings file " + path + " could not be written (" + problem +
                             "); the settings of this run will not be kept";
    if (!context.settingsWriteFailed || context.QuietMode)
        context.frontend.message(text, "Vexor 2 error", Icon::Critical);
    context.settingsWriteFailed = true;
    if (context.QuietMode) throw ProgramEnd(ExitFileWriteError, text);
    return false;
}

bool WriteSettings(Context& context, std::optional<PortKey> key, std::optional<std::string_view> mode) {
    const PortKey portKey = key ? *key : PortKeyFor(context.lines.PortBase());
    return WriteSettingsLines(context, {PortLine(portKey, context.settings.CustomPort), ModeText(context, mode),
                                        context.settings.DeviceName, context.settings.LastFolder});
}

bool WriteSettingsModeFromMenu(Context& context) {
    const auto& window = context.window;
    std::optional<std::string_view> mode;
    if (window.mnuProt.checked)
        mode = "PROT";
    else if (window.mnuProd.checked)
        mode = "PROD";
    return WriteSettings(context, std::nullopt, mode);
}

bool WriteSettingsWithoutFolder(Context& context) {
    return WriteSettingsLines(context, {PortLine(PortKeyFor(context.lines.PortBase()), context.settings.CustomPort),
                                        context.settings.OperatingMode, context.settings.DeviceName});
}

} // namespace vexor::session
