// SPDX-License-Identifier: GPL-3.0-or-later
// Serial numbers and the production record on the simulated board, through the whole
// application as a factory script runs it: every family that can hold a number gets it in the
// part and moves the serial file on by one; a serial file that cannot be moved on stops the run
// before anything is written, every time; a reject keeps its number and the next part gets the
// next; --serial makes the serial file a must; --verify compares a part with its own number or
// leaves the table out and says so; and every device operation leaves its line in the record.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <vector>

#include "session/serial_file.h"
#include "support/app_run.h"
#include "support/pic_rig.h"

namespace vexor::test {
namespace {

// The fields of a CSV line (no field of these runs holds a comma or a quote).
std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields;
    std::string field;
    std::istringstream in(line);
    while (std::getline(in, field, ',')) fields.push_back(field);
    if (!line.empty() && line.back() == ',') fields.emplace_back();
    return fields;
}

// The record's lines after its header, each split into its fields.
std::vector<std::vector<std::string>> RecordLines(const TempFolder& home) {
    std::istringstream in(ReadText(home.file("vexor-record.csv")));
    std::string line;
    std::vector<std::vector<std::string>> lines;
    if (!std::getline(in, line)) return lines;
    EXPECT_EQ(line,
              "time,host,port,device,file,checksum,mode,operation,serial,result,step,address,status,device_time\r");
    while (std::getline(in, line)) {
        EXPECT_EQ(line.back(), '\r');
        line.pop_back();
        lines.push_back(Fields(line));
    }
    return lines;
}

enum Column { Time, Host, Port, Device, File, Checksum, Mode, Op, Serial, Result, Step, Address, Status, DeviceTime };

// The word at a word address of a HEX file the program wrote (2 bytes per word, low first).
std::optional<std::uint32_t> WordIn(const std::string& hex, std::uint32_t address) {
    const auto bytes = ReadHex(hex);
    if (!bytes.count(2 * address) || !bytes.count(2 * address + 1)) return std::nullopt;
    return bytes.at(2 * address) | bytes.at(2 * address + 1) << 8;
}

struct Station {
    explicit Station(const std::string& source, const char* format = "inhx32") {
        program = Assemble(home, std::string(VEXOR_SOURCE_DIR) + "/" + source, format);
        serialFile = *session::SerialFileName(program);
    }
    void serial(session::SerialValues values) { EXPECT_EQ(session::WriteSerialFile(serialFile, values), ""); }
    AppRun run(std::vector<std::string> words) const { return RunApplication(home, words); }
    std::string log() const {
        const std::string path = home.file("vexor2.err");
        return std::filesystem::exists(path) ? ReadText(path) : std::string();
    }

