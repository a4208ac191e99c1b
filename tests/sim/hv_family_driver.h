// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A test-only host for the later high-voltage 12- and 14-bit families, written from their
// programming documents: entry VDD first then VPP (or VPP first where a document allows it), six-bit
// commands and 16-clock data frames, the documents' cycle times with a small margin. It builds on
// the line-level host of icsp_driver.h and knows nothing of the program's protocol code.

#include <cstdint>
#include <memory>
#include <string>

#include "icsp_driver.h"
#include "sim/baseline_flash_chip.h"
#include "sim/hv_family_parts.h"
#include "sim/icsp_chip.h"

namespace vexor::sim::testing {

namespace hv {
// Baseline (12-bit) commands: DS41228E Table 3-1, DS41316B Table 3-1, DS41243B Table 2-1.
constexpr unsigned Load = 0x02, Read = 0x04, Increment = 0x06, Begin = 0x08, End = 0x0E, BulkErase = 0x09;
// Mid-range: DS41284C Table 4-1 and DS40245B Table 2-1 begin with 18h; DS30492B and DS39588A with 8.
constexpr unsigned LoadConfig = 0x00, BeginOnly = 0x18, End61x = 0x0A;
constexpr unsigned Blank12 = 0x0FFF, Blank14 = 0x3FFF;
} // namespace hv

class HvHost : public Host {
public:
    BaselineFlashChip& insertBaseline(const std::string& name, std::uint64_t seed = 1, const FaultSpec& faults = {}) {
        auto chip = std::make_unique<BaselineFlashChip>(*findHvBaselinePart(name), seed, faults);
        BaselineFlashChip& ref = *chip;
        port.insertChip(std::move(chip), faults);
        return ref;
    }
    IcspChip& insertMidrange(const std::string& name, std::uint64_t seed = 1, const FaultSpec& faults = {}) {
        auto chip = std::make_unique<IcspChip>(*findHvMidrangePart(name), seed, faults);
        IcspChip& ref = *chip;
        port.insertChip(std::move(chip), faults);
        return ref;
    }

    // --- baseline ---------------------------------------------------------------------
    void load12(unsigned w) { load(w, hv::Load, 12); }
    unsigned read12() { return read(hv::Read, 12); }
    // The two bits above the twelve as the part drives them.
    unsigned readTop2() {
        command(hv::Read);
        return readWord(14) >> 12;
    }
    // Begin Programming, TPROG, End Programming, TDIS (100 us).
    void cycle12(double progUs) {
        command(hv::Begin);
        waitUs(progUs);
        command(hv::End);
        waitUs(110);
    }
    void bulkErase12(double us = 10050) {
        command(hv::BulkErase);
        waitUs(us);
    }
    // From entry (the counter at the configuration word, its top value) to a counter address.
    void toCounter(const BaselineFlashPart& p, unsigned counter) {
        if (counter != p.configCounter) increment(counter + 1u);
    }
    void write12(const BaselineFlashPart& p, unsigned counter, unsigned word) {
        powerUp();
        toCounter(p, counter);
        load12(word);
        cycle12(p.progUs + 20.0);
        powerDown();
    }
    unsigned read12At(const BaselineFlashPart& p, unsigned counter) {
        powerUp();
        toCounter(p, counter);
        const unsigned w = read12();
        powerDown();
        return w;
    }
    void erase12At(const BaselineFlashPart& p, unsigned counter) {
        powerUp();
        toCounter(p, counter);
        bulkErase12();
        powerDown();
    }

    // --- mid-range --------------------------------------------------------------------
    // The part's programming cycle (externally timed, program only), ended after its time, then TDIS.
    void cycle14(const PicPart& p, double extraUs = 20) {
        const bool only = p.beginOnly.kind != CycleKind::None;
        command(only ? hv::BeginOnly : hv::Begin);
        waitUs((only ? p.beginOnly.us : p.begin.us) + extraUs);
        command(p.endCommand);
        waitUs(p.dischargeUs + 10.0);
    }
    void bulkErase14(const PicPart& p) {
        command(hv::BulkErase);
        waitUs(p.bulkEraseUs + 50.0);
    }
    void toConfig14(unsigned address) {
        load(hv::Blank14, hv::LoadConfig);
        increment(address - 0x2000);
    }
    void write14(const PicPart& p, unsigned address, unsigned word) {
        powerUp(0, p.vppFirst);
        if (address >= 0x2000)
            toConfig14(address);
        else
            increment(address);
        load(word);
        cycle14(p);
        powerDown();
    }
    unsigned read14(const PicPart& p, unsigned address) {
        powerUp(0, p.vppFirst);
        if (address >= 0x2000)
            toConfig14(address);
        else
            increment(address);
        const unsigned w = read();
        powerDown();
        return w;
    }
    // Bulk erase with the counter in program memory, or at a configuration-memory address.
    void erase14(const PicPart& p, unsigned address = 0) {
        powerUp(0, p.vppFirst);
        if (address >= 0x2000) toConfig14(address);
        bulkErase14(p);
        powerDown();
    }
    // The supply at a step position (0.0392 V a step, 128 = 5.0 V), moved with VDD off.
    void supplyStep(unsigned position) { stepTo(128, position); }
};

} // namespace vexor::sim::testing
