// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/port_menu.h"

#include <optional>
#include <string>
#include <string_view>

#include "hardware/lines.h"
#include "session/settings_file.h"

namespace vexor::app {

namespace {

using session::PortKey;

void CheckOnly(session::WindowModel& w, PortKey key) {
    w.mnuLpt1.checked = key == PortKey::Lpt1;
    w.mnuLpt2.checked = key == PortKey::Lpt2;
    w.mnuLpt.checked = key == PortKey::Custom;
}

bool Select(session::Context& context, PortKey key, std::uint32_t base) {
    const std::uint32_t before = context.lines.PortBase();
    CheckOnly(context.window, key);
    context.lines.setPortBase(base);
    session::WriteSettings(context, key);
    return context.lines.PortBase() != before;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// The hexadecimal number of the whole text (leading zeros and an "h" after it are allowed);
// nullopt when the text is anything else. Numbers past FFFFFFFFh read as that.
std::optional<std::uint32_t> HexNumber(std::string_view text) {
    if (!text.empty() && (text.back() == 'h' || text.back() == 'H')) text.remove_suffix(1);
    if (text.empty()) return std::nullopt;
    for (char c : text) {
        const bool hex = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
        if (!hex) return std::nullopt;
    }
    return session::HexValue(text);
}

std::string KernelPortCaption(const hardware::KernelPort& port) {
    std::string caption = "parport" + std::to_string(port.number) + " on " + hardware::HexAddress(port.base);
    if (!port.modes.empty()) caption += " (" + port.modes + ")";
    return caption;
}

} // namespace

bool UsablePortAddress(std::uint32_t address) {
    return address != 0 && address < hardware::PortBaseLimit;
}

void ShowCustomPort(session::Context& context) {
    auto& item = context.window.mnuLpt;
    const std::uint32_t custom = context.settings.CustomPort;
    item.enabled = UsablePortAddress(custom);
    item.caption = item.enabled ? "LPT? on " + session::LastFourHex(custom) + "h" : "LPT? on ";
}

bool mnuLpt1_Click(session::Context& context) {
    return Select(context, PortKey::Lpt1, session::Lpt1Base);
}

bool mnuLpt2_Click(session::Context& context) {
    return Select(context, PortKey::Lpt2, session::Lpt2Base);
}

bool mnuLpt_Click(session::Context& context) {
    if (!UsablePortAddress(context.settings.CustomPort)) return false;
    return Select(context, PortKey::Custom, context.settings.CustomPort);
}

bool mnuchangeadd_Click(session::Context& context) {
    const auto answer = context.frontend.input(ChangeAddressPrompt);
    if (!answer) return false;
    const std::string_view text = Trimmed(*answer);
    if (text.empty()) return false;
    const auto address = HexNumber(text);
    if (!address || *address == 0) {
        context.frontend.message("\"" + std::string(text) + "\" is not a port address: type a hexadecimal number " +
                                     "such as 378",
                                 "Vexor 2 error", session::Icon::Critical);
        return false;
    }
    if (!UsablePortAddress(*address)) {
        context.frontend.message("\"" + std::string(text) + "\" is not a port address: it must lie from 1 to FFFFh",
                                 "Vexor 2 error", session::Icon::Critical);
        return false;
    }
    const std::uint32_t before = context.lines.PortBase();
    context.lines.setPortBase(*address);
    context.settings.CustomPort = *address;
    session::WriteSettings(context, PortKey::Custom);
    ShowCustomPort(context);
    mnuLpt_Click(context);
    return context.lines.PortBase() != before;
}

void ShowKernelPorts(session::Context& context, const std::vector<hardware::KernelPort>& ports) {
    auto& items = context.window.mnuParport;
    items.resize(ports.size());
    for (std::size_t i = 0; i < ports.size(); ++i) {
        items[i].caption = KernelPortCaption(ports[i]);
        items[i].enabled = UsablePortAddress(ports[i].base);
        items[i].checked = ports[i].base == context.lines.PortBase();
    }
}

bool mnuParport_Click(session::Context& context, const hardware::KernelPort& port) {
    if (!UsablePortAddress(port.base)) return false;
    if (port.base == session::Lpt1Base) return mnuLpt1_Click(context);
    if (port.base == session::Lpt2Base) return mnuLpt2_Click(context);
    context.settings.CustomPort = port.base;
    ShowCustomPort(context);
    return Select(context, PortKey::Custom, port.base);
}

} // namespace vexor::app