    TempFolder home;
    std::string program;
    std::string serialFile;
};

struct FamilyCase {
    const char* part;
    const char* source;
    std::uint32_t start;         // word address of the table
    std::uint32_t returnLiteral; // RETLW with a zero literal
};

// The number read back from the part: RETLW words at the table, least significant byte first,
// and the file one increment on.
TEST(SerialNumbers, EveryFamilyTakesItsNumberIntoThePart) {
    const FamilyCase cases[] = {
        {"16F877A", "tests/e2e/data/count_16f877a.asm", 0x1F00, 0x3400},
        {"16F88", "tests/e2e/data/count_16f88.asm", 0x0F00, 0x3400},
        {"16F886", "examples/blink_16f886.asm", 0x1F00, 0x3400},
        {"16F77", "tests/e2e/data/count_16f77.asm", 0x1F00, 0x3400},
        {"18F452", "examples/blink_18f452.asm", 0x3F00, 0x0C00},
    };
    for (const auto& f : cases) {
        Station s(f.source);
        s.serial({70000, static_cast<std::int16_t>(f.start), 3, 1}); // 011170h
        const std::string read = s.home.file("read.hex");
        const auto run =
            s.run({"--simulate=" + std::string(f.part), "--chip-file", s.home.file("chip.hex"), "/Q",
                   "/D:" + std::string(f.part), "/F:" + s.program, "--serial", "/W", "--verify", "--read", read});
        ASSERT_EQ(run.status, 0) << f.part << ": " << run.err;
        EXPECT_EQ(WordIn(read, f.start), f.returnLiteral + 0x70) << f.part;
        EXPECT_EQ(WordIn(read, f.start + 1), f.returnLiteral + 0x11) << f.part;
        EXPECT_EQ(WordIn(read, f.start + 2), f.returnLiteral + 0x01) << f.part;
        EXPECT_EQ(session::ReadSerialFile(s.serialFile).values.SerialNumber, 70001) << f.part;
        const auto lines = RecordLines(s.home);
        ASSERT_EQ(lines.size(), 3u) << f.part << ": one line per device operation";
        const auto& program = lines[0];
        ASSERT_EQ(program.size(), 14u);
        EXPECT_EQ(program[Device], f.part);
        EXPECT_EQ(program[File], s.program);
        EXPECT_EQ(program[Op], "program");
        EXPECT_EQ(program[Serial], "70000");
        EXPECT_EQ(program[Result], "OK");
        EXPECT_EQ(program[Status], "0");
        EXPECT_EQ(program[Port], "simulated");
        EXPECT_EQ(program[Mode], "prototype");
        EXPECT_EQ(run.out, "Programmed, checksum " + program[Checksum] + ", serial number 70000\nVerified, checksum " +
                               program[Checksum] + "\n")
            << f.part;
        // The verify after "/W" compares the part with the number it was just given.
        EXPECT_EQ(lines[1][Op], "verify");
        EXPECT_EQ(lines[1][Serial], "70000");
        EXPECT_EQ(lines[1][Result], "OK");
        EXPECT_EQ(lines[2][Op], "read");
        EXPECT_EQ(lines[2][Serial], "");
        EXPECT_EQ(program[Checksum], lines[2][Checksum]) << f.part << ": the part as read back sums the same";

        // Programmed again, the part is erased first and holds the next number alone.
        const auto again = s.run({"--simulate", "--chip-file", s.home.file("chip.hex"), "/Q",
                                  "/D:" + std::string(f.part), "/F:" + s.program, "--serial", "/W", "--read", read});
        ASSERT_EQ(again.status, 0) << f.part << ": " << again.err;
        EXPECT_EQ(WordIn(read, f.start), f.returnLiteral + 0x71) << f.part;
        EXPECT_EQ(WordIn(read, f.start + 1), f.returnLiteral + 0x11) << f.part;
        EXPECT_EQ(WordIn(read, f.start + 2), f.returnLiteral + 0x01) << f.part;
    }
}

// A serial file that cannot be moved on stops the run before the part is touched, with its own
// line and status, and the next run meets the same: no number is given twice.
TEST(SerialNumbers, AReadOnlySerialFileStopsBeforeWritingEveryTime) {
    Station s("examples/button_16f628a.asm", "inhx8m");
    s.serial({1000, 1008, 2, 1});
    std::filesystem::permissions(s.serialFile, std::filesystem::perms::owner_read);
    const std::string chip = s.home.file("chip.hex");
    for (int attempt = 0; attempt < 2; ++attempt) {
        const auto run =
            s.run({"--simulate=16F628A", "--chip-file", chip, "/Q", "/D:16F628A", "/F:" + s.program, "/W"});
        EXPECT_EQ(run.status, 14) << run.err;
        EXPECT_EQ(s.log(), "Erro gravando arquivo de série\r\n");
        EXPECT_EQ(WordIn(chip, 0), std::nullopt) << "the part was not touched";
        EXPECT_EQ(ReadText(s.serialFile), " 1000 \r\n 1008 \r\n 2 \r\n 1 \r\n");
    }
    const auto lines = RecordLines(s.home);
    ASSERT_EQ(lines.size(), 2u);
    for (const auto& l : lines) {
        EXPECT_EQ(l[Result], "Erro gravando arquivo de série");
        EXPECT_EQ(l[Serial], "") << "no number was given";
        EXPECT_EQ(l[Status], "14");
    }
}

// A part rejected by the verify at VDD max after its number was written keeps it (the record
// says which); the next good part gets the next number. Gaps, never doubles.
TEST(SerialNumbers, ARejectKeepsItsNumberAndTheNextGoodPartGetsTheNext) {
    Station s("examples/button_16f628a.asm", "inhx8m");
    s.serial({1000, 1008, 2, 1});
    const std::string reject = s.home.file("reject.hex"), good = s.home.file("good.hex");
    const auto first = s.run({"--simulate=16F628A", "--chip-file", reject, "--sim-fault", "weak-cell:0:above:5.2",
                              "--production", "--progress", "/Q", "/D:16F628A", "/F:" + s.program, "/W"});
    EXPECT_EQ(first.status, 6) << first.err;
    EXPECT_EQ(WordIn(reject, 1008), 0x34E8u) << "the reject holds 1000";
    // --progress: the operation's first line names the part's number, before its progress.
    const auto header = first.err.find("Program 16F628A, file " + s.program + ", serial number 1000\n");
    EXPECT_LT(header, first.err.find("Writing data")) << first.err;

    const auto second =
        s.run({"--simulate=16F628A", "--chip-file", good, "--production", "/Q", "/D:16F628A", "/F:" + s.program, "/W"});
    EXPECT_EQ(second.status, 0) << second.err;
    EXPECT_EQ(WordIn(good, 1008), 0x34E9u) << "the next part holds 1001";
    EXPECT_EQ(ReadText(s.serialFile), " 1002 \r\n 1008 \r\n 2 \r\n 1 \r\n");
    EXPECT_EQ(s.log(), "") << "emptied by the run that passed";

    const auto lines = RecordLines(s.home);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0][Serial], "1000");
    EXPECT_EQ(lines[0][Result], "Erro de comparação de dados");
    EXPECT_EQ(lines[0][Step], "Comparing at VDD max");
    EXPECT_EQ(lines[0][Address], "0h");
    EXPECT_EQ(lines[0][Status], "6");
    EXPECT_EQ(lines[0][Mode], "production");
    EXPECT_EQ(lines[1][Serial], "1001");
    EXPECT_EQ(lines[1][Result], "OK");
}

