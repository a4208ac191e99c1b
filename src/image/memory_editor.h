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

    enum class Enter {
        Stored,
        AddressRefused, // beyond the memory being edited (or not a number); nothing stored
        ValueRefused    // negative or wider than an entry can hold; nothing stored
    };

    // Opens on address (clamped to 0..lastAddress) of program memory (editingProgram) or of the
    // data EEPROM. lastAddress is the last address "+" reaches; it is clamped to the image.
    MemoryEditor(MemoryImage& image, bool editingProgram, std::int64_t address, std::uint32_t lastAddress);

    bool EditingProgram() const { return editingProgram_; }
    std::int32_t EditAddress() const { return editAddress_; }
    std::uint32_t LastAddress() const { return last_; }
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
    // numbers); the value is stored unmasked at the address typed and both are shown again.
    Enter enter();
    // The option buttons: show the address and its value in hexadecimal or in decimal.
    void showHexa();
    void showDecimal();

    // The message for a refused Enter.
    std::string refusalText(Enter result) const;

private:
    std::int64_t stored(std::int32_t address) const;
    void show();

    MemoryImage& image_;
    bool editingProgram_;
    std::uint32_t last_;
    std::int32_t editAddress_ = 0;
    Mode mode_ = Mode::Hexa;
};

// A box read as an unsigned hexadecimal number: blanks skipped, digits read up to the first
// other character; empty or non-hexadecimal text is 0. Saturates instead of overflowing.
std::int64_t ReadHexBox(std::string_view text);
// A box read as a decimal number with an optional sign and fraction, rounded half to even;
// text that does not start with a number is 0. Saturates instead of overflowing.
std::int64_t ReadDecimalBox(std::string_view text);

} // namespace vexor::image
