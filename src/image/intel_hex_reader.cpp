// SPDX-License-Identifier: GPL-3.0-or-later
#include "image/intel_hex_reader.h"

#include <algorithm>
#include <cstdint>

#include "image/blank_values.h"
#include "image/device_name_rules.h"
#include "image/eeprom_file_form.h"

namespace vexor::image {

namespace {

using Area = FileOverflow::Area;

constexpr std::uint32_t Pic18RouteAbove = 0x2000;    // last program address above this: PIC18 layout
constexpr std::uint32_t ProgressAbove = 32767;       // blanking limits above this report progress
constexpr std::uint64_t MidRangeProgramEnd = 0x4000; // 12/14-bit byte ranges
constexpr std::uint64_t MidRangeIdStart = 0x4000;
constexpr std::uint64_t MidRangeConfigWord = 0x400E;
constexpr std::uint64_t MidRangeConfigWord2 = 0x4010;
constexpr std::uint64_t MidRangeDataStart = 0x4200;
constexpr std::uint64_t MidRangeDataEnd = 2 * 0x2540 + 2; // the last data word the reader takes, exclusive
constexpr std::uint32_t TwelveBitConfig = 0xFFF;          // 12-bit configuration word, word address
constexpr std::uint64_t Pic18ProgramEnd = Pic18Memories::IdAddress;
// The enhanced mid-range files (CoreType 13): program memory below 10000h, user IDs
// 10000h-10007h, configuration words 1000Eh and 10010h, data EEPROM from 1E000h (data byte d is
// the low byte of the word at 1E000h + 2d); the device ID (1000Ch) and the calibration words
// (10012h-10015h) are the part's own and are not taken.
constexpr std::uint64_t EnhancedProgramEnd = 0x10000;
constexpr std::uint64_t EnhancedIdStart = 0x10000;
constexpr std::uint64_t EnhancedConfigWord = 0x1000E;
constexpr std::uint64_t EnhancedConfigWord2 = 0x10010;
constexpr std::uint64_t EnhancedDataStart = 0x1E000;
constexpr std::uint64_t EnhancedDataEnd = 0x1E200;
constexpr std::uint64_t Pic18DataEnd = 0x1000000;

// Sets one byte of a word, low byte first; the word's other byte stays as it is.
template <typename Word> void SetByte(Word& word, bool high, std::uint8_t value) {
    const auto old = static_cast<std::uint32_t>(word) & 0xFFFF;
    const std::uint32_t now = high ? (old & 0x00FF) | (std::uint32_t{value} << 8) : (old & 0xFF00) | value;
    word = static_cast<Word>(now);
}

// Whether a byte beyond the part is blank: the matching byte of the blank word (only its bits
// count: a high byte FFh beyond a 14-bit part is as blank as 3Fh).
bool BlankByte(std::int32_t blankWord, bool high, std::uint8_t value) {
    const auto blank = static_cast<std::uint8_t>(high ? blankWord >> 8 : blankWord);
    return (value & blank) == blank;
}

class Progress {
public:
    Progress(const HexRecords& records, std::uint32_t blankingLimit, const std::function<void(int)>& report)
        : total_(records.Bytes.size()), report_(blankingLimit > ProgressAbove && total_ > 0 ? &report : nullptr) {}

