// SPDX-License-Identifier: GPL-3.0-or-later
#include "image/intel_hex_records.h"

#include <cstdio>

#include "image/hex_digit.h"

namespace vexor::image {

namespace {

// Turns the text of an Intel HEX file into runs of data bytes at absolute addresses, or into one
// fault message that names the line. ParseIntelHex pulls lines from Lines, trims them and passes
// them to a single Parser, which checks digits, length and checksum before it acts on the record
// type. Both write to the same HexRecords. The parser carries the address base from record to
// record, so lines must reach it in file order.
constexpr std::uint8_t DataType = 0x00;
constexpr std::uint8_t EndType = 0x01;
constexpr std::uint8_t SegmentType = 0x02;
constexpr std::uint8_t StartSegmentType = 0x03;
constexpr std::uint8_t LinearType = 0x04;
constexpr std::uint8_t StartLinearType = 0x05;
constexpr std::size_t LeastDigits = 10; // count, address, type and checksum

std::string Hex2(unsigned value) {
    char text[8];
    std::snprintf(text, sizeof text, "%02Xh", value & 0xFFu);
    return text;
}

bool Blank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view Trimmed(std::string_view line) {
    while (!line.empty() && Blank(line.front())) line.remove_prefix(1);
    while (!line.empty() && Blank(line.back())) line.remove_suffix(1);
    return line;
}

// The text line by line; a line end is CR LF, LF or CR.
class Lines {
public:
    explicit Lines(std::string_view text) : text_(text) {}

    bool Next(std::string_view& line) {
        if (pos_ >= text_.size()) return false;
        const std::size_t end = text_.find_first_of("\r\n", pos_);
        if (end == std::string_view::npos) {
            line = text_.substr(pos_);
            pos_ = text_.size();
        } else {
            line = text_.substr(pos_, end - pos_);
            pos_ = end + 1;
            // CR LF counts as one line end; without this step the LF would yield an extra empty
            // line and shift later line numbers.
            if (text_[end] == '\r' && pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
        }
        // Empty lines count too, so a fault names the line as a text editor shows it.
        ++number_;
        return true;
    }
    unsigned Number() const { return number_; }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
    unsigned number_ = 0;
};

std::string CharacterName(char c) {
    // Where char is signed, bytes from 80h up would be negative and compare wrongly below.
    const auto byte = static_cast<unsigned char>(c);
    if (byte > ' ' && byte < 0x7F) return std::string("'") + c + "'";
    return "character " + Hex2(byte);
}

class Parser {
public:
    explicit Parser(HexRecords& out) : out_(out) {}

