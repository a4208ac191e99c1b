// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A Port for tests: keeps every write in order and answers status reads from a queue of
// values, then from a steady value. Writes and reads can be made to fail.

#include "hardware/port.h"

#include <cstdint>
#include <deque>
#include <vector>

namespace vexor::hardware {

struct PortWrite {
    std::uint16_t address;
    std::uint8_t value;
    bool operator==(const PortWrite&) const = default;
};

class RecordingPort : public Port {
public:
    bool open() override { return opened_ = openResult_; }
    bool close() override {
        opened_ = false;
        return true;
    }
    bool write(std::uint16_t address, std::uint8_t value) override;
    bool read(std::uint16_t address, std::uint8_t& value) override;

    // What open() answers (true by default).
    void setOpenResult(bool result) { openResult_ = result; }
    bool isOpen() const { return opened_; }
    // What write() and read() answer (true by default).
    void setResult(bool result) { result_ = result; }

    // The status byte read when the queue is empty (0x40 by default: the return line high).
    void setStatus(std::uint8_t status) { status_ = status; }
    // Status bytes answered first, one per read, in order.
    void queueStatus(const std::vector<std::uint8_t>& statuses) {
        queue_.insert(queue_.end(), statuses.begin(), statuses.end());
    }

    const std::vector<PortWrite>& writes() const { return writes_; }
    // The values written, without addresses.
    std::vector<std::uint8_t> values() const;
    // Addresses of the reads, in order.
    const std::vector<std::uint16_t>& reads() const { return reads_; }
    // Forgets the writes and reads so far; the last value written stays the starting point
    // of clockedBits().
    void clear();

    // DATA (bit 0) at every rising edge of CLOCK (bit 1) in the recorded writes, in order.
    std::vector<int> clockedBits() const;

private:
    std::vector<PortWrite> writes_;
    std::vector<std::uint16_t> reads_;
    std::deque<std::uint8_t> queue_;
    std::uint8_t status_ = 0x40;
    std::uint8_t before_ = 0; // the data register before the first recorded write
    bool result_ = true;
    bool openResult_ = true;
    bool opened_ = false;
};

} // namespace vexor::hardware
