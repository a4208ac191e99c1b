#include "image/intel_hex_reader.h"

#include <optional>

#include "image/device_name_rules.h"
#include "image/eeprom_hex_bytes.h"
#include "image/hex_digit.h"

namespace vexor::image {

namespace {

constexpr std::uint32_t Pic18RouteAbove = 0x2000;   // last program address above this: PIC18 route
constexpr std::uint32_t BigDeviceAbove = 32767;     // above this, type 04 addresses reach past 64 KB
constexpr std::uint32_t ConfigSpaceStart = 0x2000;  // 12/14-bit configuration space, word address
constexpr std::uint32_t ConfigWordAddress = 0x2007; // 14-bit configuration word
constexpr std::uint32_t DataEepromStart = 0x2100;   // data address 0, word address
constexpr std::uint32_t DataEepromEnd = 0x2540;     // last word address the reader routes there
constexpr std::uint32_t TwelveBitConfig = 0xFFF;    // 12-bit configuration word
constexpr std::uint32_t Pic18IdUpper = 0x0020;      // upper addresses of the PIC18 ID locations,
constexpr std::uint32_t Pic18ConfigUpper = 0x0030;  // configuration bytes
constexpr std::uint32_t Pic18DataUpper = 0x00F0;    // and data EEPROM

std::uint32_t FieldValue(std::string_view field) {
    std::uint32_t value = 0;
    for (char c : field) {
        const int digit = HexDigit(c);
        if (digit < 0) break;
        value = value * 16 + static_cast<std::uint32_t>(digit);
    }
    return value;
}

bool AllHex(std::string_view field) {
    for (char c : field)
        if (HexDigit(c) < 0) return false;
    return true;
}

// Two bytes given low byte first, as one 16-bit value.
std::uint32_t WordValue(std::string_view field) {
    return FieldValue(field.substr(2, 2)) * 256 + FieldValue(field.substr(0, 2));
}

class Cursor {
public:
    explicit Cursor(std::string_view text) : text_(text) {}

    // Skips every character up to and including the next ':'; false at the end of the text.
    bool SkipPastColon() {
        const auto at = text_.find(':', pos_);
        if (at == std::string_view::npos) {
            pos_ = text_.size();
            return false;
        }
        pos_ = at + 1;
        return true;
    }

    // The next n characters, or nothing when fewer remain (the text is then used up).
    std::optional<std::string_view> Take(std::size_t n) {
        if (text_.size() - pos_ < n) {
            pos_ = text_.size();
            return std::nullopt;
        }
        const auto field = text_.substr(pos_, n);
        pos_ += n;
        return field;
    }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

} // namespace

bool TakesPic18Route(const SelectedDevice& device) {
    return device.Record.LastProgramAddress > Pic18RouteAbove || device.Record.CoreType == catalogue::CorePic18;
}

namespace {

class Router {
public:
    Router(MemoryImage& image, const SelectedDevice& device)
        : image_(image), device_(device), pic18Route_(TakesPic18Route(device)),
          bigDevice_(device.Record.LastProgramAddress > BigDeviceAbove),
          twelveBitSharedConfig_(NameBegins(device.Name, "12C5") || NameBegins(device.Name, "12CE5")),
          anyConfigRecord_(NameBegins(device.Name, "16C505") || device.Record.CoreType == catalogue::CoreBaseline) {}

    bool Pic18Route() const { return pic18Route_; }
    // The PIC18 ID, configuration and data EEPROM areas are taken byte by byte at the
    // record's own byte address: the assembler writes them with odd addresses and counts.
    bool InByteArea() const {
        return pic18Route_ && (upper_ == Pic18IdUpper || upper_ == Pic18ConfigUpper || upper_ == Pic18DataUpper);
    }
    void StoreByte(std::uint32_t byteAddress, std::uint8_t value) {
        auto& pic18 = image_.Pic18;
        if (upper_ == Pic18IdUpper && byteAddress < pic18.Ids.size()) {
            pic18.Ids[byteAddress] = value;
        } else if (upper_ == Pic18ConfigUpper && byteAddress < pic18.Config.size()) {
            pic18.Config[byteAddress] = value;
            pic18.ConfigKnown = true;
            pic18.ConfigGiven = static_cast<std::uint16_t>(pic18.ConfigGiven | (1u << byteAddress));
        } else if (upper_ == Pic18DataUpper && byteAddress < pic18.Data.size()) {
            pic18.Data[byteAddress] = value;
        }
    }
    void SetUpper(std::uint32_t upper) { upper_ = upper; }
    std::optional<std::uint32_t> FirstWordBeyond() const { return firstBeyond_; }

    // The word index a record's start goes to, for progress.
    std::uint32_t Position(std::uint32_t start) const {
        return pic18Route_ && bigDevice_ && upper_ != Pic18ConfigUpper ? upper_ * 0x8000 + start : start;
    }

    // Chosen once per record by its start word address.
    void BeginRecord(std::uint32_t start) {
        start_ = start;
        configSpace_ = !pic18Route_ && start >= ConfigSpaceStart && device_.Record.CoreType != catalogue::CoreEeprom;
    }

