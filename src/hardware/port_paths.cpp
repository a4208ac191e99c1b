// SPDX-License-Identifier: GPL-3.0-or-later
#include "hardware/port_paths.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace vexor::hardware {

namespace {

namespace fs = std::filesystem;

// "parport12" -> 12; -1 for anything else.
int portNumber(const std::string& name) {
    const std::string prefix = "parport";
    if (name.size() <= prefix.size() || name.size() > prefix.size() + 4 || name.compare(0, prefix.size(), prefix) != 0)
        return -1;
    int number = 0;
    for (std::size_t i = prefix.size(); i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9') return -1;
        number = number * 10 + (name[i] - '0');
    }
    return number;
}

// The first decimal number of the file ("888\t1912\n" -> 888); false when there is none.
bool readBase(const fs::path& file, std::uint32_t& base) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    char text[64] = {};
    in.read(text, sizeof text);
    const auto length = static_cast<std::size_t>(in.gcount());
    std::size_t i = 0;
    while (i < length && (text[i] == ' ' || text[i] == '\t')) ++i;
    std::uint64_t value = 0;
    std::size_t digits = 0;
    for (; i < length && text[i] >= '0' && text[i] <= '9'; ++i, ++digits) {
        value = value * 10 + static_cast<std::uint64_t>(text[i] - '0');
        if (value > 0xFFFFFFFFu) return false;
    }
    if (digits == 0) return false;
    base = static_cast<std::uint32_t>(value);
    return true;
}

// The first line of the modes file, kept to letters, digits and the separators the kernel
// writes; empty when there is no such file.
std::string readModes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return {};
    char text[128] = {};
    in.read(text, sizeof text);
    const auto length = static_cast<std::size_t>(in.gcount());
    std::string modes;
    for (std::size_t i = 0; i < length && text[i] != '\n'; ++i) {
        const char c = text[i];
        const bool kept = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ',' ||
                          c == '_' || c == '-';
        if (kept) modes += c;
    }
    return modes;
}

} // namespace

std::vector<KernelPort> ListKernelPorts(const PortPaths& paths) {
    std::vector<KernelPort> ports;
    std::error_code error;
    for (fs::directory_iterator it(paths.procRoot, error), end; !error && it != end; it.increment(error)) {
        const int number = portNumber(it->path().filename().string());
        if (number < 0) continue;
        KernelPort port;
        port.number = number;
        if (!readBase(it->path() / "base-addr", port.base)) continue;
        port.device = (fs::path(paths.devRoot) / ("parport" + std::to_string(number))).string();
        port.modes = readModes(it->path() / "modes");
        ports.push_back(std::move(port));
    }
    std::sort(ports.begin(), ports.end(), [](const KernelPort& a, const KernelPort& b) { return a.number < b.number; });
    return ports;
}

std::vector<std::string> ListUsbPrinters(const PortPaths& paths) {
    std::vector<std::string> printers;
    std::error_code error;
    for (fs::directory_iterator it(fs::path(paths.devRoot) / "usb", error), end; !error && it != end;
         it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.size() > 2 && name.compare(0, 2, "lp") == 0) printers.push_back(it->path().string());
    }
    std::sort(printers.begin(), printers.end());
    return printers;
}

std::string HexAddress(std::uint32_t address) {
    char text[16];
    std::snprintf(text, sizeof text, "%Xh", static_cast<unsigned>(address));
    return text;
}

} // namespace vexor::hardware
