// SPDX-License-Identifier: GPL-3.0-or-later
// The serial file: its name beside the program file, the reader's tolerance for blanks and its
// refusal of anything the writer could not have written, the writer's layout, and the file
// left whole on disk.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sys/stat.h>

#include "session/serial_file.h"

namespace vexor::session {
namespace {

struct SerialFolder {
    SerialFolder() {
        std::random_device random;
        path = std::filesystem::temp_directory_path() / ("vexor-serial-test-" + std::to_string(random()));
        std::filesystem::create_directories(path);
    }
    ~SerialFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::string file(const std::string& name) const { return (path / name).string(); }
    std::filesystem::path path;
};

TEST(SerialFileName, ReplacesTheLastThreeCharactersOfTheFileName) {
    EXPECT_EQ(SerialFileName("/home/ann/board.HEX"), "/home/ann/board.SQT");
    EXPECT_EQ(SerialFileName("/home/ann/board.h"), "/home/ann/boarSQT");
    EXPECT_EQ(SerialFileName("board.bin"), "board.SQT");
    EXPECT_EQ(SerialFileName("/home/ann/abc"), "/home/ann/SQT");
    // Never a name in another folder.
    EXPECT_EQ(SerialFileName("/home/ann/ab"), std::nullopt);
    EXPECT_EQ(SerialFileName(""), std::nullopt);
}

TEST(SerialFile, ReaderTakesBlanksAroundTheNumbersAndEitherLineEnd) {
    const SerialValues expected{1000, 1008, 2, -1};
    for (const char* text : {" 1000 \r\n 1008 \r\n 2 \r\n-1 \r\n", "1000\n1008\n2\n-1",
                             "\t1000\t\n  1008\n2 \n -1\n\n  \n", "+1000\r\n1008\r\n2\r\n-1\r\n"})
        EXPECT_EQ(ParseSerialFile(text), expected) << text;
    // The widest values each line may hold.
    EXPECT_EQ(ParseSerialFile("999999999999999\n32767\n8\n-32768\n"),
              (SerialValues{999999999999999.0, 32767, 8, -32768}));
}

TEST(SerialFile, ReaderRefusesWhatTheWriterCouldNotHaveWritten) {
    for (const char* text : {
             "",                               // empty (a torn file)
             " 1000 \r\n 1008 \r\n 2 \r\n",    // three lines
             "1000\n1008\n2\n1\nextra\n",      // more than four numbers
             "1000\n1008\n2\n\n",              // a line left empty
             "1e3\n1008\n2\n1\n",              // not a whole decimal number
             "1000.5\n1008\n2\n1\n",           //
             "10 00\n1008\n2\n1\n",            //
             "abc\n1008\n2\n1\n",              //
             "-\n1008\n2\n1\n",                //
             "1000000000000000\n1008\n2\n1\n", // 16 digits
             "1000\n-1\n2\n1\n",               // start below 0
             "1000\n32768\n2\n1\n",            // start beyond a 16-bit address
             "1000\n1008\n9\n1\n",             // size 9
             "1000\n1008\n-1\n1\n",            // negative size
             "1000\n1008\n2\n32768\n",         // increment beyond 16 bits
         })
        EXPECT_EQ(ParseSerialFile(text), std::nullopt) << text;
    EXPECT_EQ(ParseSerialFile(std::string(5000, ' ') + "1\n1\n1\n1\n"), std::nullopt) << "larger than any serial file";
}

TEST(SerialFile, WriterPutsABlankWhereTheSignWouldStandAndAfterEachNumber) {
    EXPECT_EQ(SerialFileText({1000, 1008, 2, 1}), " 1000 \r\n 1008 \r\n 2 \r\n 1 \r\n");
    EXPECT_EQ(SerialFileText({0, 0, 8, -5}), " 0 \r\n 0 \r\n 8 \r\n-5 \r\n");
    const SerialValues wide{2147483647, 32767, 8, -32768};
    EXPECT_EQ(ParseSerialFile(SerialFileText(wide)), wide);
}

TEST(SerialFile, WrittenFileReadsBackAndLeavesNothingBeside) {
    SerialFolder folder;
    const std::string path = folder.file("board.SQT");
    EXPECT_EQ(ReadSerialFile(path).status, SerialFileStatus::Missing);
    ASSERT_EQ(WriteSerialFile(path, {7, 16, 1, 3}), "");
    ASSERT_EQ(WriteSerialFile(path, {10, 16, 1, 3}), "");
    const auto read = ReadSerialFile(path);
    EXPECT_EQ(read.status, SerialFileStatus::Read);
    EXPECT_EQ(read.values, (SerialValues{10, 16, 1, 3}));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path), {}), 1) << "no temporary file left";

    std::ofstream(folder.file("bad.SQT")) << "1\n2\n";
    const auto bad = ReadSerialFile(folder.file("bad.SQT"));
    EXPECT_EQ(bad.status, SerialFileStatus::Garbage);
    EXPECT_NE(SerialFileProblem(folder.file("bad.SQT"), bad), "");
    // A folder in the file's place exists but cannot be read as a file.
    std::filesystem::create_directory(folder.file("dir.SQT"));
    EXPECT_EQ(ReadSerialFile(folder.file("dir.SQT")).status, SerialFileStatus::Unreadable);
    // So does a FIFO with no writer, which a plain open would wait on for ever.
    ASSERT_EQ(::mkfifo(folder.file("fifo.SQT").c_str(), 0600), 0);
    const auto fifo = ReadSerialFile(folder.file("fifo.SQT"));
    EXPECT_EQ(fifo.status, SerialFileStatus::Unreadable);
    EXPECT_EQ(SerialFileProblem(folder.file("fifo.SQT"), fifo),
              "The serial file " + folder.file("fifo.SQT") + " cannot be read: it is a FIFO");
    // A file that cannot be written is told and nothing is created.
    EXPECT_NE(WriteSerialFile(folder.file("missing/board.SQT"), {1, 1, 1, 1}), "");
}

} // namespace
} // namespace vexor::session