    void Placed(std::size_t bytes) {
        if (report_ == nullptr || !*report_) return;
        placed_ += bytes;
        const int percent = static_cast<int>(placed_ * 100 / total_);
        if (percent == shown_) return;
        shown_ = percent;
        (*report_)(percent);
    }

private:
    std::size_t total_;
    const std::function<void(int)>* report_;
    std::size_t placed_ = 0;
    int shown_ = -1;
};

// Calls place(address, value, run) for every byte of the records, in the file's order.
template <typename Place>
void EachByte(const HexRecords& records, std::uint32_t blankingLimit, const std::function<void(int)>& report,
              Place place) {
    Progress progress(records, blankingLimit, report);
    for (const HexRun& run : records.Runs) {
        for (std::uint32_t i = 0; i < run.Size; ++i) place(run.Address + i, records.Bytes[run.Offset + i], run);
        progress.Placed(run.Size);
    }
}

void PlaceEeprom(MemoryImage& image, const SelectedDevice& device, const HexRecords& records, std::uint32_t limit,
                 const std::function<void(int)>& report, OverflowNote& beyond) {
    const std::uint32_t last = device.Record.LastProgramAddress;
    // The earlier form: one word per EEPROM byte, its high byte 00.
    const bool words = HoldsEepromWords(records, device);
    EachByte(records, limit, report, [&](std::uint64_t address, std::uint8_t value, const HexRun&) {
        if (words && address % 2 != 0) return;
        const std::uint64_t entry = words ? address / 2 : address;
        if (entry > last && value != 0xFF)
            beyond.Note(Area::Program, static_cast<std::uint32_t>(std::min<std::uint64_t>(entry, UINT32_MAX)));
        if (entry < image.ProgramWords.size()) image.ProgramWords[entry] = value;
    });
}

void PlacePic18(MemoryImage& image, const SelectedDevice& device, const HexRecords& records, std::uint32_t limit,
                const std::function<void(int)>& report, OverflowNote& beyond) {
    const auto& record = device.Record;
    auto& pic18 = image.Pic18;
    EachByte(records, limit, report, [&](std::uint64_t address, std::uint8_t value, const HexRun&) {
        if (address < Pic18ProgramEnd) {
            const std::uint64_t word = address / 2;
            if (word > record.LastProgramAddress && value != 0xFF)
                beyond.Note(Area::Program, static_cast<std::uint32_t>(address));
            if (word < image.ProgramWords.size()) SetByte(image.ProgramWords[word], address % 2 != 0, value);
        } else if (address - Pic18Memories::IdAddress < pic18.Ids.size()) {
            pic18.Ids[address - Pic18Memories::IdAddress] = value;
        } else if (address - Pic18Memories::ConfigAddress < pic18.Config.size()) {
            const auto n = static_cast<unsigned>(address - Pic18Memories::ConfigAddress);
            pic18.Config[n] = value;
            pic18.ConfigKnown = true;
            pic18.ConfigGiven = static_cast<std::uint16_t>(pic18.ConfigGiven | (1u << n));
        } else if (address >= Pic18Memories::DataAddress && address < Pic18DataEnd) {
            const std::uint64_t d = address - Pic18Memories::DataAddress;
            if ((record.LastDataAddress == 0 || d > record.LastDataAddress) && value != 0xFF)
                beyond.Note(Area::DataEeprom, static_cast<std::uint32_t>(d));
            if (d < pic18.Data.size()) pic18.Data[d] = value;
        }
    });
}

void PlaceEnhanced(MemoryImage& image, const SelectedDevice& device, const HexRecords& records, std::uint32_t limit,
                   const std::function<void(int)>& report, OverflowNote& beyond) {
    const auto& record = device.Record;
    EachByte(records, limit, report, [&](std::uint64_t address, std::uint8_t value, const HexRun&) {
        const bool high = address % 2 != 0;
        if (address < EnhancedProgramEnd) {
            const auto word = static_cast<std::uint32_t>(address / 2);
            if (word > record.LastProgramAddress && !BlankByte(Blank14, high, value)) beyond.Note(Area::Program, word);
            SetByte(image.ProgramWords[word], high, value);
        } else if (address - EnhancedIdStart < 2 * image.IdWords.size()) {
            SetByte(image.IdWords[(address - EnhancedIdStart) / 2], high, value);
        } else if (address / 2 == EnhancedConfigWord / 2) {
            SetByte(image.ConfigWord, high, value);
        } else if (address / 2 == EnhancedConfigWord2 / 2) {
            SetByte(image.ConfigWord2, high, value);
        } else if (address >= EnhancedDataStart && address < EnhancedDataEnd && !high) {
            const std::uint64_t d = (address - EnhancedDataStart) / 2;
            if ((record.LastDataAddress == 0 || d > record.LastDataAddress) && value != 0xFF)
                beyond.Note(Area::DataEeprom, static_cast<std::uint32_t>(d));
            if (d < image.DataBytes.size()) image.DataBytes[d] = value;
        }
    });
    // The words are 14 bits wide; files written with the assembler's configuration symbols
    // carry ones above them (FFE4h for 3FE4h).
    image.ConfigWord &= Blank14;
    image.ConfigWord2 &= Blank14;
}

class MidRange {
public:
    MidRange(MemoryImage& image, const SelectedDevice& device, OverflowNote& beyond)
        : image_(image), record_(device.Record), beyond_(beyond), blank_(ReaderBlankWord(device.Name, device.Record)),
          twelveBit_(catalogue::IsTwelveBit(device.Record.CoreType)),
          idWords_(TwelveBitIdAddress(device.Name, device.Record)),
          configFromOwnRecord_(NameBegins(device.Name, "12C5") || NameBegins(device.Name, "12CE5")),
          configFromAnyRecord_(NameBegins(device.Name, "16C505") || device.Record.CoreType == catalogue::CoreBaseline) {
    }

