// SPDX-License-Identifier: GPL-3.0-or-later
#include "image/hex_file_writer.h"

#include <algorithm>
#include <vector>

#include "catalogue/part_programming.h"
#include "files/replace_file.h"
#include "image/device_name_rules.h"

namespace vexor::image {

namespace {

constexpr std::uint32_t DataSectionStart = 0x2100; // word address of data address 0
constexpr std::uint32_t DataSectionEnd = 0x2200;   // exclusive
constexpr std::uint32_t IdByteAddress = 0x4000;
constexpr std::uint32_t ConfigByteAddress = 0x400E;
constexpr std::uint32_t Pic18SizedAbove = 0x2000;    // such program memory covers the ID records' addresses
constexpr std::uint32_t TwelveBitConfigWord = 0xFFF; // where the 12-bit parts keep their configuration word
constexpr char EndRecord[] = ":00000001FF\r\n";
// The enhanced mid-range (CoreType 13): data byte d at word F000h + d, user IDs at 8000h, the
// configuration words at 8007h-8008h.
constexpr std::uint32_t EnhancedDataStart = 0xF000;
constexpr std::uint32_t EnhancedIdWord = 0x8000;
constexpr std::uint32_t EnhancedConfigWord = 0x8007;

constexpr char Digits[] = "0123456789ABCDEF";

class RecordWriter {
public:
    explicit RecordWriter(std::string& out) : out_(out) {}

    // One data record at a byte address; an extended linear address record goes first when the
    // address lies in another 64 KB segment than the one in force.
    void Data(std::uint32_t byteAddress, const std::vector<std::uint16_t>& words) {
        Segment(byteAddress >> 16);
        bytes_.clear();
        for (std::uint16_t w : words) {
            bytes_.push_back(static_cast<std::uint8_t>(w & 0xFF));
            bytes_.push_back(static_cast<std::uint8_t>(w >> 8));
        }
        Record(static_cast<std::uint16_t>(byteAddress & 0xFFFF), 0x00, bytes_.data(), bytes_.size());
    }

    // Bytes as one data record, under the extended linear address of their segment.
    void Bytes(std::uint32_t byteAddress, const std::vector<std::uint8_t>& bytes) {
        Segment(byteAddress >> 16);
        Record(static_cast<std::uint16_t>(byteAddress & 0xFFFF), 0x00, bytes.data(), bytes.size());
    }

    void End() { out_ += EndRecord; }

private:
    void Segment(std::uint32_t upper) {
        if (upper == upper_) return;
        upper_ = upper;
        const std::uint8_t ext[] = {static_cast<std::uint8_t>(upper >> 8), static_cast<std::uint8_t>(upper)};
        Record(0, 0x04, ext, 2);
    }

    void Byte(std::uint8_t b) {
        out_ += Digits[b >> 4];
        out_ += Digits[b & 0xF];
        sum_ = static_cast<std::uint8_t>(sum_ + b);
    }

    void Record(std::uint16_t address, std::uint8_t type, const std::uint8_t* data, std::size_t size) {
        sum_ = 0;
        out_ += ':';
        Byte(static_cast<std::uint8_t>(size));
        Byte(static_cast<std::uint8_t>(address >> 8));
        Byte(static_cast<std::uint8_t>(address & 0xFF));
        Byte(type);
        for (std::size_t i = 0; i < size; ++i) Byte(data[i]);
        Byte(static_cast<std::uint8_t>((256 - sum_) % 256));
        out_ += "\r\n";
    }

    std::string& out_;
    std::vector<std::uint8_t> bytes_;
    std::uint32_t upper_ = 0;
    std::uint8_t sum_ = 0;
};

class WordSource {
public:
    explicit WordSource(HexText& text) : text_(text) {}

    std::uint16_t Take(std::int32_t value, std::uint32_t address) {
        if (value < 0 || value > 0xFFFF) Truncated(address);
        return static_cast<std::uint16_t>(static_cast<std::uint32_t>(value) & 0xFFFF);
    }

    // A serial EEPROM's entry, one byte.
    std::uint8_t TakeByte(std::int32_t value, std::uint32_t address) {
        if (value < 0 || value > 0xFF) {
            Truncated(address);
            text_.TruncatedToBytes = true;
        }
        return static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) & 0xFF);
    }

private:
    void Truncated(std::uint32_t address) {
        if (text_.TruncatedWords++ == 0) text_.FirstTruncatedAddress = static_cast<std::int32_t>(address);
    }

    HexText& text_;
};

