// SPDX-License-Identifier: GPL-3.0-or-later
#include "image/memory_editor.h"

#include <algorithm>
#include <limits>

#include "image/buffer_view_lines.h"
#include "image/hex_digit.h"

namespace vexor::image {

namespace {

constexpr std::int64_t Saturated = std::numeric_limits<std::int64_t>::max() / 16;

std::string_view SkipBlanks(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    return text;
}

std::string_view Trimmed(std::string_view text) {
    text = SkipBlanks(text);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The largest value an entry holds: ProgramWords are 32-bit, DataBytes 16-bit, both signed
// and holding non-negative values only; the PIC18 data bytes are bytes.
std::int64_t EntryMax(MemoryEditor::Memory memory) {
    switch (memory) {
    case MemoryEditor::Memory::Program:
        return std::numeric_limits<std::int32_t>::max();
    case MemoryEditor::Memory::Data:
        return std::numeric_limits<std::int16_t>::max();
    case MemoryEditor::Memory::Pic18Data:
        break;
    }
    return 0xFF;
}

std::size_t Entries(MemoryEditor::Memory memory) {
    switch (memory) {
    case MemoryEditor::Memory::Program:
        return MemoryImage::ProgramSize;
    case MemoryEditor::Memory::Data:
        return MemoryImage::DataSize;
    case MemoryEditor::Memory::Pic18Data:
        break;
    }
    return Pic18Memories::DataBytes;
}

} // namespace

std::int64_t ReadHexBox(std::string_view text) {
    std::int64_t v = 0;
    for (const char c : SkipBlanks(text)) {
        const int d = HexDigit(c);
        if (d < 0) break;
        v = v >= Saturated ? Saturated : v * 16 + d;
    }
    return v;
}

std::int64_t ReadDecimalBox(std::string_view text) {
    text = SkipBlanks(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    std::int64_t whole = 0;
    while (!text.empty() && text.front() >= '0' && text.front() <= '9') {
        whole = whole >= Saturated ? Saturated : whole * 10 + (text.front() - '0');
        text.remove_prefix(1);
    }
    // Rounding half to even: the first fraction digit decides, later digits break a tie.
    if (!text.empty() && text.front() == '.') {
        text.remove_prefix(1);
        int first = -1;
        bool rest = false;
        while (!text.empty() && text.front() >= '0' && text.front() <= '9') {
            const int d = text.front() - '0';
            if (first < 0)
                first = d;
            else if (d != 0)
                rest = true;
            text.remove_prefix(1);
        }
        if (first > 5 || (first == 5 && (rest || whole % 2 == 1))) whole = std::min(whole + 1, Saturated);
    }
    return negative ? -whole : whole;
}

bool IsHexBox(std::string_view text) {
    text = Trimmed(text);
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return HexDigit(c) >= 0; });
}

bool IsDecimalBox(std::string_view text) {
    text = Trimmed(text);
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
    const auto point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? std::string_view{} : text.substr(point + 1);
    const auto digits = [](std::string_view part) { return std::all_of(part.begin(), part.end(), IsDigit); };
    return !(whole.empty() && fraction.empty()) && digits(whole) && digits(fraction);
}

MemoryEditor::MemoryEditor(MemoryImage& image, Memory memory, std::int64_t address, std::uint32_t lastAddress,
                           std::uint32_t largestValue)
    : image_(image), memory_(memory),
      last_(std::min<std::uint32_t>(lastAddress, static_cast<std::uint32_t>(Entries(memory) - 1))),
      largest_(static_cast<std::uint32_t>(std::min<std::int64_t>(largestValue, EntryMax(memory)))) {
    editAddress_ = static_cast<std::int32_t>(std::clamp<std::int64_t>(address, 0, last_));
    show();
}

std::string MemoryEditor::caption() const {
    return EditingProgram() ? "Edit Program Memory" : "Edit Data Memory";
}

std::string MemoryEditor::HexText(std::uint32_t value) const {
    return PaddedHex(value, EditingProgram() ? 4 : 2);
}

std::int64_t MemoryEditor::stored(std::int32_t address) const {
    const auto i = static_cast<std::size_t>(address);
    switch (memory_) {
    case Memory::Program:
        return image_.ProgramWords[i];
    case Memory::Data:
        return image_.DataBytes[i];
    case Memory::Pic18Data:
        break;
    }
    return image_.Pic18.Data[i];
}

void MemoryEditor::store(std::int32_t address, std::int64_t value) {
    const auto i = static_cast<std::size_t>(address);
    switch (memory_) {
    case Memory::Program:
        image_.ProgramWords[i] = static_cast<std::int32_t>(value);
        return;
    case Memory::Data:
        image_.DataBytes[i] = static_cast<std::int16_t>(value);
        return;
    case Memory::Pic18Data:
        image_.Pic18.Data[i] = static_cast<std::uint8_t>(value);
        return;
    }
}

void MemoryEditor::show() {
    const std::int64_t value = stored(editAddress_);
    if (mode_ == Mode::Hexa) {
        addressText = HexText(static_cast<std::uint32_t>(editAddress_));
        dataText = HexText(static_cast<std::uint32_t>(value));
    } else {
        addressText = std::to_string(editAddress_);
        dataText = std::to_string(value);
    }
}

void MemoryEditor::plus() {
    if (static_cast<std::uint32_t>(editAddress_) < last_) ++editAddress_;
    show();
}

void MemoryEditor::minus() {
    if (editAddress_ > 0) --editAddress_;
    show();
}

MemoryEditor::Enter MemoryEditor::enter() {
    const bool hexa = mode_ == Mode::Hexa;
    const auto isNumber = hexa ? IsHexBox : IsDecimalBox;
    if (!isNumber(addressText) || !isNumber(dataText)) return Enter::NotANumber;
    const std::int64_t address = hexa ? ReadHexBox(addressText) : ReadDecimalBox(addressText);
    const std::int64_t value = hexa ? ReadHexBox(dataText) : ReadDecimalBox(dataText);
    if (address < 0 || address > static_cast<std::int64_t>(last_)) return Enter::AddressRefused;
    if (value < 0 || value > static_cast<std::int64_t>(largest_)) return Enter::ValueRefused;
    editAddress_ = static_cast<std::int32_t>(address);
    changed_ = changed_ || stored(editAddress_) != value;
    store(editAddress_, value);
    show();
    return Enter::Stored;
}

void MemoryEditor::showHexa() {
    mode_ = Mode::Hexa;
    show();
}

void MemoryEditor::showDecimal() {
    mode_ = Mode::Decimal;
    show();
}

std::string MemoryEditor::refusalText(Enter result) const {
    if (result == Enter::AddressRefused)
        return "Address out of range: the last address is " + PaddedHex(last_, 1) + "h";
    if (result == Enter::ValueRefused) return ValueRefusedText(largest_);
    if (result == Enter::NotANumber) return mode_ == Mode::Hexa ? NotHexText : "Not a decimal number: nothing stored";
    return {};
}

std::string ValueRefusedText(std::uint32_t largest) {
    return "Value out of range: the largest value is " + PaddedHex(largest, 1) + "h";
}

} // namespace vexor::image
