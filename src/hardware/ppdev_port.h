// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Linux parallel-port device (ppdev): /dev/parportN claimed with PPCLAIM, the data
// register written with PPWDATA, the status register read with PPRSTATUS. Needs no root,
// only read and write permission on the device (the lp group).

#include "hardware/port.h"

#include <cstdint>
#include <string>

namespace vexor::hardware {

class PpdevPort : public Port {
public:
    // device: the /dev/parportN of the kernel port whose base address is base. Writes to
    // base and reads of base + 1 reach the port; every other address is refused.
    PpdevPort(std::string device, std::uint16_t base);
    ~PpdevPort() override;
    PpdevPort(const PpdevPort&) = delete;
    PpdevPort& operator=(const PpdevPort&) = delete;

    bool open() override;
    bool close() override; // PPRELEASE and close
    bool write(std::uint16_t address, std::uint8_t value) override;
    bool read(std::uint16_t address, std::uint8_t& value) override;
    std::string reason() const override { return reason_; }

private:
    std::string device_;
    std::uint16_t base_;
    int fd_ = -1;
    std::string reason_;
};

// Words for a failed open(2) of a parallel-port device, from its errno.
std::string PpdevOpenFailure(const std::string& device, std::uint16_t base, int error);

} // namespace vexor::hardware
