// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Content of a program file that lies beyond the selected part's memories: what fits is
// loaded, the rest is not, and the load says where the rest begins.

#include <cstdint>
#include <optional>

namespace vexor::image {

struct FileOverflow {
    enum class Area { Program, DataEeprom };
    Area Where = Area::Program;
    // In the part's own units: the byte address on PIC18 parts and serial EEPROMs, the word
    // address on the 12- and 14-bit parts, the data address in the data EEPROM.
    std::uint32_t Address = 0;

    bool operator==(const FileOverflow&) const = default;
};

// Keeps the lowest address beyond the part, program memory before data EEPROM.
class OverflowNote {
public:
    void Note(FileOverflow::Area where, std::uint32_t address) {
        if (!first_ || (where == first_->Where && address < first_->Address) ||
            (where == FileOverflow::Area::Program && first_->Where == FileOverflow::Area::DataEeprom))
            first_ = FileOverflow{where, address};
    }
    const std::optional<FileOverflow>& First() const { return first_; }

private:
    std::optional<FileOverflow> first_;
};

} // namespace vexor::image