// Records must not run across a 64 KB segment boundary.
std::uint32_t WordsBeforeSegmentEnd(std::uint32_t wordAddress) {
    const std::uint32_t byteAddress = wordAddress * 2;
    return (0x10000 - (byteAddress & 0xFFFF)) / 2;
}

void ProgramRange(RecordWriter& records, WordSource& source, const MemoryImage& image, const HexRange& range) {
    const std::uint32_t limit = static_cast<std::uint32_t>(
        std::clamp<std::int64_t>(range.Limit, 0, static_cast<std::int64_t>(image.ProgramSize)));
    std::vector<std::uint16_t> words;
    std::uint32_t a = range.FirstWord;
    while (a < limit) {
        const std::uint32_t remaining = limit - a;
        const std::uint32_t count = std::min({remaining < 7 ? remaining : 8u, WordsBeforeSegmentEnd(a)});
        words.clear();
        for (std::uint32_t j = 0; j < count; ++j) words.push_back(source.Take(image.ProgramWords[a + j], a + j));
        records.Data(a * 2, words);
        a += count;
    }
}

// A serial EEPROM's image: one byte per EEPROM byte at its own address, 16 to a record. A
// whole-image save covers the whole part, its last byte included.
void EepromBytes(RecordWriter& records, WordSource& source, const MemoryImage& image, const SelectedDevice& device,
                 const HexRange& range) {
    std::int64_t end = range.Limit;
    if (range.FirstWord == 0) end = std::max<std::int64_t>(end, std::int64_t{device.Record.LastProgramAddress} + 1);
    const auto limit = static_cast<std::uint32_t>(std::clamp<std::int64_t>(end, 0, image.ProgramSize));
    std::vector<std::uint8_t> bytes;
    for (std::uint32_t a = range.FirstWord; a < limit;) {
        const std::uint32_t count = std::min(limit - a, 16u - a % 16);
        bytes.clear();
        for (std::uint32_t j = 0; j < count; ++j) bytes.push_back(source.TakeByte(image.ProgramWords[a + j], a + j));
        records.Bytes(a, bytes);
        a += count;
    }
}

void DataSection(RecordWriter& records, const MemoryImage& image, const SelectedDevice& device) {
    const bool enhanced = device.Record.CoreType == catalogue::CoreEnhanced;
    const std::uint32_t start = enhanced ? EnhancedDataStart : DataSectionStart;
    const std::uint32_t end =
        enhanced ? start + std::min<std::uint32_t>(device.Record.LastDataAddress + 1u, 256u) : DataSectionEnd;
    std::vector<std::uint16_t> words;
    for (std::uint32_t a = start; a < end;) {
        const std::uint32_t count = std::min(end - a, 8u);
        words.clear();
        for (std::uint32_t j = 0; j < count; ++j)
            words.push_back(static_cast<std::uint16_t>(image.DataBytes[a + j - start]));
        records.Data(a * 2, words);
        a += count;
    }
}

// The data-EEPROM section goes with the parts named for it and with every other 12/14-bit part
// that has a data EEPROM, so that their data survives a save and a load.
bool WritesDataSection(const SelectedDevice& device) {
    if (HasDataEepromSection(device.Name)) return true;
    const auto core = device.Record.CoreType;
    return device.Record.LastDataAddress > 0 && core != catalogue::CoreUnsupported && core != catalogue::CoreEeprom &&
           core != catalogue::CorePic18;
}

// Where the ID and configuration records go: where the reader takes them back. The 12-bit parts
// whose ID words the reader copies from the four words after program memory get them there, and
// those whose configuration word the reader takes from word 0xFFF (a record of its own) get it
// there; every other part gets the configuration-space addresses 0x2000..0x2003 and 0x2007.
struct IdPlaces {
    std::uint32_t FirstIdWord = IdByteAddress / 2;
    std::uint32_t ConfigWordAddress = ConfigByteAddress / 2;
};

IdPlaces IdPlacesFor(const SelectedDevice& device) {
    IdPlaces places;
    if (device.Record.CoreType == catalogue::CoreEnhanced) return {EnhancedIdWord, EnhancedConfigWord};
    if (const int first = TwelveBitIdAddress(device.Name, device.Record); first >= 0)
        places.FirstIdWord = static_cast<std::uint32_t>(first);
    if (TwelveBitConfigInFile(device.Name, device.Record)) places.ConfigWordAddress = TwelveBitConfigWord;
    return places;
}