TEST(SerialNumbers, SerialMakesTheSerialFileAMust) {
    Station s("examples/button_16f628a.asm", "inhx8m");
    const std::string chip = s.home.file("chip.hex");
    const std::vector<std::string> words = {"--simulate=16F628A", "--chip-file",     chip, "/Q",
                                            "/D:16F628A",         "/F:" + s.program, "/W"};
    auto must = words;
    must.push_back("--serial");
    const auto refused = s.run(must);
    EXPECT_EQ(refused.status, 21) << refused.err;
    EXPECT_EQ(s.log(), "Arquivo de série inválido\r\n");
    EXPECT_FALSE(std::filesystem::exists(chip));

    const auto unnumbered = s.run(words);
    EXPECT_EQ(unnumbered.status, 0);
    EXPECT_NE(unnumbered.err.find("vexor: numbering is off: no serial file " + s.serialFile), std::string::npos)
        << unnumbered.err;
    EXPECT_TRUE(std::filesystem::exists(chip));
}

// A quiet run that ends before its first device command (its file refused, or its serial file
// missing with --serial) still leaves that command's line, with its status and the file named;
// a refused file's serial file gives no number.
TEST(SerialNumbers, ARunRefusedBeforeItsCommandLeavesItsLine) {
    struct Case {
        const char* name;
        std::vector<std::string> words; // after /F:FILE; FILE is the case's own
        const char* file;               // nullptr: the station's program
        const char* op;
        const char* result;
        const char* status;
    };
    const Case cases[] = {
        {"serial file missing", {"/W", "--serial"}, nullptr, "program", "Arquivo de série inválido", "21"},
        {"malformed record",
         {"/W", "--serial", "--verify"},
         ":0400000001280228A8\r\n",
         "program",
         "Arquivo HEX inválido",
         "20"},
        {"larger than the part",
         {"--verify"},
         ":02100000FF28C7\r\n:00000001FF\r\n",
         "verify",
         "Arquivo maior que o chip",
         "18"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Station s("examples/button_16f628a.asm", "inhx8m");
        std::string file = s.program;
        if (k.file) {
            file = s.home.file("other.hex");
            std::ofstream(file, std::ios::binary) << k.file;
            ASSERT_EQ(session::WriteSerialFile(*session::SerialFileName(file), {1000, 16, 2, 1}), "");
        }
        std::vector<std::string> words = {"--simulate=16F628A", "/Q", "/D:16F628A", "/F:" + file};
        words.insert(words.end(), k.words.begin(), k.words.end());
        EXPECT_EQ(std::to_string(s.run(words).status), k.status);
        const auto lines = RecordLines(s.home);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0][Op], k.op);
        EXPECT_EQ(lines[0][Result], k.result);
        EXPECT_EQ(lines[0][Status], k.status);
        EXPECT_EQ(lines[0][File], file);
        EXPECT_EQ(lines[0][Checksum], "") << "the image is not the file's";
        if (k.file) {
            EXPECT_EQ(ReadText(*session::SerialFileName(file)), " 1000 \r\n 16 \r\n 2 \r\n 1 \r\n");
        }
    }
}

