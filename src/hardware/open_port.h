// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Choosing the port back-end for PortBase at start-up: the kernel parallel port with that
// base address through ppdev; when no kernel port has it, direct I/O if the program runs as
// root on x86. When nothing opens, the result still holds a port (whose calls all fail, so
// LastPortResult reads 0) and the reason in words a user can act on.

#include "hardware/port.h"
#include "hardware/port_paths.h"

#include <cstdint>
#include <memory>
#include <string>

namespace vexor::hardware {

struct PortChoice {
    std::unique_ptr<Port> port; // never null
    bool opened = false;
    std::string reason; // empty when opened
};

struct PortOptions {
    PortPaths paths;
    bool allowDirectIo = true; // tests switch it off
};

PortChoice OpenPort(std::uint32_t base, const PortOptions& options = {});

} // namespace vexor::hardware
