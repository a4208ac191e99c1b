// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the kernel shows its parallel ports, and what it has. The roots can be pointed at
// a temporary folder in tests.

#include <cstdint>
#include <string>
#include <vector>

namespace vexor::hardware {

struct PortPaths {
    std::string procRoot = "/proc/sys/dev/parport"; // parportN/base-addr, parportN/modes
    std::string devRoot = "/dev";                   // parportN, usb/lpN
};

struct KernelPort {
    int number = 0;         // N of parportN
    std::uint32_t base = 0; // first number of base-addr
    std::string device;     // devRoot/parportN
    std::string modes;      // the kernel's list of the port's modes ("PCSPP,TRISTATE,EPP"); may be empty
};

// The kernel's parallel ports, by number. Entries without a readable base address are left out.
std::vector<KernelPort> ListKernelPorts(const PortPaths& paths);

// USB printer adapters (devRoot/usb/lp*), which cannot drive single lines.
std::vector<std::string> ListUsbPrinters(const PortPaths& paths);

// An I/O address as messages show it: upper-case hexadecimal followed by "h" ("378h").
std::string HexAddress(std::uint32_t address);

} // namespace vexor::hardware
