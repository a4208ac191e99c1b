// Device time of a full-memory Program on the simulated board against the floor the parts'
// programming documents allow, per part, in prototype and in production mode: every program
// word in use, IDs, the configuration, the data EEPROM where the part has one, the blank test
// on (so parts that have a program-only cycle may use it). The verify passes inside the
// Program (the window's "Comparing" steps) are counted apart: their device time and their
// clock bits are reported as verify_s and left out of device_s and floor_s.
//
// The floor is the documents' minimum for the cycles used plus every clock bit sent at two
// port writes of 1 us:
//  - 12/14-bit flash parts, from the per-part programming table: one cycle per word, or one
//    per row of the part's write latches, plus TDIS after each externally ended cycle, and
//    the data EEPROM cycles;
//  - EPROM parts: one pulse of 100 us for every pulse the cell needs and the over-programming
//    pulses after them (three per pulse, eleven on the 12-bit core);
//  - PIC18 parts, from the PIC18 family table: P9 + P10 for every write-buffer row, the ID
//    row and every configuration byte, and the self-timed data EEPROM write of every byte;
//  - serial EEPROMs: the self-timed write cycle of every page.
// Polls that only wait for a self-timed cycle to end add no bits to the floor: a serial
// EEPROM's floor counts the bits of its data, control and address bytes and one answered poll
// per page; a PIC18's leaves out every bit of its data EEPROM writes, WR polls and all.
// Reported per part and mode: device_s, floor_s, verify_s and device_per_floor (the goal is
// at most 1.3); and apart from those, settles_s, the device time spent in the board's waits
// around each powered session (before a session's first clock edge, after its last, and
// between sessions: the power-up and power-off settles and the supply-level changes), and
// transfer_per_floor, the rest of the device time against the floor. A run that does not end
// with "Operation OK" and the image in the chip reports an error in place of a figure.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "catalogue/device_line.h"
#include "catalogue/part_programming.h"
#include "catalogue/pic18_family.h"
#include "chip_memory.h"
#include "operations/program_command.h"
#include "session/context.h"
#include "session/scripted_frontend.h"
#include "sim/eeprom24_parts.h"
#include "sim/icsp_chip.h"
#include "sim/make_chip.h"
#include "sim/pic18_parts.h"
#include "sim/sim_clock.h"
#include "sim/simulated_port.h"

namespace {

using namespace vexor;

// Forwards to the board, counts the rising edges of CLOCK and splits the device time between
// the verify passes and the rest: the time between two accesses counts as verifying when the
// window showed a verify step at either of them (a pass sets its caption after its first
// accesses, and its last wait ends at the next pass's first access).
class PassMeter : public hardware::Port {
public:
    PassMeter(hardware::Port& inner, sim::SimClock& clock, const session::WindowModel& window)
        : inner_(inner), clock_(clock), window_(window), lastNs_(clock.nowNs()) {}
    bool open() override { return inner_.open(); }
    bool close() override { return inner_.close(); }
    bool write(std::uint16_t address, std::uint8_t value) override {
        account();
        if ((value & 0x02) != 0 && (last_ & 0x02) == 0) ++(verifying_ ? verifyRises : rises);
        transfer(value);
        last_ = value;
        return inner_.write(address, value);
    }
    bool read(std::uint16_t address, std::uint8_t& value) override {
        account();
        return inner_.read(address, value);
    }
    // Closes the count at the end of the run.
    void finish() { account(); }

    std::uint64_t rises = 0;
    std::uint64_t verifyRises = 0;
    std::uint64_t verifyNs = 0;
    std::uint64_t transferNs = 0; // outside the verify passes

private:
    // The time from one CLOCK edge to the next while the supply and programming-voltage
    // lines stay as they are: the transfers of a powered session and the cycles between
    // them, without the waits before a session's first clock and after its last.
    void transfer(std::uint8_t value) {
        constexpr std::uint8_t PowerLines = 0x7C;
        if ((value & PowerLines) != (last_ & PowerLines)) {
            inSession_ = false;
            return;
        }
        if (((value ^ last_) & 0x02) == 0) return;
        const std::uint64_t now = clock_.nowNs();
        if (inSession_ && !verifying_) transferNs += now - lastEdgeNs_;
        inSession_ = true;
        lastEdgeNs_ = now;
    }

