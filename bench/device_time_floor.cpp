// SPDX-License-Identifier: GPL-3.0-or-later
// Device time of a whole Program on the simulated board against the floor the parts'
// programming documents and the board allow, per part: prototype and production mode, each
// without and with the blank test, of a full image (every program word in use, IDs, the
// configuration, the data EEPROM where the part has one), verify included.
//
// The floor is
//  - the documents' minimum for the cycles the job needs:
//    - 12/14-bit flash parts, from the per-part programming table: one bulk erase, then one
//      program-only cycle per word or per row of the part's write latches where the part has
//      that cycle (else the cycle its document requires; the mid-range rows parts' internally
//      timed one, see CycleFloorSeconds), TDIS after each externally ended cycle, the ID
//      words, the configuration word and the data EEPROM cycles;
//    - EPROM parts: one pulse of 100 us for every pulse the cell needs and the over-programming
//      pulses after them (three per pulse, eleven on the 12-bit core);
//    - PIC18 parts, from the PIC18 family table: the bulk erase, P9 + P10 for every
//      write-buffer row, the ID row and every configuration byte, and the self-timed data
//      EEPROM write of every byte;
//    - serial EEPROMs: the self-timed write cycle of every page;
//  - plus every clock bit sent, the blank test's and the verify's reads among them, at two
//    port writes of 1 us (polls that only wait for a self-timed cycle to end add none: a serial
//    EEPROM's write counts the bits of its data, control and address bytes and one answered
//    poll per page; a PIC18's leaves out the bits of its data EEPROM writes, WR polls and all);
//  - plus the board's waits (hardware::BoardWaits, at their defaults) of the fewest sessions
//    the job needs: in prototype mode one session to program and verify on the parts whose
//    counter a command puts back (PIC18 table pointer, serial-EEPROM address) and two on the
//    others (the verify must start again at address 0); in production mode a session each
//    for the blank test at VDD min, programming at 5.0 V, the verify at VDD min and the verify
//    at VDD max, where a level above the one before is reached inside a session on the parts
//    that put their counter back. Each session pays the power-up wait (and the 18-pin wait on
//    the parts that take it); between two sessions the power-off wait, or the level change
//    when it is longer (the level moves while the part is off); a level change inside a
//    session its wait; the run ends with the after-operation wait, inside which the level goes
//    back to 5.0 V. A serial EEPROM's one session waits its own 250 ms power-up and nothing
//    after.
// Reported per part, mode and blank test: device_s, floor_s and device_per_floor (the goal is at
// most 1.25); sessions and level_changes the run made against floor_sessions and
// floor_level_changes; waits_s, the device time outside the powered sessions' transfers, against
// floor_waits_s; tenth_board_s, the device time of the same run on a board measured at a tenth
// of the default waits (its reset pulse kept at 110 ms: the simulated board's level counter
// needs a low of 100 ms), and tenth_saves_s; wall_pct, the wall time of the run as a share of its device time
// (the goal is under 1 %). A run that does not end with "Operation OK" and the image in the
// chip reports an error in place of a figure.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/device_line.h"
#include "catalogue/fuse_names.h"
#include "catalogue/part_programming.h"
#include "catalogue/pic18_family.h"
#include "chip_memory.h"
#include "hardware/board_waits.h"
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

// Forwards to the board and counts what the run did: the rising edges of CLOCK (apart for the
// verify passes: the time between two accesses counts as verifying when the window showed a
// verify step at either of them), the power-ups (the supply switched on), the level changes
// (a burst of step-line pulses, or a reset pulse), and the device time of the powered
// sessions' transfers.
class PassMeter : public hardware::Port {
public:
    PassMeter(hardware::Port& inner, sim::SimClock& clock, const session::WindowModel& window)
        : inner_(inner), clock_(clock), window_(window), lastNs_(clock.nowNs()) {}
    bool open() override { return inner_.open(); }
    bool close() override { return inner_.close(); }
    bool write(std::uint16_t address, std::uint8_t value) override {
        account();
        if ((value & 0x02) != 0 && (last_ & 0x02) == 0) ++(verifying_ ? verifyRises : rises);
        if ((value & 0x04) == 0 && (last_ & 0x04) != 0) ++powerUps;
        steps(value);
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
    int powerUps = 0;
    int levelChanges = 0;
    std::uint64_t transferNs = 0;

private:
    // A step-line pulse that comes a millisecond or more after the line last rose starts a
    // level change of its own; the pulses of one change follow each other at once.
    void steps(std::uint8_t value) {
        const bool was = (last_ & 0x40) != 0;
        const bool now = (value & 0x40) != 0;
        if (was && !now && (!stepRoseNs_ || clock_.nowNs() - *stepRoseNs_ >= 1'000'000)) ++levelChanges;
        if (!was && now) stepRoseNs_ = clock_.nowNs();
    }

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
        if (inSession_) transferNs += now - lastEdgeNs_;
        inSession_ = true;
        lastEdgeNs_ = now;
    }