// A part programmed with 1000 is verified later: with its number it compares whole, with
// another it differs, without one the table is left out and that is said.
TEST(SerialNumbers, VerifyComparesThePartWithTheNumberItWasGiven) {
    Station s("examples/button_16f628a.asm", "inhx8m");
    s.serial({1000, 1008, 2, 1});
    const std::string chip = s.home.file("chip.hex");
    const std::vector<std::string> base = {"--simulate=16F628A", "--chip-file",    chip, "/Q",
                                           "/D:16F628A",         "/F:" + s.program};
    auto program = base;
    program.push_back("/W");
    ASSERT_EQ(s.run(program).status, 0);
    const auto verify = [&](std::vector<std::string> extra) {
        auto words = base;
        words.push_back("--verify");
        words.insert(words.end(), extra.begin(), extra.end());
        return s.run(words);
    };
    const auto own = verify({"--serial-number", "1000"});
    EXPECT_EQ(own.status, 0) << own.err;
    const auto other = verify({"--serial-number", "1001"});
    EXPECT_EQ(other.status, 6);
    const auto without = verify({});
    EXPECT_EQ(without.status, 0) << without.err;
    EXPECT_NE(without.out.find("The serial number at 3F0h-3F1h is not compared"), std::string::npos) << without.out;
    EXPECT_NE(without.out.find("Verified, checksum "), std::string::npos) << without.out;

    const auto lines = RecordLines(s.home);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1][Op], "verify");
    EXPECT_EQ(lines[1][Serial], "1000");
    EXPECT_EQ(lines[1][Result], "OK");
    EXPECT_EQ(lines[2][Serial], "1001");
    EXPECT_EQ(lines[2][Address], "3F0h");
    EXPECT_EQ(lines[3][Serial], "");
    EXPECT_EQ(ReadText(s.serialFile), " 1001 \r\n 1008 \r\n 2 \r\n 1 \r\n") << "verifying takes no number";
}

// A record that cannot be written does not stop the work: the part is programmed, the run says
// so and ends with its own status.
TEST(SerialNumbers, ARecordThatCannotBeWrittenEndsAGoodRunWith22) {
    Station s("examples/button_16f628a.asm", "inhx8m");
    const std::string chip = s.home.file("chip.hex");
    std::filesystem::create_directory(s.home.file("record-folder"));
    const auto run = s.run({"--simulate=16F628A", "--chip-file", chip, "--record", s.home.file("record-folder"), "/Q",
                            "/D:16F628A", "/F:" + s.program, "/W"});
    EXPECT_EQ(run.status, 22);
    EXPECT_TRUE(std::filesystem::exists(chip)) << "programmed all the same";
    EXPECT_NE(run.err.find("vexor: The production record " + s.home.file("record-folder") + " could not be written"),
              std::string::npos)
        << run.err;
}

} // namespace
} // namespace vexor::test
