// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Direct port access with ioperm and outb/inb at the base address, for root on x86 when no
// kernel parallel port has that base address. Only the port's three registers (base to
// base + 2) are ever touched; on other processors open() fails with a reason.

#include "hardware/port.h"

#include <cstdint>
#include <string>

namespace vexor::hardware {

// True where this build can reach I/O ports directly (x86 with <sys/io.h>).
bool DirectIoAvailable();

class DirectIoPort : public Port {
public:
    explicit DirectIoPort(std::uint16_t base);
    ~DirectIoPort() override;
    DirectIoPort(const DirectIoPort&) = delete;
    DirectIoPort& operator=(const DirectIoPort&) = delete;

    // Refuses without root, and refuses base addresses below 100h (the system board's own
    // controllers live there) and ranges that would pass FFFFh.
    bool open() override;
    bool close() override;
    bool write(std::uint16_t address, std::uint8_t value) override;
    bool read(std::uint16_t address, std::uint8_t& value) override;
    std::string reason() const override { return reason_; }

private:
    bool owns(std::uint16_t address) const;

    std::uint16_t base_;
    bool granted_ = false;
    std::string reason_;
};

} // namespace vexor::hardware
