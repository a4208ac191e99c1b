#include "app/settings_reader.h"

#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "app/operating_mode.h"
#include "app/port_menu.h"
#include "session/settings_file.h"

namespace vexor::app {

namespace {

using session::PortKey;

// A settings file is a few dozen bytes; more than this is not read.
constexpr std::size_t MaxSettingsBytes = 64 * 1024;

std::optional<std::string> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string contents(MaxSettingsBytes, '\0');
    in.read(contents.data(), static_cast<std::streamsize>(contents.size()));
    contents.resize(static_cast<std::size_t>(in.gcount()));
    return contents;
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
    const auto contents = ReadFile(context.file(session::SettingsFileName));
    if (!contents) {
        session::WriteSettingsLines(context, {"LPT1", "PROT", "16F84"});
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
