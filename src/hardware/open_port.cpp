// SPDX-License-Identifier: GPL-3.0-or-later
#include "hardware/open_port.h"

#include "hardware/direct_io_port.h"
#include "hardware/lines.h"
#include "hardware/ppdev_port.h"

#include <unistd.h>

namespace vexor::hardware {

namespace {

// Stands in when no back-end could be opened: every call fails.
class UnavailablePort : public Port {
public:
    explicit UnavailablePort(std::string why) : reason_(std::move(why)) {}
    bool open() override { return false; }
    bool close() override { return false; }
    bool write(std::uint16_t, std::uint8_t) override { return false; }
    bool read(std::uint16_t, std::uint8_t&) override { return false; }
    std::string reason() const override { return reason_; }

private:
    std::string reason_;
};

PortChoice failed(std::string reason) {
    PortChoice choice;
    choice.port = std::make_unique<UnavailablePort>(reason);
    choice.reason = std::move(reason);
    return choice;
}

std::string noKernelPort(std::uint32_t base, const std::vector<KernelPort>& ports, const PortPaths& paths) {
    std::string text = "No kernel parallel port at base address " + HexAddress(base);
    if (!ports.empty()) {
        text += " (ports found at";
        for (std::size_t i = 0; i < ports.size(); ++i) text += (i ? ", " : " ") + HexAddress(ports[i].base);
        text += "): choose one of them as the port address";
        return text;
    }
    const auto printers = ListUsbPrinters(paths);
    if (!printers.empty()) {
        return text + ": only a USB printer adapter is present (" + printers.front() +
               "), which cannot drive single lines; the programmer needs a real parallel port";
    }
    return text + ": no parallel port found (load the parport_pc and ppdev kernel modules, or enable the port in "
                  "the firmware set-up)";
}

} // namespace

PortChoice OpenPort(std::uint32_t base, const PortOptions& options) {
    if (base == 0 || base >= PortBaseLimit)
        return failed(HexAddress(base) + " is not a valid port address (it must lie from 1 to FFFFh)");
    const auto address = static_cast<std::uint16_t>(base);
    const auto ports = ListKernelPorts(options.paths);
    for (const auto& kernelPort : ports) {
        if (kernelPort.base != base) continue;
        auto port = std::make_unique<PpdevPort>(kernelPort.device, address);
        if (port->open()) return {std::move(port), true, {}};
        return failed(port->reason());
    }
    std::string reason = noKernelPort(base, ports, options.paths);
    if (options.allowDirectIo && DirectIoAvailable() && ::geteuid() == 0) {
        auto port = std::make_unique<DirectIoPort>(address);
        if (port->open()) return {std::move(port), true, {}};
        reason += "; direct access failed too: " + port->reason();
    }
    return failed(std::move(reason));
}

} // namespace vexor::hardware