    // One trimmed line that opens with ':'; false when it ends the text (end record or fault).
    bool Record(std::string_view line, unsigned number) {
        const std::string_view digits = line.substr(1);
        // Byte does arithmetic on HexDigit's result, so a negative one has to be stopped here.
        for (std::size_t i = 0; i < digits.size(); ++i)
            if (HexDigit(digits[i]) < 0) return Fail(number, CharacterName(digits[i]) + " is not a hexadecimal digit");
        if (digits.size() < 2) return Fail(number, "record cut short after ':'");
        const unsigned count = Byte(digits, 0);
        // A count of 10h needs 10 + 32 = 42 digits. Once the length matches, the reads below stay
        // inside the line.
        const std::size_t wanted = LeastDigits + 2 * std::size_t{count};
        if (digits.size() != wanted)
            return Fail(number, "byte count " + Hex2(count) + " needs " + std::to_string(wanted) +
                                    " digits after ':', " + std::to_string(digits.size()) + " found");
        unsigned sum = 0;
        for (std::size_t i = 0; i + 2 < digits.size(); i += 2) sum += Byte(digits, i);
        // The bytes before the checksum are summed: 00 00 00 01 gives 01h, so FFh is expected. The
        // outer mask turns 100h into 00h when the sum's low byte is zero.
        const unsigned expected = (0x100 - (sum & 0xFF)) & 0xFF;
        const unsigned found = Byte(digits, digits.size() - 2);
        if (found != expected)
            return Fail(number, "checksum " + Hex2(expected) + " expected, " + Hex2(found) + " found");

        const unsigned offset = Byte(digits, 2) << 8 | Byte(digits, 4);
        const unsigned type = Byte(digits, 6);
        switch (type) {
        case DataType:
            Data(digits, offset, count);
            return true;
        case EndType:
            // Fault stays empty here, which is how ParseIntelHex tells the end record from a
            // failure.
            return false;
        case SegmentType:
        case LinearType: {
            if (count != 2)
                return Fail(number, "address record of type " + Hex2(type) + " holds " + std::to_string(count) +
                                        (count == 1 ? " byte" : " bytes") + ", 2 expected");
            const std::uint64_t value = Byte(digits, 8) << 8 | Byte(digits, 10);
            segmented_ = type == SegmentType;
            // The new base replaces the old one, whichever type set it. The value 0030h gives 300h
            // as a segment and 300000h as a linear base.
            base_ = segmented_ ? value << 4 : value << 16;
            return true;
        }
        case StartSegmentType:
        case StartLinearType:
            return true;
        default:
            return Fail(number, "record type " + Hex2(type) + " unknown");
        }
    }

private:
    static unsigned Byte(std::string_view digits, std::size_t at) {
        return static_cast<unsigned>(HexDigit(digits[at]) * 16 + HexDigit(digits[at + 1]));
    }

    void Data(std::string_view digits, unsigned offset, unsigned count) {
        const auto first = static_cast<std::uint32_t>(out_.Bytes.size());
        for (unsigned i = 0; i < count; ++i) out_.Bytes.push_back(static_cast<std::uint8_t>(Byte(digits, 8 + 2 * i)));
        const std::uint64_t start = base_ + offset;
        // Under a segment base the offset wraps within the segment's 64 KB.
        const unsigned before = segmented_ && offset + count > 0x10000 ? 0x10000 - offset : count;
        // With segment base 10000h, offset FFF8h and 16 bytes, 8 go to 1FFF8h and the other 8 to
        // 10000h. Both runs keep 1FFF8h as the record's own start, which MidRange::Place consults.
        // An empty record adds no run.
        if (before > 0) out_.Runs.push_back({start, first, before, start});
        if (before < count) out_.Runs.push_back({base_, first + before, count - before, start});
    }

    bool Fail(unsigned number, const std::string& what) {
        out_.Fault = "Line " + std::to_string(number) + ": " + what;
        return false;
    }

    HexRecords& out_;
    std::uint64_t base_ = 0;
    bool segmented_ = false;
};

} // namespace

HexRecords ParseIntelHex(std::string_view text) {
    HexRecords out;
    // A UTF-8 byte order mark would otherwise keep the first line from starting with ':'.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    Lines lines(text);
    Parser parser(out);
    std::string_view line;
    bool ended = false;
    while (lines.Next(line)) {
        line = Trimmed(line);
        if (line.empty()) continue;
        if (line.front() != ':') {
            out.Fault = "Line " + std::to_string(lines.Number()) + ": does not start with ':'";
            break;
        }
        // Cleared before parsing, so even a faulty record counts as one.
        out.NoRecord = false;
        if (!parser.Record(line, lines.Number())) {
            ended = out.Fault.empty();
            break;
        }
    }
    if (!out.Fault.empty() && out.NoRecord) {
        // A text that never opens a line with ':' is no HEX file at all.
        while (lines.Next(line))
            if (Trimmed(line).starts_with(':')) out.NoRecord = false;
    }
    out.EndRecordMissing = !ended && out.Fault.empty();
    // Records ahead of a fault have already been stored; they are dropped so that no partial file
    // is returned.
    if (!out.Accepted()) {
        out.Runs.clear();
        out.Bytes.clear();
    }
    return out;
}

} // namespace vexor::image
