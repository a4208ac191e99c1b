// SPDX-License-Identifier: GPL-3.0-or-later
#include "hardware/direct_io_port.h"

#include "hardware/port_paths.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

#if (defined(__x86_64__) || defined(__i386__)) && __has_include(<sys/io.h>)
#include <sys/io.h>
#define VEXOR_DIRECT_IO 1
#else
#define VEXOR_DIRECT_IO 0
#endif

namespace vexor::hardware {

namespace {
constexpr std::uint16_t RegisterCount = 3;  // data, status, control
constexpr std::uint16_t LowestBase = 0x100; // below: DMA, interrupt, timer, keyboard controllers
} // namespace

bool DirectIoAvailable() {
    return VEXOR_DIRECT_IO != 0;
}

DirectIoPort::DirectIoPort(std::uint16_t base) : base_(base) {}

DirectIoPort::~DirectIoPort() {
    close();
}

bool DirectIoPort::owns(std::uint16_t address) const {
    return granted_ && address >= base_ && address - base_ < RegisterCount;
}

bool DirectIoPort::open() {
    reason_.clear();
    if (granted_) return true;
    if (!DirectIoAvailable()) {
        reason_ = "Direct port access is not available on this processor";
        return false;
    }
    if (base_ < LowestBase || base_ > 0xFFFF - RegisterCount + 1) {
        reason_ = HexAddress(base_) + " is not a parallel port address";
        return false;
    }
    if (::geteuid() != 0) {
        reason_ = "Direct access to the port at " + HexAddress(base_) + " needs root";
        return false;
    }
#if VEXOR_DIRECT_IO
    if (::ioperm(base_, RegisterCount, 1) != 0) {
        reason_ = "No access to the port at " + HexAddress(base_) + ": " + std::strerror(errno);
        return false;
    }
    granted_ = true;
    return true;
#else
    return false;
#endif
}

bool DirectIoPort::close() {
    if (!granted_) return true;
    granted_ = false;
#if VEXOR_DIRECT_IO
    return ::ioperm(base_, RegisterCount, 0) == 0;
#else
    return true;
#endif
}

bool DirectIoPort::write(std::uint16_t address, std::uint8_t value) {
    if (!owns(address)) return false;
#if VEXOR_DIRECT_IO
    ::outb(value, address);
    return true;
#else
    (void)value;
    return false;
#endif
}

bool DirectIoPort::read(std::uint16_t address, std::uint8_t& value) {
    if (!owns(address)) return false;
#if VEXOR_DIRECT_IO
    value = ::inb(address);
    return true;
#else
    (void)value;
    return false;
#endif
}

} // namespace vexor::hardware
