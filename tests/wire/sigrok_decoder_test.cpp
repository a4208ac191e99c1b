// SPDX-License-Identifier: GPL-3.0-or-later
// The sigrok decoder pic-icsp (decoders/pic-icsp, Python) run by sigrok-cli on our own traces:
// the commands of a Program, one by one, are the ones the socket-trace decoder finds in the
// same trace, the memory it says the run wrote and read is what the simulated chip holds
// afterwards, and it finds no wait shorter than the part's document asks. A trace edited to
// break a rule gets the warning; a capture taken at the PC port (the port's own DATA, its
// active-low switches, the status line read back) decodes to the same memory, in the decoder
// and in --check-trace; and the low-voltage key entry of the enhanced mid-range (its Program
// traced as the others are) is decoded from captures made here: the key, its hold after VDD,
// what the erases leave.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "trace_support.h"
#include "wire/wire_checks.h"

namespace vexor::test {
namespace {

struct DecoderCase {
    const char* part;
    const char* source;
    const char* vpp; // the VPP line of the part's socket; none for the key-entry parts
};

std::ostream& operator<<(std::ostream& out, const DecoderCase& c) {
    return out << c.part;
}

const DecoderCase Parts[] = {
    {"16F84A", "examples/count_16f84a.asm", "vpp1"},
    {"16F877A", "tests/e2e/data/count_16f877a.asm", "vpp2"},
    {"12F675", "examples/blink_12f675.asm", "vpp1"},
    {"12C508A", "examples/blink_12c508a.asm", "vpp1"},
    {"18F452", "examples/blink_18f452.asm", "vpp2"},
    {"16F1827", "tests/wire/data/count_16f1827.asm", nullptr},
    {"16LF1939", "tests/wire/data/count_16lf1939.asm", nullptr},
};

// The key-entry parts hold MCLR at 0 V all through (the trace's VPP lines stay off): the
// decoder looks for the key while VDD is on, with its key-entry family.
std::string SocketChannels(const std::string& part, const char* vpp) {
    if (vpp == nullptr) return "pic-icsp:clk=clock:data=data:vdd=vdd:family=enhanced-14-bit:part=" + part;
    return "pic-icsp:clk=clock:data=data:vdd=vdd:vpp=" + std::string(vpp) + ":part=" + part;
}

// The command codes of the commands row: "Load Data for Program Memory (000010)".
std::vector<std::uint8_t> Codes(const std::vector<std::string>& commands) {
    std::vector<std::uint8_t> codes;
    for (const auto& c : commands) {
        const auto open = c.rfind('('), close = c.rfind(')');
        if (open == std::string::npos || close < open) {
            ADD_FAILURE() << "a command without its code: " << c;
            continue;
        }
        codes.push_back(static_cast<std::uint8_t>(std::stoul(c.substr(open + 1, close - open - 1), nullptr, 2)));
    }
    return codes;
}

sim::ByteMap Binary(const TempFolder& folder, const std::string& vcd, const std::string& decoder,
                    const std::string& which, const std::string& input = "vcd:downsample=500") {
    const std::string file = folder.file(which + ".hex");
    const CommandOutput out = Decode(vcd, decoder, "-B pic-icsp=" + which, input, file);
    EXPECT_EQ(out.status, 0) << out.text;
    return ReadHex(file);
}

// Every byte the decoder reports is the chip's (PIC18 configuration bytes in the bits the part
// implements), and there are some.
void ExpectChipHolds(const sim::ByteMap& reported, const sim::ByteMap& chip, const wire::PartRules& part,
                     const char* what) {
    EXPECT_FALSE(reported.empty()) << what;
    int differ = 0;
    for (const auto& [a, v] : reported) {
        const auto c = chip.find(a);
        if (c == chip.end()) continue; // outside the chip's memories (the device ID)
        std::uint8_t mask = 0xFF;
        if (part.family == wire::Family::Pic18 && a >= 0x300000 && a < 0xF00000) {
            const auto m = part.configByteMasks.find(a);
            mask = m == part.configByteMasks.end() ? 0 : m->second;
        }
        if ((v & mask) != (c->second & mask) && ++differ <= 5)
            ADD_FAILURE() << what << " byte " << std::hex << a << ": the decoder says " << int(v) << ", the chip holds "
                          << int(c->second);
    }
}

class DecoderOnOurTraces : public testing::TestWithParam<DecoderCase> {};

TEST_P(DecoderOnOurTraces, CommandsAndMemoryAreWhatTheProgramSent) {
    const DecoderCase& c = GetParam();
    TempFolder folder;
    const ProgramRun run = RecordProgram(folder, c.part, c.source);
    const std::string decoder = SocketChannels(c.part, c.vpp);

    const CommandOutput rows = Decode(run.vcd, decoder, "-A pic-icsp=commands:warnings");
    ASSERT_EQ(rows.status, 0) << rows.text;
    std::vector<std::string> commands, warnings;
    for (const auto& a : Annotations(rows.text)) (a.starts_with("Warning: ") ? warnings : commands).push_back(a);
    EXPECT_TRUE(warnings.empty()) << warnings.size() << " warnings, the first: " << warnings.front();

    const wire::PartRules& rules = *wire::FindPartRules(c.part);
    const wire::SocketTrace socket = wire::ToSocket(wire::ReadVcdFile(run.vcd));
    ASSERT_EQ(socket.error, "");
    const auto seen = wire::CheckWire(socket.lines, rules, wire::Operation::Program, false).commandsSeen;
    const auto codes = Codes(commands);
    EXPECT_GT(codes.size(), 100u);
    EXPECT_TRUE(codes == seen) << codes.size() << " commands decoded, the socket-trace decoder finds " << seen.size();

    const sim::ByteMap chip = ReadHex(run.chip), file = ReadHex(run.program);
    const sim::ByteMap written = Binary(folder, run.vcd, decoder, "written");
    const sim::ByteMap read = Binary(folder, run.vcd, decoder, "read"); // the verify, the blank check, the ID
    ExpectChipHolds(written, chip, rules, "written");
    ExpectChipHolds(read, chip, rules, "read"); // a run may read only what the chip file lacks (a device ID)
    // Every byte of the file was written, or read back where the run found it already there.
    for (const auto& [a, v] : file)
        EXPECT_TRUE(written.count(a) != 0 || read.count(a) != 0) << "the file's byte " << std::hex << a;
}

INSTANTIATE_TEST_SUITE_P(Program, DecoderOnOurTraces, testing::ValuesIn(Parts),
                         [](const testing::TestParamInfo<DecoderCase>& p) { return std::string("P") + p.param.part; });

TEST(Decoder, WarnsOfAnEntryACycleAndAHoldTheDocumentDoesNotAllow) {
    TempFolder folder;
    const ProgramRun vppFirst = RecordProgram(folder, "12F675", "examples/blink_12f675.asm");
    const std::string vddFirst = folder.file("vdd_first.vcd");
    WriteText(vddFirst, WriteVcd(VddFirst(wire::ReadVcdFile(vppFirst.vcd))));
    const CommandOutput entry = Decode(vddFirst, SocketChannels("12F675", "vpp1"), "-A pic-icsp=warnings");
    EXPECT_EQ(Annotations(entry.text),
              std::vector<std::string>{"Warning: VDD-first entry: DS41191D 2.3 asks VPP first"})
        << entry.text;

    const ProgramRun run = RecordProgram(folder, "16F84A", "examples/count_16f84a.asm");
    const std::string cut = folder.file("short_cycle.vcd");
    WriteText(cut, WriteVcd(CutFirstCycle(wire::ReadVcdFile(run.vcd), *wire::FindPartRules("16F84A"))));
    const CommandOutput cycle = Decode(cut, SocketChannels("16F84A", "vpp1"), "-A pic-icsp=warnings");
    const auto warnings = Annotations(cycle.text);
    ASSERT_EQ(warnings.size(), 1u) << cycle.text;
    EXPECT_TRUE(warnings[0].starts_with("Warning: Programming cycle 001000 at ")) << warnings[0];
    EXPECT_TRUE(warnings[0].ends_with(" lasted 1 ms: DS30262E Figure 2-2 (wait 8 ms), Table 5-1 asks at least 8 ms"))
        << warnings[0];

    const ProgramRun pic18 = RecordProgram(folder, "18F452", "examples/blink_18f452.asm");
    const std::string hold = folder.file("short_hold.vcd");
    WriteText(hold, WriteVcd(CutFirstHold(wire::ReadVcdFile(pic18.vcd))));
    const CommandOutput p9 = Decode(hold, SocketChannels("18F452", "vpp2"), "-A pic-icsp=warnings");
    const auto held = Annotations(p9.text);
    ASSERT_EQ(held.size(), 1u) << p9.text;
    EXPECT_TRUE(held[0].starts_with("Warning: P9: programming hold at ")) << held[0];
    EXPECT_TRUE(held[0].ends_with("h 500 us: DS39576B P9 asks 1 ms")) << held[0];

    const ProgramRun key = RecordProgram(folder, "16F1827", "tests/wire/data/count_16f1827.asm");
    const std::string early = folder.file("early_key.vcd");
    WriteText(early, WriteVcd(VddOnBeforeFirstClock(wire::ReadVcdFile(key.vcd), 100'000)));
    const CommandOutput tenth = Decode(early, SocketChannels("16F1827", nullptr), "-A pic-icsp=warnings");
    EXPECT_EQ(Annotations(tenth.text), std::vector<std::string>{"Warning: TENTH: the first clock 100 us after VDD on: "
                                                                "DS41390A Table 8-1 TENTH asks 250 us"})
        << tenth.text;
}

// The trace as a logic analyser on the PC port sees it: D0 the port's DATA output, D1 CLOCK,
// D2 and D3 the active-low supply and VPP1 switches, ACK (the status line) the part's answer.
std::string PortCapture(const wire::Trace& trace) {
    wire::Trace port;
    port.names = {"D0", "D1", "D2", "D3", "ACK"};
    const int from[] = {trace.wire("data_out"), trace.wire("clock"), trace.wire("vdd"), trace.wire("vpp1"),
                        trace.wire("data")};
    const std::uint32_t inverted = 0b01100;
    for (const auto& s : trace.samples) {
        wire::Sample p{s.timeNs, 0};
        for (int i = 0; i < 5; ++i) p.bits |= ((s.bits >> from[i]) & 1u) << i;
        p.bits ^= inverted;
        if (port.samples.empty() || port.samples.back().bits != p.bits) port.samples.push_back(p);
    }
    return WriteVcd(port);
}

TEST(Decoder, ACaptureAtThePcPortDecodesToTheSameMemory) {
    TempFolder folder;
    const ProgramRun run = RecordProgram(folder, "16F84A", "examples/count_16f84a.asm");
    const std::string capture = folder.file("port.vcd");
    WriteText(capture, PortCapture(wire::ReadVcdFile(run.vcd)));
    const std::string socket = SocketChannels("16F84A", "vpp1");
    const std::string port = "pic-icsp:clk=D1:data=D0:vdd=D2:vpp=D3:capture=pc-port:part=16F84A";

    EXPECT_EQ(Binary(folder, capture, port + ":data_in=ACK", "written"), Binary(folder, run.vcd, socket, "written"));
    EXPECT_EQ(Binary(folder, capture, port + ":data_in=ACK", "read"), Binary(folder, run.vcd, socket, "read"));
    // Without the status line the answers are not in the capture: nothing is reported read.
    EXPECT_TRUE(Binary(folder, capture, port, "read").empty());
    const CommandOutput data = Decode(capture, port, "-A pic-icsp=data");
    EXPECT_NE(data.text.find("Read: the answer is not in the capture (add DATA IN)"), std::string::npos);

    // --check-trace reads the same capture through its channel map, the switches active low.
    const CheckRun check = Check({"--check-trace", capture, "/D:16F84A", "--trace-channels",
                                  "data=ACK,data_out=D0,clock=D1,vdd=D2:low,vpp1=D3:low"});
    EXPECT_EQ(check.status, 0) << check.out << check.err;
    const CheckRun own = Check({"--check-trace", run.vcd, "/D:16F84A"});
    const auto memory = [](const std::string& report) {
        const auto from = report.find("Memory the run wrote:");
        return report.substr(from, report.find("Board timings:") - from);
    };
    EXPECT_EQ(memory(check.out), memory(own.out));
}

// A capture of the enhanced mid-range's low-voltage entry (DS41390A 4.2, Figure 8-10): MCLR
// held low with VDD on, the 32-bit key and one clock more, then commands, then MCLR released.
class LvpCapture {
public:
    void key(std::uint32_t value) {
        for (int i = 0; i < 32; ++i) bit((value >> i) & 1u);
        bit(0); // the 33rd clock
        wait(300);
    }
    void command(unsigned code) {
        for (int i = 0; i < 6; ++i) bit((code >> i) & 1u);
        wait(2);
    }
    void frame(unsigned word) {
        const unsigned f = (word & 0x3FFF) << 1;
        for (int i = 0; i < 16; ++i) bit((f >> i) & 1u);
        wait(2);
    }
    void wait(unsigned us) { t_ += us; }
    void mclr(int level) { change('#', level); }
    std::string text() const {
        return "$timescale 1 us $end\n$var wire 1 ! clock $end\n$var wire 1 \" data $end\n"
               "$var wire 1 # mclr $end\n$var wire 1 $ vdd $end\n$enddefinitions $end\n"
               "#0\n0!\n0\"\n0#\n1$\n" +
               body_ + "#" + std::to_string(t_ + 10) + "\n0$\n#" + std::to_string(t_ + 20) + "\n";
    }

private:
    void change(char wire, int level) {
        body_ += "#" + std::to_string(t_) + "\n" + std::to_string(level) + wire + "\n";
        t_ += 1;
    }
    void bit(unsigned b) {
        change('"', static_cast<int>(b));
        change('!', 1);
        change('!', 0);
    }
    unsigned t_ = 1000;
    std::string body_;
};

TEST(Decoder, LowVoltageKeyEntryOfTheEnhancedMidRange) {
    TempFolder folder;
    const auto decode = [&](std::uint32_t key) {
        LvpCapture c;
        c.key(key);
        c.command(0x02); // Load Data For Program Memory
        c.frame(0x1234);
        c.command(0x08); // Begin Internally Timed Programming
        c.wait(3000);    // TPINT 2.5 ms
        c.command(0x00); // Load Configuration: the address to 8000h
        c.frame(0x0005);
        c.command(0x06); // to 8001h
        c.command(0x08);
        c.wait(1000); // short of TPINT 2.5 ms
        c.command(0x06);
        c.mclr(1);
        const std::string file = folder.file("lvp.vcd");
        WriteText(file, c.text());
        return file;
    };
    const std::string decoder = "pic-icsp:clk=clock:data=data:vdd=vdd:mclr=mclr:family=enhanced-14-bit";
    const std::string good = decode(0x4D434850);
    const CommandOutput rows = Decode(good, decoder, "-A pic-icsp=entries:commands:addresses:warnings", "vcd");
    const auto texts = Annotations(rows.text);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Key sequence MCHP"), texts.end()) << rows.text;
    EXPECT_NE(std::find(texts.begin(), texts.end(), "ID location 1 8001h"), texts.end()) << rows.text;
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Exit: MCLR released"), texts.end()) << rows.text;
    std::vector<std::string> warnings;
    for (const auto& t : texts)
        if (t.starts_with("Warning: ")) warnings.push_back(t);
    EXPECT_EQ(warnings,
              std::vector<std::string>{"Warning: Programming cycle 001000 at ID location 1 8001h lasted 1.004 "
                                       "ms: DS41390A/DS41360A Table 8-1 (TPINT) asks at least 2.5 ms"})
        << rows.text;
    const sim::ByteMap written = Binary(folder, good, decoder, "written", "vcd");
    EXPECT_EQ(written, (sim::ByteMap{{0, 0x34}, {1, 0x12}, {0x10000, 0x05}, {0x10001, 0x00}}))
        << "the word at 0, and the configuration latch written with the row of 8001h (8000h)";

    // The key most significant bit first: the part stays out of programming mode.
    const CommandOutput reversed = Decode(decode(0x0A12C2B2), decoder, "-A pic-icsp=entries:commands:warnings", "vcd");
    const auto r = Annotations(reversed.text);
    ASSERT_EQ(r.size(), 1u) << reversed.text;
    EXPECT_EQ(r[0],
              "Warning: the key sent most significant bit first: DS41390A/DS41360A 4.2 asks the least significant "
              "first; the part stays out of programming mode");
}

// What the run wrote before an erase is blank afterwards: a bulk erase of program memory, a
// bulk erase of data memory before an externally timed data write (which erases nothing
// itself, DS41390A 4.3.9), a row erase of the 32 words the counter is in (4.3.13).
TEST(Decoder, AnEraseOfTheEnhancedMidRangeLeavesBlankWhatWasWritten) {
    LvpCapture c;
    c.key(0x4D434850);
    const auto program = [&](unsigned word) {
        c.command(0x02); // Load Data For Program Memory
        c.frame(word);
        c.command(0x08); // Begin Internally Timed Programming
        c.wait(3000);
    };
    const auto data = [&](unsigned byte) {
        c.command(0x03); // Load Data For Data Memory
        c.frame(byte);
        c.command(0x18); // Begin Externally Timed Programming
        c.wait(1500);
        c.command(0x0A); // End Externally Timed Programming
        c.wait(200);
    };
    program(0x1234);
    c.command(0x09); // Bulk Erase Program Memory
    c.wait(6000);
    program(0x2345);
    data(0x55);
    c.command(0x0B); // Bulk Erase Data Memory
    c.wait(6000);
    data(0xAA);
    for (int i = 0; i < 0x21; ++i) c.command(0x06);
    program(0x0555); // at 0021h
    c.command(0x11); // Row Erase Program Memory: 0020h-003Fh
    c.wait(3000);
    c.mclr(1);
    TempFolder folder;
    const std::string file = folder.file("erases.vcd");
    WriteText(file, c.text());
    const std::string decoder = "pic-icsp:clk=clock:data=data:vdd=vdd:mclr=mclr:part=16F1827";
    const CommandOutput warnings = Decode(file, decoder, "-A pic-icsp=warnings", "vcd");
    EXPECT_EQ(Annotations(warnings.text), std::vector<std::string>{}) << warnings.text;
    EXPECT_EQ(Binary(folder, file, decoder, "written", "vcd"),
              (sim::ByteMap{{0, 0x45}, {1, 0x23}, {0x1E000, 0xAA}, {0x1E001, 0x00}}));
}

} // namespace
} // namespace vexor::test
