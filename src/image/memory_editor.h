// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The word editor: one program word or data-EEPROM byte shown and changed in hexadecimal or
// decimal, the address stepped up and down. The dialog shows the two texts and forwards keys
// and buttons here; the editor is the only place it writes to the image, and it never writes
// outside the memory being edited.

#include <cstdint>
#include <string>
#include <string_view>

#include "image/memory_image.h"

namespace vexor::image {

class MemoryEditor {
public:
    enum class Mode { Hexa, Decimal };
    // The memory edited: program words, the data EEPROM of the 12/14-bit parts (DataBytes), or
    // a PIC18 part's data EEPROM (Pic18.Data).
    enum class Memory { Program, Data, Pic18Data };

    enum class Enter {
        Stored,
        AddressRefused, // beyond the memory being edited; nothing stored
        ValueRefused,   // negative or wider than the memory cell; nothing stored
        NotANumber      // a box that is not a number of the current mode; nothing stored
    };

    // Opens on address (clamped to 0..lastAddress) of program memory (editingProgram) or of the
    // data EEPROM. lastAddress is the last address "+" reaches; it is clamped to the image.
    // largestValue is the widest value one cell holds (the core's word width, or FFh for a data
    // byte); it is clamped to what an entry of the image can hold.
    MemoryEditor(MemoryImage& image, Memory memory, std::int64_t address, std::uint32_t lastAddress,
                 std::uint32_t largestValue);
    MemoryEditor(MemoryImage& image, bool editingProgram, std::int64_t address, std::uint32_t lastAddress,
                 std::uint32_t largestValue)
        : MemoryEditor(image, editingProgram ? Memory::Program : Memory::Data, address, lastAddress, largestValue) {}

    bool EditingProgram() const { return memory_ == Memory::Program; }
    std::int32_t EditAddress() const { return editAddress_; }
    std::uint32_t LastAddress() const { return last_; }
    std::uint32_t LargestValue() const { return largest_; }
    // Whether an Enter has changed a value of the image.
    bool changedImage() const { return changed_; }
    Mode mode() const { return mode_; }
    // "Edit Program Memory" or "Edit Data Memory".
    std::string caption() const;

    // The address and data boxes. The dialog copies what the user typed into them before a
    // key or button is handled, and shows them afterwards.
    std::string addressText;
    std::string dataText;

    // Upper-case hexadecimal padded with "0" to 4 digits (program) or 2 (data).
    std::string HexText(std::uint32_t value) const;

    // "+": the next address, not beyond the last one. "-": the previous one, not below 0.
    // Both then show the address and its value in the current mode; nothing is stored.
    void plus();
    void minus();
    // Enter: both boxes read in the current mode (hexadecimal, or decimal rounded to whole
    // numbers); the value is stored at the address typed and both are shown again. A box that
    // is not a number of that mode, an address outside the memory or a value wider than the
    // cell is refused and nothing is stored.
    Enter enter();
    // The option buttons: show the address and its value in hexadecimal or in decimal.
    void showHexa();
    void showDecimal();

    // The message for a refused Enter.
    std::string refusalText(Enter result) const;

private:
    std::int64_t stored(std::int32_t address) const;
    void store(std::int32_t address, std::int64_t value);
    void show();

    MemoryImage& image_;
    Memory memory_;
    std::uint32_t last_;
    std::uint32_t largest_;
    std::int32_t editAddress_ = 0;
    bool changed_ = false;
    Mode mode_ = Mode::Hexa;
};

// The refusals of a value typed in hexadecimal, shared with the ID boxes of the fuse panel.
inline constexpr const char* NotHexText = "Not a hexadecimal number: nothing stored";
std::string ValueRefusedText(std::uint32_t largest);

// A box read as an unsigned hexadecimal number: blanks skipped, digits read up to the first
// other character; empty or non-hexadecimal text is 0. Saturates instead of overflowing.
std::int64_t ReadHexBox(std::string_view text);
// A box read as a decimal number with an optional sign and fraction, rounded half to even;
// text that does not start with a number is 0. Saturates instead of overflowing.
std::int64_t ReadDecimalBox(std::string_view text);
// Whether a box is a whole number of its mode: hexadecimal digits only, or a decimal number
// with an optional sign and fraction; blanks around it are allowed, nothing else.
bool IsHexBox(std::string_view text);
bool IsDecimalBox(std::string_view text);

} // namespace vexor::image