    void Place(std::uint64_t address, std::uint8_t value, const HexRun& run) {
        const bool high = address % 2 != 0;
        if (address < MidRangeProgramEnd) {
            const auto word = static_cast<std::uint32_t>(address / 2);
            if (word > record_.LastProgramAddress && !OutsideProgramMemory(word) && !BlankByte(blank_, high, value))
                beyond_.Note(Area::Program, word);
            SetByte(image_.ProgramWords[word], high, value);
            // The 16C505 and the erasable 12-bit parts take word 0FFFh from any record, the 12C5
            // and 12CE5 names only from a record that starts there.
            if (word == TwelveBitConfig &&
                (configFromAnyRecord_ || (configFromOwnRecord_ && run.RecordAddress / 2 == TwelveBitConfig)))
                SetByte(image_.ConfigWord, high, value);
        } else if (address - MidRangeIdStart < 2 * image_.IdWords.size()) {
            SetByte(image_.IdWords[(address - MidRangeIdStart) / 2], high, value);
        } else if (address / 2 == MidRangeConfigWord / 2) {
            SetByte(image_.ConfigWord, high, value);
        } else if (address / 2 == MidRangeConfigWord2 / 2) {
            SetByte(image_.ConfigWord2, high, value);
        } else if (address >= MidRangeDataStart && address < MidRangeDataEnd && !high) {
            // A data byte is the low byte of its word; the high byte (00) is no data.
            const std::uint64_t d = (address - MidRangeDataStart) / 2;
            if ((record_.LastDataAddress == 0 || d > record_.LastDataAddress) && value != 0xFF)
                beyond_.Note(Area::DataEeprom, static_cast<std::uint32_t>(d));
            if (d < image_.DataBytes.size()) image_.DataBytes[d] = value;
        }
    }

private:
    // Words above a 12-bit part's program memory that its files use for other things: the
    // configuration word at 0FFFh and the four ID words.
    bool OutsideProgramMemory(std::uint32_t word) const {
        if (!twelveBit_) return false;
        const std::uint32_t last = record_.LastProgramAddress;
        if (word == TwelveBitConfig || (word > last && word <= last + 4)) return true;
        return idWords_ >= 0 && word >= static_cast<std::uint32_t>(idWords_) &&
               word < static_cast<std::uint32_t>(idWords_) + 4;
    }

    MemoryImage& image_;
    const catalogue::DeviceRecord& record_;
    OverflowNote& beyond_;
    std::int32_t blank_;
    bool twelveBit_;
    int idWords_;
    bool configFromOwnRecord_;
    bool configFromAnyRecord_;
};

} // namespace

bool TakesPic18Route(const SelectedDevice& device) {
    const auto core = device.Record.CoreType;
    return core == catalogue::CorePic18 || (core != catalogue::CoreEeprom && core != catalogue::CoreEnhanced &&
                                            device.Record.LastProgramAddress > Pic18RouteAbove);
}

std::optional<FileOverflow> PlaceIntelHex(MemoryImage& image, const SelectedDevice& device, const HexRecords& records,
                                          std::uint32_t blankingLimit, const std::function<void(int)>& progress) {
    OverflowNote beyond;
    if (device.Record.CoreType == catalogue::CoreEeprom) {
        PlaceEeprom(image, device, records, blankingLimit, progress, beyond);
    } else if (device.Record.CoreType == catalogue::CoreEnhanced) {
        PlaceEnhanced(image, device, records, blankingLimit, progress, beyond);
    } else if (TakesPic18Route(device)) {
        PlacePic18(image, device, records, blankingLimit, progress, beyond);
    } else {
        MidRange midRange(image, device, beyond);
        EachByte(records, blankingLimit, progress, [&](std::uint64_t address, std::uint8_t value, const HexRun& run) {
            midRange.Place(address, value, run);
        });
    }
    return beyond.First();
}

} // namespace vexor::image
