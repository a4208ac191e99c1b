// SPDX-License-Identifier: GPL-3.0-or-later
#include "hardware/ppdev_port.h"

#include "hardware/port_paths.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <linux/parport.h>
#include <linux/ppdev.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace vexor::hardware {

std::string PpdevOpenFailure(const std::string& device, std::uint16_t base, int error) {
    const std::string port = device + " (the parallel port at " + HexAddress(base) + ")";
    switch (error) {
    case EACCES:
    case EPERM:
        return "No permission to open " + port +
               ": add your user to the lp group (usermod -aG lp USER) and log in again";
    case ENOENT:
    case ENXIO:
    case ENODEV:
        return port + " is missing: load the ppdev kernel module (modprobe ppdev)";
    case EBUSY:
        return port + " is in use by another program: close it, or choose another port in the Config menu";
    default:
        return "Cannot open " + port + ": " + std::strerror(error) + "; choose another port in the Config menu";
    }
}

PpdevPort::PpdevPort(std::string device, std::uint16_t base) : device_(std::move(device)), base_(base) {}

PpdevPort::~PpdevPort() {
    close();
}

bool PpdevPort::open() {
    close();
    reason_.clear();
    const int fd = ::open(device_.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) {
        reason_ = PpdevOpenFailure(device_, base_, errno);
        return false;
    }
    if (::ioctl(fd, PPCLAIM) != 0) {
        const int error = errno;
        ::close(fd);
        reason_ = error == EBUSY || error == EAGAIN
                      ? device_ + " is claimed by another driver or program: unload the printer driver "
                                  "(modprobe -r lp) or close the program that holds the port"
                      : "Cannot claim " + device_ + " as a parallel port: " + std::strerror(error) +
                            "; choose another port in the Config menu";
        return false;
    }
    // The data lines are outputs.
    int reverse = 0;
    (void)::ioctl(fd, PPDATADIR, &reverse);
    fd_ = fd;
    return true;
}

bool PpdevPort::close() {
    if (fd_ < 0) return true;
    const bool released = ::ioctl(fd_, PPRELEASE) == 0;
    const bool closed = ::close(fd_) == 0;
    fd_ = -1;
    return released && closed;
}

bool PpdevPort::write(std::uint16_t address, std::uint8_t value) {
    if (fd_ < 0 || address != base_) return false;
    unsigned char byte = value;
    return ::ioctl(fd_, PPWDATA, &byte) == 0;
}

bool PpdevPort::read(std::uint16_t address, std::uint8_t& value) {
    if (fd_ < 0) return false;
    unsigned char byte = 0;
    int result = -1;
    if (address == static_cast<std::uint16_t>(base_ + 1))
        result = ::ioctl(fd_, PPRSTATUS, &byte);
    else if (address == base_)
        result = ::ioctl(fd_, PPRDATA, &byte);
    if (result != 0) return false;
    value = byte;
    return true;
}

} // namespace vexor::hardware
