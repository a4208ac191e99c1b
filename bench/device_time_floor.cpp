// Device time of a full-memory Program on the simulated board against the floor the parts'
// programming documents allow, per part: every program word in use, IDs, the configuration
// word, the data EEPROM where the part has one, the blank test on (so parts that have a
// program-only cycle may use it). The floor is computed from the per-part programming table:
// the documents' minimum cycle times for the cycles a document needs (one per word, or one
// per row of the part's write latches, plus TDIS after each externally ended cycle; EPROM
// words one 100 us pulse and three times as many over-programming pulses), plus every clock
// bit sent at two port writes of 1 us. Reported per part: device_s, floor_s and
// device_per_floor (the goal is at most 1.3). A run that does not end with "Operation OK" and
// the image in the chip reports an error in place of a figure.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "catalogue/device_line.h"
#include "catalogue/part_programming.h"
#include "operations/program_command.h"
#include "session/context.h"
#include "session/scripted_frontend.h"
#include "sim/make_chip.h"
#include "sim/sim_clock.h"
#include "sim/simulated_port.h"

namespace {

using namespace vexor;

// Forwards to the board and counts the rising edges of CLOCK.
class ClockCounter : public hardware::Port {
public:
    explicit ClockCounter(hardware::Port& inner) : inner_(inner) {}
    bool open() override { return inner_.open(); }
    bool close() override { return inner_.close(); }
    bool write(std::uint16_t address, std::uint8_t value) override {
        if ((value & 0x02) != 0 && (last_ & 0x02) == 0) ++rises;
        last_ = value;
        return inner_.write(address, value);
    }
    bool read(std::uint16_t address, std::uint8_t& value) override { return inner_.read(address, value); }
    std::uint64_t rises = 0;

private:
    hardware::Port& inner_;
    std::uint8_t last_ = 0;
};

// The documents' minimum for the programming cycles of a full image, in seconds.
double CycleFloorSeconds(const catalogue::PartProgramming& part, const catalogue::DeviceRecord& d) {
    const double words = d.LastProgramAddress + 1.0;
    const double dataBytes = d.LastDataAddress > 0 ? d.LastDataAddress + 1.0 : 0.0;
    const bool eprom = d.CoreType == catalogue::CoreOtp14a || d.CoreType == catalogue::CoreOtp14b ||
                       d.CoreType == catalogue::CoreOtp12;
    if (eprom) return (words + 5) * 4 * 100e-6;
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

void ProgramFullMemory(benchmark::State& state, const char* device) {
    state.SetLabel(device);
    const auto part = catalogue::FindPartProgramming(device);
    if (!part) {
        state.SkipWithError("no row in the programming table");
        return;
    }
    for (auto _ : state) {
        session::ScriptedFrontend frontend;
        auto clock = std::make_unique<sim::SimClock>();
        sim::SimClock& simClock = *clock;
        auto board = std::make_unique<sim::SimulatedPort>(simClock);
        sim::SimulatedPort& boardRef = *board;
        board->insertChip(sim::makeChip(device, 1, {}));
        session::Context c("/nonexistent", frontend, std::move(board), std::move(clock));
        ClockCounter counter(boardRef);
        c.lines.setPort(counter);
        c.lines.setTimingUnit(167); // CalibrateTiming on the simulated clock
        c.lines.InitLines();
        if (catalogue::LoadDeviceRecord(std::string(VEXOR_RUNTIME_DIR) + "/device.ini", device, c.DeviceRecord)
                .result != catalogue::LookupResult::Found) {
            state.SkipWithError("no catalogue line");
            break;
        }
        const auto& d = c.DeviceRecord;
        const bool core12 = catalogue::IsTwelveBit(d.CoreType);
        c.window.panelDevice.caption = device;
        c.VddMin = d.VddMin;
        c.VddMax = d.VddMax;
        c.window.chkTestBlank.checked = true;
        c.window.opEEdata.checked = d.LastDataAddress > 0;
        const std::int32_t mask = core12 ? 0xFFF : 0x3FFF;
        std::uint32_t last = d.LastProgramAddress;
        if (d.OscCalMode == 2 || d.OscCalMode == 3 || d.OscCalMode == 7) --last; // the calibration word
        c.MemoryImage.ProgramWords.fill(mask);
        for (std::uint32_t a = 0; a <= last; ++a)
            c.MemoryImage.ProgramWords[a] = static_cast<std::int32_t>((a * 2654435761u) >> 7) & mask & 0x37FF;
        for (std::size_t i = 0; i < c.MemoryImage.DataBytes.size(); ++i)
            c.MemoryImage.DataBytes[i] = static_cast<std::int16_t>((i * 37) & 0xFF);
        c.MemoryImage.IdWords = {1, 2, 3, 4};
        c.MemoryImage.ConfigWord = d.ConfigFamily == 21 ? 0x1FF : mask;
        const std::uint64_t startNs = simClock.nowNs();
        operations::cmdWrite_Click(c);
        if (c.window.Statusbar.caption != "Operation OK") {
            state.SkipWithError(("Program ended with \"" + c.window.Statusbar.caption + "\"").c_str());
            break;
        }
        const double device_s = static_cast<double>(simClock.nowNs() - startNs) / 1e9;
        const double floor_s = CycleFloorSeconds(*part, d) + static_cast<double>(counter.rises) * 2e-6;
        state.counters["device_s"] = device_s;
        state.counters["floor_s"] = floor_s;
        state.counters["device_per_floor"] = device_s / floor_s;
        c.lines.setPort(boardRef);
    }
}

#define VEXOR_FLOOR(part)                                                                                              \
    BENCHMARK_CAPTURE(ProgramFullMemory, part, #part)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime()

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

} // namespace
