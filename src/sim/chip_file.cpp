// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/chip_file.h"

#include <cstdio>
#include <istream>
#include <ostream>
#include <sstream>
#include <vector>

#include "files/input_file.h"
#include "files/replace_file.h"

namespace vexor::sim {

namespace {

// The largest memory (a PIC18's 2 MB address space with its configuration and EEPROM) as Intel
// HEX stays well below this; a larger file is no chip file.
constexpr std::size_t LargestChipFile = 64u * 1024u * 1024u;

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

void putHexByte(std::string& s, unsigned v) {
    static constexpr char digits[] = "0123456789ABCDEF";
    s += digits[(v >> 4) & 0xF];
    s += digits[v & 0xF];
}

void writeRecord(std::ostream& out, unsigned type, std::uint32_t offset, const std::vector<std::uint8_t>& data) {
    std::string line = ":";
    unsigned sum = static_cast<unsigned>(data.size()) + ((offset >> 8) & 0xFF) + (offset & 0xFF) + type;
    putHexByte(line, static_cast<unsigned>(data.size()));
    putHexByte(line, (offset >> 8) & 0xFF);
    putHexByte(line, offset & 0xFF);
    putHexByte(line, type);
    for (std::uint8_t b : data) {
        putHexByte(line, b);
        sum += b;
    }
    putHexByte(line, (0x100 - (sum & 0xFF)) & 0xFF);
    line += "\r\n";
    out << line;
}

} // namespace

bool readIntelHex(std::istream& in, ByteMap& bytes, std::string& error) {
    std::string line;
    std::uint32_t base = 0;
    unsigned lineNumber = 0;
    std::vector<std::uint8_t> record;
    while (std::getline(in, line)) {
        ++lineNumber;
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.pop_back();
        std::size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos) continue;
        auto fail = [&](const char* why) {
            error = "line " + std::to_string(lineNumber) + ": " + why;
            return false;
        };
        if (line[start] != ':') return fail("does not start with ':'");
        const std::size_t digits = line.size() - start - 1;
        if (digits % 2 != 0 || digits < 10) return fail("is not a whole record");
        record.clear();
        for (std::size_t i = start + 1; i + 1 < line.size(); i += 2) {
            const int hi = hexDigit(line[i]), lo = hexDigit(line[i + 1]);
            if (hi < 0 || lo < 0) return fail("holds a character that is not hexadecimal");
            record.push_back(static_cast<std::uint8_t>(hi * 16 + lo));
        }
        const std::size_t count = record[0];
        if (record.size() != count + 5) return fail("has a length that does not match its byte count");
        unsigned sum = 0;
        for (std::uint8_t b : record) sum += b;
        if ((sum & 0xFF) != 0) return fail("has a wrong checksum");
        const std::uint32_t offset = (static_cast<std::uint32_t>(record[1]) << 8) | record[2];
        const std::uint8_t type = record[3];
        switch (type) {
        case 0x00:
            for (std::size_t i = 0; i < count; ++i) bytes[base + ((offset + i) & 0xFFFF)] = record[4 + i];
            break;
        case 0x01:
            return true;
        case 0x02:
            if (count != 2) return fail("has a bad segment address record");
            base = ((static_cast<std::uint32_t>(record[4]) << 8) | record[5]) << 4;
            break;
        case 0x04:
            if (count != 2) return fail("has a bad linear address record");
            base = ((static_cast<std::uint32_t>(record[4]) << 8) | record[5]) << 16;
            break;
        case 0x03:
        case 0x05:
            break; // start addresses mean nothing to a chip
        default:
            return fail("has an unknown record type");
        }
    }
    error = "no end-of-file record";
    return false;
}

void writeIntelHex(std::ostream& out, const ByteMap& bytes) {
    std::uint32_t upper = 0;
    auto it = bytes.begin();
    while (it != bytes.end()) {
        const std::uint32_t start = it->first;
        if ((start >> 16) != upper) {
            upper = start >> 16;
            writeRecord(out, 0x04, 0, {static_cast<std::uint8_t>(upper >> 8), static_cast<std::uint8_t>(upper & 0xFF)});
        }
        // One record: consecutive bytes, at most 16, not crossing a 16-byte row or a 64 KB page.
        std::vector<std::uint8_t> data;
        std::uint32_t next = start;
        while (it != bytes.end() && it->first == next && data.size() < 16 && (next == start || next % 16 != 0)) {
            data.push_back(it->second);
            ++next;
            ++it;
        }
        writeRecord(out, 0x00, start & 0xFFFF, data);
    }
    writeRecord(out, 0x01, 0, {});
}

bool loadChipFile(const std::string& path, Chip& chip, std::string& error) {
    const files::InputFile file = files::ReadInputFile(path, LargestChipFile);
    if (file.status != files::InputStatus::Read) {
        error = file.status == files::InputStatus::Missing ? "cannot open " + path : files::InputProblem(path, file);
        return false;
    }
    std::istringstream in(file.contents);
    ByteMap bytes;
    if (!readIntelHex(in, bytes, error)) {
        error = path + ": " + error;
        return false;
    }
    chip.importMemory(bytes);
    return true;
}

bool saveChipFile(const std::string& path, const Chip& chip, std::string& error) {
    std::ostringstream out;
    writeIntelHex(out, chip.exportMemory());
    const std::string problem = files::ReplaceFileContents(path, out.str());
    if (problem.empty()) return true;
    error = path + ": " + problem;
    return false;
}

} // namespace vexor::sim
