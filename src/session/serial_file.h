// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The serial file: the program file's name with its last three characters replaced by "SQT",
// four lines of one decimal number each (SerialNumber, SerialStart, SerialSize,
// SerialIncrement). The writer puts a blank where a minus sign would stand and one after the
// number, lines end in CR LF; the reader takes blanks around the numbers and either line end.
//
// The reader accepts only what the writer could have written: a whole SerialNumber of at most
// 15 digits, SerialStart 0 to 32767, SerialSize 0 to 8, SerialIncrement a 16-bit integer, and
// nothing but blank lines after the fourth. Anything else is garbage, and the file is then
// left alone.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vexor::session {

struct SerialValues {
    double SerialNumber = 0;
    std::int16_t SerialStart = 0;
    std::int16_t SerialSize = 0;
    std::int16_t SerialIncrement = 0;
    friend bool operator==(const SerialValues&, const SerialValues&) = default;
};

// The serial file of a program file: board.HEX gives board.SQT, board.h gives boarSQT. Only
// the file name's own characters are replaced; a name of fewer than three characters (or an
// empty path) has no serial file.
std::optional<std::string> SerialFileName(const std::string& imageFile);

// The four lines as text; nullopt when the text is not a serial file.
std::optional<SerialValues> ParseSerialFile(std::string_view text);
// The file's contents as the writer lays them out.
std::string SerialFileText(const SerialValues& values);

enum class SerialFileStatus {
    Read,
    Missing,    // no such file
    Unreadable, // it exists but cannot be read
    Garbage     // it was read but is not a serial file
};

struct SerialFileRead {
    SerialFileStatus status = SerialFileStatus::Missing;
    SerialValues values;
    std::string why; // for Unreadable
};

SerialFileRead ReadSerialFile(const std::string& path);

// Replaces the file so that a crash at any moment leaves the old or the new contents: the new
// contents reach the disk before the rename, the rename before this returns. Returns an empty
// string on success, otherwise the reason (the old file is then untouched).
std::string WriteSerialFile(const std::string& path, const SerialValues& values);

// "The serial file NAME does not hold four numbers" and the like, for the messages.
std::string SerialFileProblem(const std::string& path, const SerialFileRead& read);

} // namespace vexor::session
