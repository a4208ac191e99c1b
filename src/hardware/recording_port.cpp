// SPDX-License-Identifier: GPL-3.0-or-later
#include "hardware/recording_port.h"

namespace vexor::hardware {

bool RecordingPort::write(std::uint16_t address, std::uint8_t value) {
    writes_.push_back({address, value});
    return result_;
}

bool RecordingPort::read(std::uint16_t address, std::uint8_t& value) {
    reads_.push_back(address);
    if (!queue_.empty()) {
        value = queue_.front();
        queue_.pop_front();
    } else {
        value = status_;
    }
    return result_;
}

std::vector<std::uint8_t> RecordingPort::values() const {
    std::vector<std::uint8_t> out;
    out.reserve(writes_.size());
    for (const auto& w : writes_) out.push_back(w.value);
    return out;
}

void RecordingPort::clear() {
    if (!writes_.empty()) before_ = writes_.back().value;
    writes_.clear();
    reads_.clear();
}

std::vector<int> RecordingPort::clockedBits() const {
    std::vector<int> bits;
    std::uint8_t previous = before_;
    for (const auto& w : writes_) {
        if ((previous & 0x02) == 0 && (w.value & 0x02) != 0) bits.push_back(w.value & 0x01);
        previous = w.value;
    }
    return bits;
}

} // namespace vexor::hardware