    void account() {
        const std::uint64_t now = clock_.nowNs();
        const bool verifying = window_.txtStatus.caption.starts_with("Comparing");
        if (verifying_ || verifying) verifyNs += now - lastNs_;
        lastNs_ = now;
        verifying_ = verifying;
    }

    hardware::Port& inner_;
    sim::SimClock& clock_;
    const session::WindowModel& window_;
    std::uint64_t lastNs_;
    std::uint64_t lastEdgeNs_ = 0;
    std::uint8_t last_ = 0;
    bool verifying_ = false;
    bool inSession_ = false;
};

bool IsEprom(const catalogue::DeviceRecord& d) {
    return d.CoreType == catalogue::CoreOtp14a || d.CoreType == catalogue::CoreOtp14b ||
           d.CoreType == catalogue::CoreOtp12;
}

// The EPROM pulses a full image needs: for every word and ID the pulses the cell needs, and
// the over-programming pulses after them.
double EpromPulses(const sim::Chip& chip, const catalogue::DeviceRecord& d) {
    const auto* icsp = dynamic_cast<const sim::IcspChip*>(&chip);
    if (icsp == nullptr) return 0;
    const bool core12 = d.CoreType == catalogue::CoreOtp12;
    const double perPulse = core12 ? 12.0 : 4.0;
    std::uint32_t last = d.LastProgramAddress;
    if (d.OscCalMode == 2 || d.OscCalMode == 3 || d.OscCalMode == 7) --last; // the calibration word stays
    double pulses = 0;
    for (std::uint32_t a = 0; a <= last; ++a) pulses += icsp->pulseNeed(a) * perPulse;
    const std::uint32_t ids = core12 ? d.LastProgramAddress + 1 : 0x2000;
    for (std::uint32_t k = 0; k < 4; ++k) pulses += icsp->pulseNeed(ids + k) * perPulse;
    return pulses + 1; // the configuration word: one pulse
}

// The documents' minimum for the programming cycles of a full image, in seconds.
double CycleFloorSeconds(const std::string& device, const catalogue::DeviceRecord& d, const sim::Chip& chip) {
    if (d.CoreType == catalogue::CoreEeprom) {
        const auto* part = sim::findEeprom24Part(device);
        const double pages = (d.LastProgramAddress + 1.0) / d.PageSize;
        return part ? pages * static_cast<double>(part->writeCycleNs) / 1e9 : 0.0;
    }
    if (d.CoreType == catalogue::CorePic18) {
        const auto* part = catalogue::FindPic18Part(device);
        if (part == nullptr) return 0;
        const double rowSeconds = (part->programHoldUs + part->dischargeUs) / 1e6;
        const double rows = (d.LastProgramAddress + 1.0) * 2 / part->writeBufferBytes + 1; // + the ID row
        double configBytes = 0;
        for (const auto mask : part->configMask) configBytes += mask != 0 ? 1 : 0;
        const double dataSeconds = part->dataEepromBytes * static_cast<double>(sim::Pic18Timing::eepromWriteNs) / 1e9;
        return (rows + configBytes) * rowSeconds + dataSeconds;
    }
    if (IsEprom(d)) return EpromPulses(chip, d) * 100e-6;
    const auto found = catalogue::FindPartProgramming(device);
    if (!found) return 0;
    const auto& part = *found;
    const double words = d.LastProgramAddress + 1.0;
    const double dataBytes = d.LastDataAddress > 0 ? d.LastDataAddress + 1.0 : 0.0;
    const double programMs = part.selfTimedProgramOnly || part.latchWords > 1 || part.beginCycleMs == 0
                                 ? part.programOnlyCycleMs
                                 : part.beginCycleMs;
    // + 4 IDs and the configuration word; the erasable 12-bit parts load their IDs in rows too.
    const double idRows = d.CoreType == catalogue::CoreBaseline ? (4.0 + part.latchWords - 1) / part.latchWords : 4;
    const double rows = words / part.latchWords + static_cast<int>(idRows) + 1;
    const double rowMs = programMs + part.dischargeUs / 1000.0;
    const double dataMs = part.dataCycleMs > 0 ? part.dataCycleMs : part.programOnlyCycleMs;
    return (rows * rowMs + dataBytes * dataMs) / 1000.0;
}

// The image of a full Program: program memory, IDs, configuration and data EEPROM.
void FillImage(image::MemoryImage& image, const catalogue::DeviceRecord& d, const std::string& device) {
    bench::FillProgramMemory(image, d);
    if (d.CoreType == catalogue::CoreEeprom) return;
    if (d.CoreType == catalogue::CorePic18) {
        auto& pic18 = image.Pic18;
        for (std::size_t i = 0; i < pic18.Ids.size(); ++i) pic18.Ids[i] = static_cast<std::uint8_t>(i + 1);
        for (std::size_t i = 0; i < pic18.Data.size(); ++i) pic18.Data[i] = static_cast<std::uint8_t>((i * 37) & 0x7F);
        if (const auto* part = catalogue::FindPic18Part(device)) {
            pic18.Config = part->configFactory;
            pic18.ConfigKnown = true;
        }
        return;
    }
    const bool core12 = catalogue::IsTwelveBit(d.CoreType);
    const std::int32_t mask = core12 ? 0xFFF : 0x3FFF;
    std::uint32_t last = d.LastProgramAddress;
    if (d.OscCalMode == 2 || d.OscCalMode == 3 || d.OscCalMode == 7) --last; // the calibration word
    image.ProgramWords.fill(mask);
    for (std::uint32_t a = 0; a <= last; ++a)
        image.ProgramWords[a] = static_cast<std::int32_t>((a * 2654435761u) >> 7) & mask & 0x37FF;
    for (std::size_t i = 0; i < image.DataBytes.size(); ++i)
        image.DataBytes[i] = static_cast<std::int16_t>((i * 37) & 0xFF);
    image.IdWords = {1, 2, 3, 4};
    image.ConfigWord = d.ConfigFamily == 21 ? 0x1FF : mask;
}

// The program memory the run writes, in the chip's layout: the words that are not blank.
sim::ByteMap Written(const image::MemoryImage& image, const catalogue::DeviceRecord& d) {
    sim::ByteMap bytes = bench::ProgramBytes(image, d);
    if (d.CoreType == catalogue::CoreEeprom || d.CoreType == catalogue::CorePic18) return bytes;
    const std::uint32_t blank = catalogue::IsTwelveBit(d.CoreType) ? 0xFFF : 0x3FFF;
    for (std::uint32_t a = 0; a <= d.LastProgramAddress; ++a)
        if (static_cast<std::uint32_t>(image.ProgramWords[a]) == blank) {
            bytes.erase(2 * a);
            bytes.erase(2 * a + 1);
        }
    return bytes;
}

// What one Program of the full image took; error is empty when it did its work.
struct Run {
    std::string error;
    double deviceSeconds = 0; // without the verify passes
    double verifySeconds = 0;
    double transferSeconds = 0; // device time less the waits around each powered session
    double floorSeconds = 0;
};

Run ProgramOnce(const char* device, bool production, bool dataEeprom) {
    session::ScriptedFrontend frontend;
    auto clock = std::make_unique<sim::SimClock>();
    sim::SimClock& simClock = *clock;
    auto board = std::make_unique<sim::SimulatedPort>(simClock);
    sim::SimulatedPort& boardRef = *board;
    board->insertChip(sim::makeChip(device, 1, {}));
    session::Context c("/nonexistent", frontend, std::move(board), std::move(clock));
    c.lines.CalibrateTiming();
    c.lines.InitLines();
    if (catalogue::LoadDeviceRecord(std::string(VEXOR_RUNTIME_DIR) + "/device.ini", device, c.DeviceRecord).result !=
        catalogue::LookupResult::Found)
        return {.error = "no catalogue line"};
    const auto& d = c.DeviceRecord;
    c.window.panelDevice.caption = device;
    c.settings.DeviceName = device;
    c.settings.OperatingMode = production ? "PROD" : "PROT";
    c.VddMin = d.VddMin;
    c.VddMax = d.VddMax;
    c.window.chkTestBlank.checked = true;
    c.window.opEEdata.checked = dataEeprom && d.LastDataAddress > 0;
    FillImage(c.MemoryImage, d, device);
    PassMeter meter(boardRef, simClock, c.window);
    c.lines.setPort(meter);
    const std::uint64_t startNs = simClock.nowNs();
    operations::cmdWrite_Click(c);
    meter.finish();
    c.lines.setPort(boardRef);
    if (c.window.Statusbar.caption != "Operation OK")
        return {.error = "Program ended with \"" + c.window.Statusbar.caption + "\""};
    if (const std::string difference =
            bench::FirstDifference(boardRef.chip()->exportMemory(), Written(c.MemoryImage, d));
        !difference.empty())
        return {.error = "the chip does not hold the program: " + difference};
    Run run;
    run.deviceSeconds = static_cast<double>(simClock.nowNs() - startNs - meter.verifyNs) / 1e9;
    run.verifySeconds = static_cast<double>(meter.verifyNs) / 1e9;
    run.transferSeconds = static_cast<double>(meter.transferNs) / 1e9;
    run.floorSeconds = CycleFloorSeconds(device, d, *boardRef.chip());
    if (d.CoreType == catalogue::CoreEeprom) {
        // The acknowledge polls during the write cycles only wait for it: the bits the floor
        // counts are the data bytes, each page's control and address bytes and the poll that
        // is answered.
        const double pages = (d.LastProgramAddress + 1.0) / d.PageSize;
        run.floorSeconds += 9 * (d.LastProgramAddress + 1.0 + 4 * pages) * 2e-6;
    } else {
        run.floorSeconds += static_cast<double>(meter.rises) * 2e-6;
    }
    return run;
}

void ProgramFullMemory(benchmark::State& state, const char* device, bool production) {
    state.SetLabel(std::string(device) + (production ? ", production" : ", prototype"));
    for (auto _ : state) {
        Run run = ProgramOnce(device, production, true);
        if (run.error.empty() && std::string_view(device).starts_with("18F")) {
            // The data EEPROM writes are polled until WR clears: the floor counts their
            // self-timed writes (CycleFloorSeconds does in both runs) and none of their bits,
            // so it takes the bits of a run without them.
            const Run without = ProgramOnce(device, production, false);
            run.error = without.error;
            run.floorSeconds = without.floorSeconds;
        }
        if (!run.error.empty()) {
            state.SkipWithError(run.error.c_str());
            break;
        }
        state.counters["device_s"] = run.deviceSeconds;
        state.counters["floor_s"] = run.floorSeconds;
        state.counters["verify_s"] = run.verifySeconds;
        state.counters["device_per_floor"] = run.deviceSeconds / run.floorSeconds;
        state.counters["settles_s"] = run.deviceSeconds - run.transferSeconds;
        state.counters["transfer_per_floor"] = run.transferSeconds / run.floorSeconds;
    }
}

#define VEXOR_FLOOR(part)                                                                                              \
    BENCHMARK_CAPTURE(ProgramFullMemory, part##_prototype, #part, false)                                               \
        ->Unit(benchmark::kSecond)                                                                                     \
        ->Iterations(1)                                                                                                \
        ->UseRealTime();                                                                                               \
    BENCHMARK_CAPTURE(ProgramFullMemory, part##_production, #part, true)                                               \
        ->Unit(benchmark::kSecond)                                                                                     \
        ->Iterations(1)                                                                                                \
        ->UseRealTime()

VEXOR_FLOOR(16F84A);
VEXOR_FLOOR(16F877);
VEXOR_FLOOR(16F877A);
VEXOR_FLOOR(12F683);
VEXOR_FLOOR(16F887);
VEXOR_FLOOR(16F628A);
VEXOR_FLOOR(12F675);
VEXOR_FLOOR(16F88);
VEXOR_FLOOR(16F77);
VEXOR_FLOOR(16C74);
VEXOR_FLOOR(12C508A);
VEXOR_FLOOR(12F508);
VEXOR_FLOOR(16F57);
VEXOR_FLOOR(18F452);
VEXOR_FLOOR(24LC515);

} // namespace
