// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue/pic18_settings.h"

#include <cctype>
#include <set>

#include "catalogue/catalogue_file.h"

namespace vexor::catalogue {

namespace {

std::string Upper(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// The blank-separated words of text.
std::vector<std::string_view> Words(std::string_view text) {
    // The views point into the caller's text, which must outlive them. Only the space character
    // separates words, so runs of spaces give no empty words and a tab stays inside its word.
    std::vector<std::string_view> words;
    std::size_t pos = 0;
    while (pos < text.size()) {
        while (pos < text.size() && text[pos] == ' ') ++pos;
        const std::size_t start = pos;
        while (pos < text.size() && text[pos] != ' ') ++pos;
        if (pos > start) words.push_back(text.substr(start, pos - start));
    }
    return words;
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
    // Unlike Words, this keeps empty pieces: n separators give n + 1 parts, and an empty text
    // gives one empty part. That is why ReadSetting can use fields[0] without a check.
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return parts;
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

std::optional<unsigned> Number(std::string_view text, int base, unsigned largest) {
    // Four digits at most keep the value at or below FFFFh, so the sum below cannot overflow
    // before it is compared with largest. Signs and prefixes such as 0x are refused as non-digits.
    if (text.empty() || text.size() > 4) return std::nullopt;
    unsigned value = 0;
    for (const char c : text) {
        int d = -1;
        if (c >= '0' && c <= '9') d = c - '0';
        if (base == 16 && c >= 'A' && c <= 'F') d = c - 'A' + 10;
        if (base == 16 && c >= 'a' && c <= 'f') d = c - 'a' + 10;
        if (d < 0 || d >= base) return std::nullopt;
        value = value * static_cast<unsigned>(base) + static_cast<unsigned>(d);
    }
    if (value > largest) return std::nullopt;
    return value;
}

int LowestBit(std::uint8_t mask) {
    // A mask of 0 would give 8; ReadSetting turns such a mask away before it calls this.
    int shift = 0;
    while (shift < 8 && ((mask >> shift) & 1) == 0) ++shift;
    return shift;
}

// One C18 line after its key; nullopt when it does not read as a setting.
std::optional<Pic18Setting> ReadSetting(std::string_view rest, std::string& groups) {
    const std::vector<std::string_view> fields = Split(rest, '|');
    const std::vector<std::string_view> head = Words(fields[0]);
    // A line needs its groups, a configuration byte, a mask and at least one caption word before
    // the first '|', and at least one choice after it.
    if (head.size() < 4 || fields.size() < 2) return std::nullopt;
    groups = std::string(head[0]);
    const auto byte = Pic18ConfigByteIndex(head[1]);
    const auto mask = Number(head[2], 16, 0xFF);
    if (!byte || !mask || *mask == 0) return std::nullopt;
    Pic18Setting setting;
    setting.byte = *byte;
    setting.mask = static_cast<std::uint8_t>(*mask);
    // The caption: the words after the mask.
    const std::string_view afterMask =
        fields[0].substr(static_cast<std::size_t>(head[2].data() - fields[0].data()) + head[2].size());
    setting.caption = std::string(Trimmed(afterMask));
    // Choice values are counted from the mask's lowest set bit, not in place: mask 0E shifts down
    // by 1, so its choices may run from 0 to 7.
    const unsigned largest = static_cast<unsigned>(setting.mask) >> LowestBit(setting.mask);
    for (std::size_t i = 1; i < fields.size(); ++i) {
        const std::string_view field = Trimmed(fields[i]);
        const std::size_t blank = field.find(' ');
        if (blank == std::string_view::npos) return std::nullopt;
        Pic18Choice choice;
        // Several values may share one text: "2/3 Off" gives one choice holding 2 and 3. They are
        // decimal, unlike the mask, and one bad or empty value rejects the whole line.
        for (const std::string_view v : Split(field.substr(0, blank), '/')) {
            const auto value = Number(v, 10, largest);
            if (!value) return std::nullopt;
            choice.values.push_back(static_cast<std::uint8_t>(*value));
        }
        choice.text = std::string(Trimmed(field.substr(blank + 1)));
        setting.choices.push_back(std::move(choice));
    }
    return setting;
}

} // namespace

std::optional<std::size_t> Pic18ConfigByteIndex(std::string_view name) {
    if (name.size() != 2 || name[0] < '1' || name[0] > '7') return std::nullopt;
    const char half = static_cast<char>(std::toupper(static_cast<unsigned char>(name[1])));
    if (half != 'L' && half != 'H') return std::nullopt;
    // Low and high bytes alternate: "1L" is 0, "3H" is 2 * 2 + 1 = 5 and "7H" is 13, the last
    // index of the Pic18ConfigBytes array.
    return static_cast<std::size_t>(name[0] - '1') * 2 + (half == 'H' ? 1 : 0);
}

std::vector<Pic18Setting> Pic18SettingsFromLines(const std::vector<std::string>& lines, std::string_view part) {
    const std::string wanted = Upper(Trimmed(part));
    // The groups naming the part are collected in a pass of their own, so a G18 line may stand
    // after the C18 lines that use its group.
    std::set<std::string> groups;
    for (const std::string& line : lines) {
        if (!LineStartsWithKey(line, "G18 ")) continue;
        const std::vector<std::string_view> words = Words(std::string_view(line).substr(4));
        for (std::size_t i = 1; i < words.size(); ++i)
            if (Upper(words[i]) == wanted) groups.insert(Upper(words[0]));
    }
    std::vector<Pic18Setting> settings;
    if (groups.empty()) return settings;
    for (const std::string& line : lines) {
        if (!LineStartsWithKey(line, "C18 ")) continue;
        std::string named;
        auto setting = ReadSetting(std::string_view(line).substr(4), named);
        // A line that does not parse is left out and the remaining ones are still read.
        if (!setting) continue;
        bool ours = false;
        // A setting may name several groups, as in "A/B"; it is added once even if the part
        // belongs to more than one, and file order is kept.
        for (const std::string_view g : Split(named, '/')) ours = ours || groups.count(Upper(g)) != 0;
        if (ours) settings.push_back(std::move(*setting));
    }
    return settings;
}

std::optional<std::vector<Pic18Setting>> LoadPic18Settings(const std::filesystem::path& file, std::string_view part) {
    const auto lines = ReadCatalogueLines(file);
    // Nullopt means no lines could be had from the file; a part that no group names gives an empty
    // list instead.
    if (!lines) return std::nullopt;
    return Pic18SettingsFromLines(*lines, part);
}

} // namespace vexor::catalogue
