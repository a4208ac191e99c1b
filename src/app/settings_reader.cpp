// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/settings_reader.h"

#include <optional>
#include <string>
#include <vector>

#include "app/operating_mode.h"
#include "app/port_menu.h"
#include "files/input_file.h"
#include "session/settings_file.h"

namespace vexor::app {

namespace {

using session::PortKey;

// A settings file is a few dozen bytes; more than this is not read.
constexpr std::size_t MaxSettingsBytes = 64 * 1024;

// The file's contents; nullopt when there is none. A file that exists but is no regular file
// of sane size is told and left alone: the run uses the defaults and does not replace it.
std::optional<std::string> ReadFile(session::Context& context, const std::string& path, bool& refused) {
    files::InputFile file = files::ReadInputFile(path, MaxSettingsBytes);
    refused = false;
    if (file.status == files::InputStatus::Read) return std::move(file.contents);
    if (file.status != files::InputStatus::Missing) {
        refused = true;
        context.frontend.message("The settings file " + files::InputProblem(path, file) + "; the defaults are used",
                                 "Vexor 2 error", session::Icon::Critical);
    }
    return std::nullopt;
}

void CheckPort(session::WindowModel& w, PortKey key) {
    w.mnuLpt1.checked = key == PortKey::Lpt1;
    w.mnuLpt2.checked = key == PortKey::Lpt2;
    w.mnuLpt.checked = key == PortKey::Custom;
}

void PortLine(session::Context& context, const std::string& line) {
    const std::string key = line.substr(0, 4);
    const std::uint32_t value = session::HexValue(line.size() > 4 ? std::string_view(line).substr(4) : "");
    PortKey selected = PortKey::Lpt1;
    std::uint32_t base = session::Lpt1Base;
    if (key == "LPT1") {
        context.settings.CustomPort = value;
    } else if (key == "LPT2") {
        context.settings.CustomPort = value;
        selected = PortKey::Lpt2;
        base = session::Lpt2Base;
    } else if (key == "LPT ") {
        context.settings.CustomPort = value;
        if (UsablePortAddress(value)) {
            selected = PortKey::Custom;
            base = value;
        }
    }
    // Any other first line (or none) leaves LPT1 selected with no address typed in.
    context.lines.setPortBase(base);
    CheckPort(context.window, selected);
    ShowCustomPort(context);
}

void ModeLine(session::Context& context, const std::optional<std::string>& line) {
    auto& w = context.window;
    if (line && *line == "PROT") {
        w.mnuProt.checked = true;
        w.mnuProd.checked = false;
    } else if (line && *line == "PROD") {
        w.mnuProt.checked = false;
        w.mnuProd.checked = true;
    }
    context.settings.OperatingMode = line.value_or("");
}

} // namespace

void ReadSettings(session::Context& context, const std::function<void()>& portKnown) {
    auto& settings = context.settings;
    bool refused = false;
    const auto contents = ReadFile(context, context.file(session::SettingsFileName), refused);
    if (!contents) {
        if (!refused) session::WriteSettingsLines(context, {"LPT1", "PROT", "16F84"});
        context.lines.setPortBase(session::Lpt1Base);
        settings.OperatingMode = "PROT";
        settings.DeviceName = "16F84";
        CheckPort(context.window, PortKey::Lpt1);
        context.window.mnuProt.checked = true;
        context.window.mnuProd.checked = false;
        ShowCustomPort(context);
    } else {
        const std::vector<std::string> fields = session::ReadSettingsFields(*contents);
        const auto field = [&](std::size_t i) -> std::optional<std::string> {
            if (i < fields.size()) return fields[i];
            return std::nullopt;
        };
        PortLine(context, field(0).value_or(""));
        ModeLine(context, field(1));
        const auto device = field(2);
        settings.DeviceName = device && !device->empty() ? *device : "16F84";
        const auto folder = field(3);
        settings.LastFolder = folder && !folder->empty() ? *folder : DefaultLastFolder;
    }
    if (portKnown) portKnown();
    EnterOperatingMode(context);
}

} // namespace vexor::app