    void account() { verifying_ = window_.txtStatus.caption.starts_with("Comparing"); }

    hardware::Port& inner_;
    sim::SimClock& clock_;
    const session::WindowModel& window_;
    std::uint64_t lastNs_;
    std::uint64_t lastEdgeNs_ = 0;
    std::optional<std::uint64_t> stepRoseNs_;
    std::uint8_t last_ = 0x7C;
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
        return part->bulkEraseMs / 1000.0 + (rows + configBytes) * rowSeconds + dataSeconds;
    }
    if (IsEprom(d)) return EpromPulses(chip, d) * 100e-6;
    const auto found = catalogue::FindPartProgramming(device);
    if (!found) return 0;
    const auto& part = *found;
    const double words = d.LastProgramAddress + 1.0;
    const double dataBytes = d.LastDataAddress > 0 ? d.LastDataAddress + 1.0 : 0.0;
    // The mid-range rows parts (12F683, 16F91X, 16F88X) are written with the internally timed
    // Begin Programming (TPROG1): their externally timed cycle is given only for 10-40 degrees C
    // where it is shorter (TPROG2, DS41287C Table 6-1), and the program does not rely on the
    // room's temperature.
    const bool rowsTimedInside = d.CoreType == catalogue::CoreFlashMid && part.beginCycleMs > 0;
    const double programMs =
        !rowsTimedInside && (part.selfTimedProgramOnly || part.latchWords > 1 || part.beginCycleMs == 0)
            ? part.programOnlyCycleMs
            : part.beginCycleMs;
    // + 4 IDs and the configuration word; the erasable 12-bit parts load their IDs in rows too.
    const double idRows = d.CoreType == catalogue::CoreBaseline ? (4.0 + part.latchWords - 1) / part.latchWords : 4;
    const double rows = words / part.latchWords + static_cast<int>(idRows) + 1;
    const double rowMs = programMs + part.dischargeUs / 1000.0;
    const double dataMs = part.dataCycleMs > 0 ? part.dataCycleMs : part.programOnlyCycleMs;
    return (part.bulkEraseMs + rows * rowMs + dataBytes * dataMs) / 1000.0;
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

// The board's waits of the fewest sessions the job needs (see the top of the file).
struct FloorWaits {
    double seconds = 0;
    int sessions = 0;
    int levelChanges = 0;
};

FloorWaits FloorBoardWaits(const std::string& device, const catalogue::DeviceRecord& d, bool production,
                           bool blankTest) {
    const hardware::BoardWaits w;
    if (d.CoreType == catalogue::CoreEeprom) return {0.250, 1, 0};
    const bool putsCounterBack = d.CoreType == catalogue::CorePic18;
    const bool exempt = device.starts_with("16F81") || device.starts_with("16C55");
    const double up = w.powerUpMs + (d.PinCount == 18 && !exempt ? w.powerUp18PinMs : 0);
    const double toFive = w.resetPulseMs + w.levelChangeMs;
    FloorWaits f;
    double ms = 0;
    if (!production) {
        f.sessions = putsCounterBack ? 1 : 2;
        ms = f.sessions * up + (f.sessions - 1) * static_cast<double>(w.powerOffMs) + w.afterOperationMs;
    } else {
        // The levels of the job in order.
        constexpr double Min = 1, Five = 2, Max = 3; // in the order of their voltages
        std::vector<double> levels;
        if (blankTest && d.CoreType != catalogue::CorePic18) levels.push_back(Min);
        for (const double l : {Five, Min, Max}) levels.push_back(l);
        double at = Five; // the idle level
        bool powered = false;
        for (const double l : levels) {
            const bool moves = l != at;
            const double change = l == Five ? toFive : w.levelChangeMs;
            if (moves) ++f.levelChanges;
            // Upwards (or to 5.0 V) inside a session where the counter can be put back.
            const bool inSession = powered && putsCounterBack && moves && (l == Five || l > at);
            if (inSession) {
                ms += change;
            } else {
                if (powered)
                    ms += std::max<double>(w.powerOffMs, moves ? change : 0);
                else if (moves)
                    ms += change;
                ms += up;
                ++f.sessions;
                powered = true;
            }
            at = l;
        }
        if (at != Five) ++f.levelChanges;
        ms += std::max<double>(w.afterOperationMs, at != Five ? w.resetPulseMs : 0);
    }
    f.seconds = ms / 1000.0;
    return f;
}