    void Store(std::uint32_t address, std::uint32_t value) {
        if (pic18Route_)
            StorePic18(address, value);
        else if (configSpace_)
            StoreConfigSpace(address, value);
        else
            StoreProgram(address, value);
    }

private:
    void StorePic18(std::uint32_t w, std::uint32_t value) {
        std::uint64_t index = w;
        if (upper_ != 0) {
            if (!bigDevice_) return;
            index += std::uint64_t{upper_} * 0x8000;
        }
        if (device_.Record.CoreType == catalogue::CorePic18 && index > device_.Record.LastProgramAddress &&
            value != 0xFFFF && !firstBeyond_)
            firstBeyond_ = static_cast<std::uint32_t>(index);
        if (index < image_.ProgramWords.size()) image_.ProgramWords[index] = static_cast<std::int32_t>(value);
    }

    void StoreConfigSpace(std::uint32_t a, std::uint32_t value) {
        if (a >= ConfigSpaceStart && a < ConfigSpaceStart + image_.IdWords.size())
            image_.IdWords[a - ConfigSpaceStart] = static_cast<std::int32_t>(value);
        else if (a == ConfigWordAddress)
            image_.ConfigWord = static_cast<std::int32_t>(value);
        else if (a == ConfigWordAddress + 1)
            image_.ConfigWord2 = static_cast<std::int32_t>(value);
        else if (a >= DataEepromStart && a <= DataEepromEnd && a - DataEepromStart < image_.DataBytes.size())
            image_.DataBytes[a - DataEepromStart] = static_cast<std::int16_t>(static_cast<std::uint16_t>(value));
    }

    void StoreProgram(std::uint32_t a, std::uint32_t value) {
        if (a < image_.ProgramWords.size()) image_.ProgramWords[a] = static_cast<std::int32_t>(value);
        if (a == TwelveBitConfig && (anyConfigRecord_ || (twelveBitSharedConfig_ && start_ == TwelveBitConfig)))
            image_.ConfigWord = static_cast<std::int32_t>(value);
    }

    MemoryImage& image_;
    const SelectedDevice& device_;
    bool pic18Route_;
    bool bigDevice_;
    bool twelveBitSharedConfig_;
    // Word 0xFFF is the configuration word in any record (16C505 and core type 11); the 12C5
    // and 12CE5 names take it only from a record that starts there.
    bool anyConfigRecord_;
    std::uint32_t upper_ = 0;
    std::uint32_t start_ = 0;
    std::optional<std::uint32_t> firstBeyond_;
    bool configSpace_ = false;
};

} // namespace

HexReadOutcome ReadIntelHex(MemoryImage& image, const SelectedDevice& device, std::string_view text,
                            std::uint32_t blankingLimit, const std::function<void(int)>& progress) {
    // A serial EEPROM's file may hold one byte per address instead of the program's words.
    if (HoldsOneBytePerAddress(text, device)) return ReadEepromBytes(image, text, progress);
    HexReadOutcome outcome;
    Cursor cursor(text);
    Router router(image, device);
    const bool showProgress = blankingLimit > BigDeviceAbove && progress;

    while (true) {
        if (!cursor.SkipPastColon()) {
            outcome.EndRecordMissing = true;
            break;
        }
        const auto count = cursor.Take(2);
        if (!count) {
            outcome.EndRecordMissing = true;
            break;
        }
        if (AllHex(*count)) outcome.SawRecord = true;
        const std::uint32_t words = HalfToEven(FieldValue(*count));
        if (words == 0) break;
        const auto address = cursor.Take(4);
        const auto type = cursor.Take(2);
        if (!address || !type) {
            outcome.EndRecordMissing = true;
            break;
        }
        if (*type == "01") break;
        const std::uint32_t start = HalfToEven(FieldValue(*address));

        bool truncated = false;
        if (*type == "04" && router.Pic18Route()) {
            const auto data = cursor.Take(4);
            if (!data) {
                truncated = true;
            } else {
                router.SetUpper(FieldValue(data->substr(0, 2)) * 256 + FieldValue(data->substr(2, 2)));
            }
        } else if (*type == "00" && router.InByteArea()) {
            const std::uint32_t byteAddress = FieldValue(*address);
            for (std::uint32_t i = 0; i < FieldValue(*count); ++i) {
                const auto data = cursor.Take(2);
                if (!data) {
                    truncated = true;
                    break;
                }
                router.StoreByte(byteAddress + i, static_cast<std::uint8_t>(FieldValue(*data)));
            }
        } else {
            const bool keep = *type != "04";
            router.BeginRecord(start);
            for (std::uint32_t i = 0; i < words; ++i) {
                const auto data = cursor.Take(4);
                if (!data) {
                    truncated = true;
                    break;
                }
                if (keep) router.Store(start + i, WordValue(*data));
            }
            if (showProgress && keep && !truncated && (start % 128 == 0 || start == blankingLimit)) {
                const std::uint64_t percent = std::uint64_t{router.Position(start)} * 100 / blankingLimit;
                progress(static_cast<int>(percent > 100 ? 100 : percent));
            }
        }
        if (truncated || !cursor.Take(2)) {
            outcome.EndRecordMissing = true;
            break;
        }
    }
    outcome.FirstWordBeyond = router.FirstWordBeyond();
    return outcome;
}

} // namespace vexor::image