void IdAndConfig(RecordWriter& records, WordSource& source, const MemoryImage& image, const IdPlaces& places,
                 bool secondConfigWord) {
    for (std::uint32_t i = 0; i < image.IdWords.size(); ++i) {
        const std::uint32_t word = places.FirstIdWord + i;
        records.Data(2 * word, {source.Take(image.IdWords[i], word)});
    }
    records.Data(2 * places.ConfigWordAddress, {source.Take(image.ConfigWord, places.ConfigWordAddress)});
    if (secondConfigWord) {
        const std::uint32_t word = places.ConfigWordAddress + 1;
        records.Data(2 * word, {source.Take(image.ConfigWord2, word)});
    }
}

// Parts whose programming table row gives them a second configuration word at 2008h.
bool HasSecondConfigWord(const SelectedDevice& device) {
    if (device.Record.CoreType == catalogue::CoreEnhanced) return true;
    const auto row = catalogue::FindPartProgramming(device.Name);
    return row && row->configWords > 1;
}

// Bytes as data records of up to 16 bytes from byteAddress on, under the extended linear
// address of their area.
void ByteArea(RecordWriter& records, std::uint32_t byteAddress, const std::uint8_t* bytes, std::size_t size) {
    std::vector<std::uint16_t> words;
    for (std::size_t at = 0; at < size; at += 16) {
        words.clear();
        for (std::size_t j = at; j < std::min(size, at + 16); j += 2) {
            const std::uint8_t high = j + 1 < size ? bytes[j + 1] : 0xFF;
            words.push_back(static_cast<std::uint16_t>(bytes[j] | (high << 8)));
        }
        records.Data(byteAddress + static_cast<std::uint32_t>(at), words);
    }
}

// A PIC18 part's ID locations, its configuration bytes when they are known, and its data
// EEPROM, each at its own address as the assembler writes them.
void Pic18Areas(RecordWriter& records, const MemoryImage& image, const SelectedDevice& device) {
    const auto& pic18 = image.Pic18;
    ByteArea(records, Pic18Memories::IdAddress, pic18.Ids.data(), pic18.Ids.size());
    if (pic18.ConfigKnown) ByteArea(records, Pic18Memories::ConfigAddress, pic18.Config.data(), pic18.Config.size());
    if (device.Record.LastDataAddress > 0) {
        const std::size_t size =
            std::min<std::size_t>(std::size_t{device.Record.LastDataAddress} + 1, pic18.Data.size());
        ByteArea(records, Pic18Memories::DataAddress, pic18.Data.data(), size);
    }
}

} // namespace

bool SaveOffersIdRecords(const SelectedDevice& device, const HexRange& range) {
    const auto core = device.Record.CoreType;
    if (core == catalogue::CoreEnhanced) return range.FirstWord == 0; // program memory ends below 8000h
    return range.FirstWord == 0 && core != catalogue::CoreEeprom && core != catalogue::CorePic18 &&
           device.Record.LastProgramAddress <= Pic18SizedAbove;
}

HexText FormatHexFile(const MemoryImage& image, const SelectedDevice& device, const HexRange& range,
                      bool writeIdAndFuses) {
    HexText text;
    text.Text.reserve(static_cast<std::size_t>(std::max(range.Limit, 0)) / 8 * 46 + 2048);
    RecordWriter records(text.Text);
    WordSource source(text);
    if (device.Record.CoreType == catalogue::CoreEeprom)
        EepromBytes(records, source, image, device, range);
    else
        ProgramRange(records, source, image, range);
    // The records in the order of their addresses: the enhanced mid-range keeps its data EEPROM
    // above the configuration memory, the other parts below it.
    const bool dataFirst = device.Record.CoreType != catalogue::CoreEnhanced;
    if (dataFirst && WritesDataSection(device)) DataSection(records, image, device);
    if (writeIdAndFuses && SaveOffersIdRecords(device, range))
        IdAndConfig(records, source, image, IdPlacesFor(device), HasSecondConfigWord(device));
    if (!dataFirst && WritesDataSection(device)) DataSection(records, image, device);
    if (device.Record.CoreType == catalogue::CorePic18 && range.FirstWord == 0) Pic18Areas(records, image, device);
    records.End();
    return text;
}

SaveResult SaveHexFile(const MemoryImage& image, const SelectedDevice& device, const std::string& fileName,
                       const HexRange& range, bool writeIdAndFuses) {
    const HexText text = FormatHexFile(image, device, range, writeIdAndFuses);
    SaveResult result;
    result.TruncatedWords = text.TruncatedWords;
    result.FirstTruncatedAddress = text.FirstTruncatedAddress;
    result.TruncatedToBytes = text.TruncatedToBytes;
    result.Error = files::ReplaceFileContents(fileName, text.Text);
    if (!result.Error.empty()) result.Status = SaveStatus::CannotWrite;
    return result;
}

} // namespace vexor::image