// What one Program of the full image took; error is empty when it did its work.
struct Run {
    std::string error;
    double deviceSeconds = 0;
    double transferSeconds = 0; // device time of the powered sessions' transfers
    double wallSeconds = 0;
    double cycleSeconds = 0; // the documents' minimum for the cycles
    std::uint64_t rises = 0; // outside the verify passes
    std::uint64_t verifyRises = 0;
    int sessions = 0;
    int levelChanges = 0;
};

Run ProgramOnce(const char* device, bool production, bool blankTest, bool dataEeprom,
                const hardware::BoardWaits& waits = {}) {
    session::ScriptedFrontend frontend;
    auto clock = std::make_unique<sim::SimClock>();
    sim::SimClock& simClock = *clock;
    auto board = std::make_unique<sim::SimulatedPort>(simClock);
    sim::SimulatedPort& boardRef = *board;
    board->insertChip(sim::makeChip(device, 1, {}));
    session::Context c("/nonexistent", frontend, std::move(board), std::move(clock));
    c.lines.setBoardWaits(waits);
    c.lines.CalibrateTiming();
    c.lines.InitLines();
    const std::string catalogue = std::string(VEXOR_RUNTIME_DIR) + "/device.ini";
    if (catalogue::LoadDeviceRecord(catalogue, device, c.DeviceRecord).result != catalogue::LookupResult::Found)
        return {.error = "no catalogue line"};
    const auto& d = c.DeviceRecord;
    // The configuration names tell which bits of the configuration word protect memory.
    std::int16_t parity = 0;
    catalogue::LoadFuseNames(catalogue, d.ConfigFamily, c.FuseNameTable, parity);
    c.window.panelDevice.caption = device;
    c.settings.DeviceName = device;
    c.settings.OperatingMode = production ? "PROD" : "PROT";
    c.VddMin = d.VddMin;
    c.VddMax = d.VddMax;
    c.window.chkTestBlank.checked = blankTest;
    c.window.opEEdata.checked = dataEeprom && d.LastDataAddress > 0;
    FillImage(c.MemoryImage, d, device);
    PassMeter meter(boardRef, simClock, c.window);
    c.lines.setPort(meter);
    const std::uint64_t startNs = simClock.nowNs();
    const auto wallStart = std::chrono::steady_clock::now();
    operations::cmdWrite_Click(c);
    const auto wallEnd = std::chrono::steady_clock::now();
    meter.finish();
    c.lines.setPort(boardRef);
    if (c.window.Statusbar.caption != "Operation OK") {
        std::string told;
        for (const auto& m : frontend.messages) told += " / " + m.text + " " + m.cause;
        return {.error = "Program ended with \"" + c.window.Statusbar.caption + "\"" + told};
    }
    if (const std::string difference =
            bench::FirstDifference(boardRef.chip()->exportMemory(), Written(c.MemoryImage, d));
        !difference.empty())
        return {.error = "the chip does not hold the program: " + difference};
    Run run;
    run.deviceSeconds = static_cast<double>(simClock.nowNs() - startNs) / 1e9;
    run.transferSeconds = static_cast<double>(meter.transferNs) / 1e9;
    run.wallSeconds = std::chrono::duration<double>(wallEnd - wallStart).count();
    run.cycleSeconds = CycleFloorSeconds(device, d, *boardRef.chip());
    run.rises = meter.rises;
    run.verifyRises = meter.verifyRises;
    run.sessions = meter.powerUps;
    run.levelChanges = meter.levelChanges;
    return run;
}

