#include "image/eeprom_hex_bytes.h"
#include "image/hex_digit.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace vexor::image {

namespace {

struct Record {
    std::uint8_t type = 0;
    std::uint16_t address = 0;
    std::vector<std::uint8_t> data;
};

// Reads the records one by one. Each must be ':', then hexadecimal pairs for its count,
// address, type, data and checksum, with nothing but line ends between records.
class Records {
public:
    explicit Records(std::string_view text) : text_(text) {}

    // The next record; nullopt at the end of the text or at anything malformed (then bad()).
    std::optional<Record> next() {
        while (pos_ < text_.size() && (text_[pos_] == '\r' || text_[pos_] == '\n' || text_[pos_] == ' ')) ++pos_;
        if (pos_ >= text_.size()) return std::nullopt;
        if (text_[pos_] != ':') return fail();
        ++pos_;
        const auto count = byte();
        const auto high = byte();
        const auto low = byte();
        const auto type = byte();
        if (!count || !high || !low || !type) return fail();
        Record r;
        r.type = *type;
        r.address = static_cast<std::uint16_t>(*high << 8 | *low);
        unsigned sum = *count + *high + *low + *type;
        for (unsigned i = 0; i < *count; ++i) {
            const auto b = byte();
            if (!b) return fail();
            r.data.push_back(*b);
            sum += *b;
        }
        const auto check = byte();
        if (!check || ((sum + *check) & 0xFF) != 0) return fail();
        return r;
    }
    bool bad() const { return bad_; }
    std::size_t position() const { return pos_; }

private:
    std::optional<std::uint8_t> byte() {
        if (text_.size() - pos_ < 2) return std::nullopt;
        const int h = HexDigit(text_[pos_]);
        const int l = HexDigit(text_[pos_ + 1]);
        if (h < 0 || l < 0) return std::nullopt;
        pos_ += 2;
        return static_cast<std::uint8_t>(h * 16 + l);
    }
    std::nullopt_t fail() {
        bad_ = true;
        return std::nullopt;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    bool bad_ = false;
};

constexpr std::uint8_t DataType = 0x00;
constexpr std::uint8_t EndType = 0x01;
constexpr std::uint8_t LinearType = 0x04;

std::uint32_t Upper(const Record& r) {
    return r.data.size() == 2 ? static_cast<std::uint32_t>(r.data[0] << 8 | r.data[1]) : 0;
}

} // namespace

bool HoldsOneBytePerAddress(std::string_view text, const SelectedDevice& device) {
    if (device.Record.CoreType != catalogue::CoreEeprom) return false;
    Records records(text);
    bool wordShaped = true;
    bool sawData = false;
    std::uint32_t upper = 0;
    while (const auto r = records.next()) {
        if (r->type == EndType) break;
        if (r->type == LinearType) {
            upper = Upper(*r);
            continue;
        }
        if (r->type != DataType || r->data.empty()) continue;
        sawData = true;
        const std::uint64_t start = std::uint64_t{upper} * 0x10000 + r->address;
        if (start % 2 != 0 || r->data.size() % 2 != 0) wordShaped = false;
        for (std::size_t i = 1; i < r->data.size(); i += 2)
            if (r->data[i] != 0) wordShaped = false;
    }
    if (records.bad() || !sawData) return false;
    return !wordShaped;
}

HexReadOutcome ReadEepromBytes(MemoryImage& image, std::string_view text, const std::function<void(int)>& progress) {
    HexReadOutcome outcome;
    outcome.EndRecordMissing = true;
    Records records(text);
    std::uint32_t upper = 0;
    while (const auto r = records.next()) {
        outcome.SawRecord = true;
        if (r->type == EndType || r->data.empty()) {
            outcome.EndRecordMissing = false;
            break;
        }
        if (r->type == LinearType) {
            upper = Upper(*r);
            continue;
        }
        if (r->type != DataType) continue;
        const std::uint64_t start = std::uint64_t{upper} * 0x10000 + r->address;
        for (std::size_t k = 0; k < r->data.size(); ++k) {
            const std::uint64_t at = start + k;
            if (at < image.ProgramWords.size()) image.ProgramWords[at] = r->data[k];
        }
        if (progress && text.size() > 0 && r->address % 0x1000 == 0)
            progress(static_cast<int>(std::uint64_t{records.position()} * 100 / text.size()));
    }
    return outcome;
}

} // namespace vexor::image
