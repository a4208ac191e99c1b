// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A programmer on the test bench: a context with a scripted frontend, the simulated board with
// a chip in its socket, and a device selected from the shipped catalogue the way the
// operations see it (record, device-panel caption, supply limits, blank image). Shared by the
// operations and end-to-end tests.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <unistd.h>

#include "catalogue/device_line.h"
#include "image/blank_values.h"
#include "image/hex_file_writer.h"
#include "image/program_file_reader.h"
#include "session/context.h"
#include "session/scripted_frontend.h"
#include "sim/chip_file.h"
#include "sim/make_chip.h"
#include "sim/sim_clock.h"
#include "sim/simulated_port.h"

namespace vexor::test {

// A folder of its own under the system's temporary folder, removed again at the end.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vexor-ops-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    std::string file(const std::string& name) const { return (path_ / name).string(); }
    std::string path() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

inline std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline std::string Quote(const std::string& s) {
    return "'" + s + "'";
}

// Runs a shell command with its output in log; the exit status.
inline int Run(const std::string& command, const std::string& log) {
    const int status = std::system((command + " >" + Quote(log) + " 2>&1").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

inline std::string CataloguePath() {
    return std::string(VEXOR_SOURCE_DIR) + "/data/device.ini";
}

inline sim::ByteMap ReadHex(const std::string& path) {
    std::ifstream in(path);
    sim::ByteMap bytes;
    std::string error;
    EXPECT_TRUE(sim::readIntelHex(in, bytes, error)) << path << ": " << error;
    return bytes;
}

// Writes a chip's memory to path as Intel HEX, spelling out the blank words a chip file leaves
// out at every address the assembler's file covers (0x3FFF, 0xFFF on the 12-bit core, 0xFF in
// data EEPROM), so that srec_cmp sees a word that was not written.
inline void WriteWithBlanks(sim::ByteMap chip, const std::string& asmHex, bool core12, const std::string& path) {
    for (const auto& entry : ReadHex(asmHex)) {
        const std::uint32_t a = entry.first;
        if (chip.count(a) != 0) continue;
        const bool data = !core12 && a >= 2 * 0x2100 && a < 2 * 0x2200;
        chip[a] = (a % 2 == 0) ? 0xFF : data ? 0x00 : core12 ? 0x0F : 0x3F;
    }
    std::ofstream out(path, std::ios::binary);
    sim::writeIntelHex(out, chip);
}

// The scripted frontend with a hook at every event pass, where a test can look at the window
// in the middle of an operation (or act: raise a signal, throw).
struct RigFrontend : session::ScriptedFrontend {
    std::function<void()> onEvents;
    void processEvents() override {
        ScriptedFrontend::processEvents();
        if (onEvents) onEvents();
    }
};

// The simulated clock, counting the time it jumped over in long waits (which take no wall
// time: a real clock processes events all through them).
struct RigClock : sim::SimClock {
    std::uint64_t idledNs = 0;
    void idleUntil(std::uint32_t targetMs) override {
        const std::uint64_t before = nowNs();
        SimClock::idleUntil(targetMs);
        idledNs += nowNs() - before;
    }
};

struct PicRig {
    // device: the catalogue name; chip: the simulated part in the socket (default the device;
    // "empty" for an empty socket).
    explicit PicRig(const std::string& device, const sim::FaultSpec& faults = {}, std::string chip = {},
                    std::uint64_t seed = 7) {
        auto ownedClock = std::make_unique<RigClock>();
        clock = ownedClock.get();
        auto ownedBoard = std::make_unique<sim::SimulatedPort>(*clock);
        board = ownedBoard.get();
        context =
            std::make_unique<session::Context>(folder.path(), frontend, std::move(ownedBoard), std::move(ownedClock));
        auto& c = *context;
        // What CalibrateTiming gives on the simulated clock (2,002,000 reads of 0.5 us in
        // 1001 ms, divided by 12000), as in the program's own simulated runs.
        c.lines.setTimingUnit(167);
        c.lines.InitLines();
        select(device);
        if (chip.empty()) chip = device;
        if (chip != sim::EmptySocketName)
            board->insertChip(sim::makeChip(chip, seed, faults), faults);
        else
            board->insertChip(nullptr, faults);
        c.afterDeviceOperation = [this] { ++afterOperations; };
    }

    void select(const std::string& device) {
        auto& c = *context;
        c.DeviceRecord = {};
        const auto lookup = catalogue::LoadDeviceRecord(CataloguePath(), device, c.DeviceRecord);
        if (lookup.result != catalogue::LookupResult::Found) ADD_FAILURE() << "no catalogue line for " << device;
        c.window.panelDevice.caption = device;
        c.settings.DeviceName = device;
        c.VddMin = c.DeviceRecord.VddMin;
        c.VddMax = c.DeviceRecord.VddMax;
        auto& image = c.MemoryImage;
        image.ProgramWords.fill(image::SelectionBlankWord(c.DeviceRecord));
        image.DataBytes.fill(0xFF);
        image.IdWords.fill(image::SelectionBlankId(c.DeviceRecord));
        image.ConfigWord = 0x3FFF;
        c.lines.setDevice(device, c.DeviceRecord.PinCount);
    }

    void production() { context->settings.OperatingMode = "PROD"; }

    // Loads a program file into the image as the Open command does.
    void load(const std::string& hexPath) {
        auto& c = *context;
        const image::SelectedDevice device{c.window.panelDevice.caption, c.DeviceRecord};
        const auto result = image::LoadProgramFile(c.MemoryImage, device, hexPath);
        ASSERT_EQ(result.Status, image::LoadStatus::Loaded) << hexPath;
        c.MemoryImage.ImageFile = hexPath;
    }

    sim::Chip& chip() { return *board->chip(); }
    std::string saveChip(const std::string& name) {
        const std::string path = folder.file(name);
        std::string error;
        EXPECT_TRUE(sim::saveChipFile(path, chip(), error)) << error;
        return path;
    }
    // The chip's memory as a HEX file that also spells out the blank words the chip file leaves
    // out, at every address the assembler's file covers (blank: 0x3FFF, 0xFFF on the 12-bit
    // core, 0xFF in data EEPROM), so that srec_cmp sees a word the program failed to write.
    std::string saveChipOver(const std::string& name, const std::string& asmHex) {
        const std::string path = folder.file(name);
        WriteWithBlanks(chip().exportMemory(), asmHex, context->DeviceRecord.CoreType == catalogue::CoreOtp12, path);
        return path;
    }
    // Supply and every programming voltage off, as the board sees it.
    bool boardOff() const { return !board->vddOn() && !board->vpp1On() && !board->vpp2On() && !board->vpp3On(); }
    std::vector<std::string> messageTexts() const {
        std::vector<std::string> texts;
        for (const auto& m : frontend.messages) texts.push_back(m.text);
        return texts;
    }

    TempFolder folder;
    RigFrontend frontend;
    RigClock* clock = nullptr;
    sim::SimulatedPort* board = nullptr;
    std::unique_ptr<session::Context> context;
    int afterOperations = 0;
};

// The whole image as a full read leaves it (every program word, the data EEPROM, IDs and
// configuration word), saved as Intel HEX to name in the rig's folder.
inline std::string SaveRead(PicRig& rig, const std::string& name) {
    auto& c = *rig.context;
    const std::string path = rig.folder.file(name);
    const image::SelectedDevice device{c.window.panelDevice.caption, c.DeviceRecord};
    const image::HexRange range{0, static_cast<std::int32_t>(c.DeviceRecord.LastProgramAddress) + 1};
    const auto saved = image::SaveHexFile(c.MemoryImage, device, path, range, true);
    EXPECT_EQ(saved.Status, image::SaveStatus::Saved) << saved.Error;
    return path;
}

// Assembles a source with gpasm into folder; the path of the HEX file (inhx32 for the 14-bit
// parts and PIC18, inhx8m for the 12-bit ones, as their tools default).
inline std::string Assemble(const TempFolder& folder, const std::string& source, const std::string& format) {
    const std::string hex = folder.file(std::filesystem::path(source).stem().string() + ".hex");
    const std::string log = folder.file("gpasm.log");
    const int status = Run("gpasm -a " + format + " -o " + Quote(hex) + " " + Quote(source), log);
    if (status != 0) ADD_FAILURE() << "gpasm failed on " << source << ":\n" << ReadText(log);
    return hex;
}

// A gpasm source for a PIC18 part: a reset vector and a loop, an optional CONFIG line, and a
// table of `words` random words (from seed) from word 0x80 on.
inline std::string Pic18TableSource(const TempFolder& folder, const std::string& part, unsigned words, unsigned seed,
                                    bool config, const std::string& oscillator = "HS") {
    const std::string path = folder.file("fill_" + std::to_string(seed) + "_" + oscillator + ".asm");
    std::ofstream out(path);
    out << "        list    p=" << part << "\n        #include <p" << part << ".inc>\n";
    if (config) out << "        CONFIG  OSC = " << oscillator << ", PWRT = ON, WDT = OFF, LVP = OFF\n";
    out << "        org     0x0000\n        goto    start\n        org     0x0040\nstart   bra     start\n"
        << "        org     0x0100\n";
    std::mt19937 random(seed);
    for (unsigned i = 0; i < words; i += 8) {
        out << "        dw      ";
        for (unsigned j = 0; j < 8; ++j) out << (j ? ", " : "") << (random() & 0xFFFF);
        out << "\n";
    }
    out << "        end\n";
    return path;
}

// What a seeded random program for a 12- or 14-bit part holds.
struct RandomProgram {
    std::string part;          // gpasm's name, lower case ("16f630")
    unsigned programWords = 0; // words of program memory
    bool keepLastWord = false; // the last word holds the factory calibration: left out
    std::uint16_t config = 0;  // the configuration word, protection off
    unsigned dataBytes = 0;    // data EEPROM (0: none)
    bool twelveBit = false;
    std::uint16_t config2 = 0; // a second configuration word at 2008h (0: the part has none)
    unsigned flashData = 0;    // words of flash data memory right after program memory (12F519, 16F526)
};

// A gpasm source of random words in three blocks with blank gaps between them (the last block
// ends at the top of program memory, or just under the calibration word), the four ID words,
// the configuration word, where the part has data EEPROM random bytes in two blocks, and where it
// has flash data memory a random byte in every word of it.
inline std::string RandomPicSource(const TempFolder& folder, const RandomProgram& p, unsigned seed) {
    const std::string path = folder.file("random_" + p.part + "_" + std::to_string(seed) + ".asm");
    std::ofstream out(path);
    std::mt19937 engine(seed);
    const auto random = [&engine] { return static_cast<unsigned>(engine()); };
    const auto hex = [](unsigned v) {
        std::ostringstream text;
        text << "0x" << std::hex << v;
        return text.str();
    };
    const unsigned mask = p.twelveBit ? 0xFFF : 0x3FFF;
    const unsigned top = p.programWords - (p.keepLastWord ? 1u : 0u); // first word not written
    const unsigned third = top / 3;
    out << "        list    p=" << p.part << "\n        __config " << hex(p.config) << "\n";
    if (p.config2 != 0) out << "        __config 0x2008, " << hex(p.config2) << "\n";
    out << "        __idlocs " << hex(random() & (p.twelveBit ? 0xFFFu : 0xFFFFu)) << "\n";
    const auto block = [&](unsigned from, unsigned to) {
        out << "        org     " << hex(from) << "\n";
        for (unsigned a = from; a < to; ++a) out << "        dw      " << hex(random() & mask) << "\n";
    };
    block(0, 1 + random() % (third / 2));
    const unsigned middle = third + random() % (third / 2);
    block(middle, middle + 1 + random() % (third / 2));
    block(top - 1 - random() % (third / 2), top);
    if (p.flashData > 0) {
        out << "        org     " << hex(p.programWords) << "\n";
        for (unsigned a = 0; a < p.flashData; ++a) out << "        dw      " << hex(random() & 0xFF) << "\n";
    }
    if (p.dataBytes > 0) {
        const unsigned quarter = p.dataBytes / 4;
        // gpasm counts an org in the data EEPROM in bytes of the file (data byte n stands at
        // org 2100h + 2n) and only below the end of the data EEPROM's word range: the second
        // block starts in the first half and may run on to the end.
        for (const unsigned from : {0u, quarter + random() % quarter}) {
            out << "        org     " << hex(0x2100 + 2 * from) << "\n";
            const unsigned count = 1 + random() % (from == 0 ? quarter : 2 * quarter);
            for (unsigned a = 0; a < count; ++a) out << "        de      " << hex(random() & 0xFF) << "\n";
        }
    }
    out << "        end\n";
    return path;
}

// srec_cmp of the chip's file against the assembler's, at the addresses the assembler's
// file covers, less an optional byte range [excludeFrom, excludeTo). Empty when they agree;
// otherwise srec_cmp's report.
inline std::string CompareWithAssembler(const TempFolder& folder, const std::string& chipHex, const std::string& asmHex,
                                        std::uint32_t excludeFrom = 0, std::uint32_t excludeTo = 0) {
    const std::string log = folder.file("srec_cmp.log");
    std::string range = "-crop -within '(' " + Quote(asmHex) + " -intel ')'";
    if (excludeTo > excludeFrom) range += " -exclude " + std::to_string(excludeFrom) + " " + std::to_string(excludeTo);
    const int status =
        Run("srec_cmp " + Quote(chipHex) + " -intel " + range + " " + Quote(asmHex) + " -intel " + range, log);
    return status == 0 ? std::string() : ReadText(log) + " (status " + std::to_string(status) + ")";
}

// The first few bytes where the chip differs from the assembler's file, for failure messages.
inline std::string FirstDifferences(const sim::ByteMap& chip, const std::string& asmHex) {
    std::ifstream in(asmHex);
    sim::ByteMap wanted;
    std::string error;
    if (!sim::readIntelHex(in, wanted, error)) return "cannot read " + asmHex + ": " + error;
    std::ostringstream out;
    int shown = 0;
    for (const auto& [address, value] : wanted) {
        const auto found = chip.find(address);
        if (found != chip.end() && found->second == value) continue;
        out << std::hex << " byte " << address << ": file " << int{value} << " chip "
            << (found == chip.end() ? std::string("none") : std::to_string(found->second)) << ";";
        if (++shown == 8) break;
    }
    return out.str();
}

// The messages of a run but the question a window asks once before the programmer's 13 V goes
// to a part whose document allows less ("VPP 10-12 V by DS41287C; this board gives 13 V").
inline std::vector<std::string> OtherThanBoardVpp(std::vector<std::string> texts) {
    std::erase_if(texts, [](const std::string& t) { return t.find("; this board gives 13 V") != std::string::npos; });
    return texts;
}

} // namespace vexor::test