// The documents' and the wire's part of the floor: the cycles and the bits.
double CyclesAndBits(const char* device, const catalogue::DeviceRecord& d, const Run& run, const Run& withoutData) {
    if (d.CoreType == catalogue::CoreEeprom) {
        // The acknowledge polls during the write cycles only wait for it: the bits the floor
        // counts are the data bytes, each page's control and address bytes and the poll that
        // is answered, then the read-back.
        const double pages = (d.LastProgramAddress + 1.0) / d.PageSize;
        return run.cycleSeconds + 9 * (d.LastProgramAddress + 1.0 + 4 * pages) * 2e-6 +
               static_cast<double>(run.verifyRises) * 2e-6;
    }
    // The PIC18 data EEPROM writes are polled until WR clears: the floor takes the bits of a
    // run that writes none, and the verify's bits of the run itself.
    const std::uint64_t rises = std::string_view(device).starts_with("18F") ? withoutData.rises : run.rises;
    return run.cycleSeconds + static_cast<double>(rises + run.verifyRises) * 2e-6;
}

void ProgramFullMemory(benchmark::State& state, const char* device, bool production, bool blankTest) {
    state.SetLabel(std::string(device) + (production ? ", production" : ", prototype") +
                   (blankTest ? ", blank test" : ""));
    for (auto _ : state) {
        const Run run = ProgramOnce(device, production, blankTest, true);
        Run withoutData;
        if (run.error.empty() && std::string_view(device).starts_with("18F"))
            withoutData = ProgramOnce(device, production, blankTest, false);
        // A board measured at a tenth of the default waits. The simulated board's level
        // counter goes back to 5.0 V only on a low of 100 ms or more, and a wait counted in
        // whole milliseconds may end up to one short: its reset pulse stays at 110 ms.
        hardware::BoardWaits tenth;
        tenth.powerUpMs /= 10;
        tenth.powerUp18PinMs /= 10;
        tenth.powerOffMs /= 10;
        tenth.levelChangeMs /= 10;
        tenth.resetPulseMs = 110;
        tenth.afterOperationMs /= 10;
        const Run fast = run.error.empty() ? ProgramOnce(device, production, blankTest, true, tenth) : Run{};
        const std::string error = !run.error.empty()           ? run.error
                                  : !withoutData.error.empty() ? withoutData.error
                                                               : fast.error;
        if (!error.empty()) {
            state.SkipWithError(error.c_str());
            break;
        }
        catalogue::DeviceRecord d;
        (void)catalogue::LoadDeviceRecord(std::string(VEXOR_RUNTIME_DIR) + "/device.ini", device, d);
        const FloorWaits waits = FloorBoardWaits(device, d, production, blankTest);
        const double floor = CyclesAndBits(device, d, run, withoutData) + waits.seconds;
        state.counters["device_s"] = run.deviceSeconds;
        state.counters["floor_s"] = floor;
        state.counters["device_per_floor"] = run.deviceSeconds / floor;
        state.counters["sessions"] = run.sessions;
        state.counters["floor_sessions"] = waits.sessions;
        state.counters["level_changes"] = run.levelChanges;
        state.counters["floor_level_changes"] = waits.levelChanges;
        state.counters["waits_s"] = run.deviceSeconds - run.transferSeconds;
        state.counters["floor_waits_s"] = waits.seconds;
        state.counters["tenth_board_s"] = fast.deviceSeconds;
        state.counters["tenth_saves_s"] = run.deviceSeconds - fast.deviceSeconds;
        state.counters["wall_pct"] = 100.0 * run.wallSeconds / run.deviceSeconds;
    }
}

#define VEXOR_FLOOR_MODE(part, mode, production, blank)                                                                \
    BENCHMARK_CAPTURE(ProgramFullMemory, part##_##mode, #part, production, blank)                                      \
        ->Unit(benchmark::kSecond)                                                                                     \
        ->Iterations(1)                                                                                                \
        ->UseRealTime()
#define VEXOR_FLOOR(part)                                                                                              \
    VEXOR_FLOOR_MODE(part, prototype, false, false);                                                                   \
    VEXOR_FLOOR_MODE(part, prototype_blank, false, true);                                                              \
    VEXOR_FLOOR_MODE(part, production, true, false);                                                                   \
    VEXOR_FLOOR_MODE(part, production_blank, true, true)

VEXOR_FLOOR(16F84A);
VEXOR_FLOOR(16F877);
VEXOR_FLOOR(16F877A);
VEXOR_FLOOR(16F628A);
VEXOR_FLOOR(12F675);
VEXOR_FLOOR(16F88);
VEXOR_FLOOR(16F77);
VEXOR_FLOOR(16C74);
VEXOR_FLOOR(12C508A);
VEXOR_FLOOR(12F683);
VEXOR_FLOOR(16F887);
VEXOR_FLOOR(12F508);
VEXOR_FLOOR(16F57);
VEXOR_FLOOR(18F452);
VEXOR_FLOOR(24LC515);

} // namespace
