// SPDX-License-Identifier: GPL-3.0-or-later
// The three per-part tables (the program's programming table with its device IDs, the wire
// check's own table and the simulator's part rows) are written apart on purpose; they all stand
// on the same documents, so where two of them hold a value for the same part it must be the
// same value. Each table is read into the values it gives, and every pair is compared.

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "catalogue/device_ids.h"
#include "catalogue/part_programming.h"
#include "catalogue/pic18_family.h"
#include "sim/baseline_flash_parts.h"
#include "sim/eeprom24_parts.h"
#include "sim/hv_family_parts.h"
#include "sim/pic18_parts.h"
#include "sim/pic_part.h"
#include "wire/part_rules.h"

namespace vexor {
namespace {

// What a table says about one part; a value the table does not hold is left empty.
struct Values {
    std::optional<std::string> document;
    std::optional<bool> vppFirst;
    std::optional<double> holdUs;      // VPP to VDD, VPP-first parts
    std::optional<double> vppWithinUs; // VDD to VPP at most (0: no limit)
    std::optional<unsigned> latches;
    std::optional<double> beginMs;       // self-timed Begin Programming 001000, program memory
    std::optional<double> dataMs;        // its data-memory cycle
    std::optional<double> programOnlyMs; // the program-only cycle
    std::optional<double> bulkEraseMs;
    std::optional<double> tdisUs;
    std::optional<unsigned> deviceId;
    std::optional<double> vppMin, vppMax;
    std::optional<bool> vppMinAboveVdd;
    std::optional<double> programVddMin, programVddMax, programOnlyVddMin, eraseVddMin, eraseVddMax;
    // PIC18: P9, P10, P11, the write buffer; serial EEPROMs: page, address bytes, size.
    std::optional<double> p9Us, p10Us, p11Us;
    std::optional<unsigned> writeBuffer, pageBytes, addressBytes, bytes;
};

std::string Upper(std::string_view name) {
    std::string out;
    for (const char c : name) out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

template <typename T> std::optional<T> IfSet(T value) {
    return value > T{} ? std::optional<T>(value) : std::nullopt;
}

// --- the program's table ---------------------------------------------------------------------

Values FromCatalogue(std::string_view name, const catalogue::PartProgramming& p) {
    Values v;
    v.document = std::string(p.document);
    v.vppFirst = p.entry == catalogue::EntryOrder::VppFirst;
    if (*v.vppFirst) v.holdUs = p.entryHoldUs;
    v.vppWithinUs = p.vppWithinUs;
    v.latches = p.latchWords;
    v.beginMs = IfSet(p.beginCycleMs > 0 ? p.beginCycleMs : p.eraseProgramCycleMs);
    v.dataMs = IfSet(p.dataCycleMs);
    v.programOnlyMs = IfSet(p.programOnlyCycleMs);
    v.bulkEraseMs = p.bulkEraseMs;
    v.tdisUs = p.dischargeUs;
    if (const auto id = catalogue::FindDeviceId(name)) v.deviceId = id->id;
    v.vppMin = p.vpp.min;
    v.vppMax = p.vpp.max;
    v.vppMinAboveVdd = p.vpp.minAboveVdd;
    v.programVddMin = p.programVdd.min;
    v.programVddMax = p.programVdd.max;
    v.programOnlyVddMin = p.programOnlySupply().min;
    v.eraseVddMin = p.eraseVdd.min;
    v.eraseVddMax = p.eraseVdd.max;
    return v;
}

Values FromCatalogue18(const catalogue::Pic18Part& p) {
    Values v;
    v.document = catalogue::DocumentName(p);
    v.vppFirst = false;
    v.deviceId = p.deviceId;
    v.vppMin = p.vpp.min;
    v.vppMax = p.vpp.max;
    v.vppMinAboveVdd = p.vpp.minAboveVdd;
    v.programVddMin = p.writeVdd.min;
    v.programVddMax = p.writeVdd.max;
    v.eraseVddMin = p.bulkEraseVdd.min;
    v.p9Us = p.programHoldUs;
    v.p10Us = p.dischargeUs;
    v.p11Us = p.bulkEraseMs * 1000.0;
    v.writeBuffer = p.writeBufferBytes;
    return v;
}

// --- the wire check's table ---------------------------------------------------------------------

Values FromWire(const wire::PartRules& r) {
    Values v;
    v.document = r.document;
    if (r.family == wire::Family::Eeprom24) {
        v.pageBytes = r.pageBytes;
        v.addressBytes = static_cast<unsigned>(r.addressBytes);
        v.bytes = r.bytes;
        return v;
    }
    v.vppFirst = r.entry == wire::EntryOrder::VppFirst;
    if (*v.vppFirst) v.holdUs = r.tppdpUs;
    v.vppMin = r.vppMin;
    v.vppMax = r.vppMax;
    v.vppMinAboveVdd = r.vppMinAboveVdd;
    v.programVddMin = r.programVddMin;
    v.programVddMax = r.programVddMax;
    v.eraseVddMin = r.eraseVddMin;
    v.eraseVddMax = r.eraseVddMax;
    if (r.family == wire::Family::Pic18) {
        v.p9Us = r.p9Us;
        v.p10Us = r.p10Us;
        v.p11Us = r.p11Us;
        return v;
    }
    v.tdisUs = r.tdisUs;
    if (r.family != wire::Family::Flash14) return v; // EPROM pulses: no cycle table of their own
    v.latches = r.rowWords;
    const auto begin = r.cycles.find(0x08);
    const auto only = r.cycles.find(0x18);
    if (begin != r.cycles.end() && !begin->second.externallyTimed && !begin->second.erase) {
        v.beginMs = begin->second.minUs / 1000.0;
        v.dataMs = begin->second.minDataUs / 1000.0;
    }
    if (only != r.cycles.end())
        v.programOnlyMs = only->second.minUs / 1000.0;
    else if (begin != r.cycles.end() && begin->second.programOnly)
        v.programOnlyMs = begin->second.minUs / 1000.0;
    const auto bulk = r.cycles.find(0x09);
    v.bulkEraseMs = r.eraseByBeginUs > 0        ? r.eraseByBeginUs / 1000.0
                    : bulk != r.cycles.end()    ? bulk->second.minUs / 1000.0
                    : r.cycles.count(0x1F) != 0 ? r.cycles.at(0x1F).minUs / 1000.0
                                                : 0.0;
    return v;
}

// --- the simulator's rows -----------------------------------------------------------------------------

bool Internal(sim::CycleKind k) {
    return k == sim::CycleKind::InternalEraseProgram || k == sim::CycleKind::InternalProgram;
}

Values FromSim(const sim::PicPart& p) {
    Values v;
    v.document = std::string(p.document);
    v.vppFirst = p.vppFirst;
    if (p.vppFirst) v.holdUs = p.vppHoldNs / 1000.0;
    v.vppMin = p.vppMin;
    v.vppMax = p.vppMax;
    v.vppMinAboveVdd = p.vppMinAboveVdd;
    v.programVddMin = p.programVddMin;
    v.programVddMax = IfSet(p.programVddMax);
    if (p.bulkEraseVddMin > 0) v.eraseVddMin = p.bulkEraseVddMin;
    v.eraseVddMax = IfSet(p.bulkEraseVddMax);
    v.tdisUs = p.dischargeUs;
    if (p.deviceId != 0) v.deviceId = p.deviceId;
    if (p.eprom) return v; // pulses: no cycle times of their own
    // The 12-bit EPROM's "VPP within 9 ms of VDD" keeps its counter from moving before entry,
    // which the model holds at the configuration word regardless: compared for flash parts only.
    v.vppWithinUs = p.vppWithinNs / 1000.0;
    v.programOnlyVddMin = sim::programOnlySupply(p).min;
    v.latches = p.latches;
    if (Internal(p.begin.kind)) v.beginMs = p.begin.us / 1000.0;
    if (Internal(p.beginData.kind)) v.dataMs = p.beginData.us / 1000.0;
    if (p.beginOnly.kind != sim::CycleKind::None)
        v.programOnlyMs = p.beginOnly.us / 1000.0;
    else if (p.begin.kind == sim::CycleKind::InternalProgram || p.begin.kind == sim::CycleKind::ExternalProgram)
        v.programOnlyMs = p.begin.us / 1000.0;
    v.bulkEraseMs = p.bulkEraseUs / 1000.0;
    return v;
}

Values FromSimBaseline(const sim::BaselineFlashPart& p) {
    Values v;
    v.document = std::string(p.document);
    v.vppFirst = p.vppFirst;
    if (p.vppFirst) v.holdUs = p.holdNs / 1000.0;
    v.vppWithinUs = 0.0;
    v.latches = p.latches;
    v.programOnlyMs = p.progUs / 1000.0;
    v.bulkEraseMs = p.eraseUs / 1000.0;
    v.tdisUs = p.disUs;
    v.vppMin = p.vihh;
    v.vppMax = p.vppMax;
    v.vppMinAboveVdd = false;
    v.programVddMin = p.programVddMin;
    v.programVddMax = p.programVddMax;
    v.programOnlyVddMin = p.programVddMin;
    // VDDERA: the same range as VDDPROG, but where the row gives the bulk erase a range of its own.
    const bool ownErase = p.eraseVddMin > 0;
    v.eraseVddMin = ownErase ? p.eraseVddMin : p.programVddMin;
    v.eraseVddMax = ownErase ? p.eraseVddMax : p.programVddMax;
    return v;
}

Values FromSim18(const sim::Pic18Part& p) {
    Values v;
    v.document = std::string(p.document);
    v.vppFirst = false;
    v.deviceId = static_cast<unsigned>(p.devId2) << 8 | p.devId1;
    v.vppMin = p.vppMin;
    v.vppMax = p.vppMax;
    v.vppMinAboveVdd = p.vppMinAboveVdd;
    v.programVddMin = p.writeVddMin;
    v.eraseVddMin = p.bulkEraseVddMin;
    v.p9Us = static_cast<double>(sim::Pic18Timing::programHoldNs) / 1000.0;
    v.p10Us = static_cast<double>(p.dischargeNs) / 1000.0;
    v.p11Us = static_cast<double>(sim::Pic18Timing::bulkEraseNs) / 1000.0;
    v.writeBuffer = p.writeBufferBytes;
    return v;
}

Values FromSim24(const sim::Eeprom24Part& p) {
    Values v;
    v.pageBytes = p.pageBytes;
    v.addressBytes = p.addressBytes;
    v.bytes = p.bytes;
    return v;
}

// --- comparing ---------------------------------------------------------------------------------------

// Values where the simulator's row of a part differs from the programming table's and the table
// keeps its own, with the reason. Each must still differ (the entry goes once the two agree).
struct KnownDifference {
    const char* part;
    const char* what;
    const char* why;
};
constexpr const char* EntryFigure =
    "the document's text raises VDD first, its entry figure and TPPDP draw VPP first: the program enters "
    "VPP first as on the 12-bit flash parts of the same documents (with its internal oscillator and MCLR "
    "off the part would run its own program before VPP came); the model takes VDD first and accepts both";
constexpr const char* VppWithin100 =
    "DS30492B 2.3 Note asks MCLR at VPP within 100 us of VDD, which the program keeps (no ICSP delay "
    "between them); the model does not enforce it";
const KnownDifference kKnownDifferences[] = {
    {"10F200", "VPP first", EntryFigure},   {"10F202", "VPP first", EntryFigure},
    {"10F204", "VPP first", EntryFigure},   {"10F206", "VPP first", EntryFigure},
    {"10F220", "VPP first", EntryFigure},   {"10F222", "VPP first", EntryFigure},
    {"12F519", "VPP first", EntryFigure},   {"16F526", "VPP first", EntryFigure},
    {"16F737", "VPP within", VppWithin100}, {"16F747", "VPP within", VppWithin100},
    {"16F767", "VPP within", VppWithin100}, {"16F777", "VPP within", VppWithin100},
};

// The (part, value) pairs of kKnownDifferences found differing.
using KnownSeen = std::set<std::pair<std::string, std::string>>;

// Where the programming table meets the simulator: the part's name, and the known differences
// seen so far.
struct KnownPart {
    std::string name;
    KnownSeen* seen = nullptr;
};

template <typename T>
void Same(const char* what, const std::optional<T>& a, const std::optional<T>& b, const std::string& where,
          const KnownPart& knownPart) {
    if (!a || !b) return;
    for (const auto& k : kKnownDifferences) {
        if (knownPart.seen == nullptr || knownPart.name != k.part || std::string_view(what) != k.what) continue;
        const bool differs = [&] {
            if constexpr (std::is_floating_point_v<T>)
                return std::abs(*a - *b) > 1e-6;
            else
                return *a != *b;
        }();
        EXPECT_TRUE(differs) << where << ": " << what << " agrees now; drop it from the known differences";
        knownPart.seen->insert({k.part, k.what});
        return;
    }
    if constexpr (std::is_floating_point_v<T>)
        EXPECT_NEAR(*a, *b, 1e-6) << where << ": " << what;
    else
        EXPECT_EQ(*a, *b) << where << ": " << what;
}

// knownPart: where kKnownDifferences applies (the programming table against the simulator).
void Compare(const Values& a, const Values& b, const std::string& where, const KnownPart& knownPart = {}) {
    Same("document", a.document, b.document, where, knownPart);
    Same("VPP first", a.vppFirst, b.vppFirst, where, knownPart);
    Same("VPP-to-VDD hold", a.holdUs, b.holdUs, where, knownPart);
    Same("VPP within", a.vppWithinUs, b.vppWithinUs, where, knownPart);
    Same("latches", a.latches, b.latches, where, knownPart);
    Same("Begin Programming", a.beginMs, b.beginMs, where, knownPart);
    Same("data-memory cycle", a.dataMs, b.dataMs, where, knownPart);
    Same("program-only cycle", a.programOnlyMs, b.programOnlyMs, where, knownPart);
    Same("bulk erase", a.bulkEraseMs, b.bulkEraseMs, where, knownPart);
    Same("TDIS", a.tdisUs, b.tdisUs, where, knownPart);
    Same("device ID", a.deviceId, b.deviceId, where, knownPart);
    Same("VIHH minimum", a.vppMin, b.vppMin, where, knownPart);
    Same("VIHH maximum", a.vppMax, b.vppMax, where, knownPart);
    Same("VIHH above VDD", a.vppMinAboveVdd, b.vppMinAboveVdd, where, knownPart);
    Same("program VDD minimum", a.programVddMin, b.programVddMin, where, knownPart);
    Same("program VDD maximum", a.programVddMax, b.programVddMax, where, knownPart);
    Same("program-only VDD minimum", a.programOnlyVddMin, b.programOnlyVddMin, where, knownPart);
    Same("erase VDD minimum", a.eraseVddMin, b.eraseVddMin, where, knownPart);
    Same("erase VDD maximum", a.eraseVddMax, b.eraseVddMax, where, knownPart);
    Same("P9", a.p9Us, b.p9Us, where, knownPart);
    Same("P10", a.p10Us, b.p10Us, where, knownPart);
    Same("P11", a.p11Us, b.p11Us, where, knownPart);
    Same("write buffer", a.writeBuffer, b.writeBuffer, where, knownPart);
    Same("page", a.pageBytes, b.pageBytes, where, knownPart);
    Same("address bytes", a.addressBytes, b.addressBytes, where, knownPart);
    Same("size", a.bytes, b.bytes, where, knownPart);
}

// Every part of every table, by upper-case name: what each table says about it. A part may stand
// in one table only (the simulator models parts the program does not drive yet); values are
// compared wherever a part stands in two.
struct Tables {
    std::map<std::string, Values> catalogue, wire, sim;
};

Tables ReadTables() {
    Tables t;
    for (const auto& row : catalogue::PartProgrammingRows())
        t.catalogue[Upper(row.name)] = FromCatalogue(row.name, row.values);
    for (const auto& p : catalogue::Pic18Parts()) t.catalogue[Upper(p.name)] = FromCatalogue18(p);
    for (const auto& r : wire::AllPartRules()) t.wire[Upper(r.name)] = FromWire(r);
    for (const auto& p : sim::picParts()) t.sim[Upper(p.name)] = FromSim(p);
    for (const auto& p : sim::hvMidrangeParts()) t.sim[Upper(p.name)] = FromSim(p);
    for (const auto& p : sim::baselineFlashParts()) t.sim[Upper(p.name)] = FromSimBaseline(p);
    for (const auto& p : sim::hvBaselineParts()) t.sim[Upper(p.name)] = FromSimBaseline(p);
    for (const auto& p : sim::pic18Parts()) t.sim[Upper(p.name)] = FromSim18(p);
    for (const auto& p : sim::hvPic18Parts()) t.sim[Upper(p.name)] = FromSim18(p);
    for (const auto& p : sim::eeprom24Parts()) t.sim[Upper(p.name)] = FromSim24(p);
    return t;
}

TEST(ProgrammingTables, WhereTwoTablesHoldAValueOfAPartTheyAgree) {
    const Tables t = ReadTables();
    KnownSeen seen;
    int compared = 0;
    for (const auto& [name, values] : t.catalogue) {
        if (const auto it = t.sim.find(name); it != t.sim.end()) {
            Compare(values, it->second, name + " (programming table, simulator)", {name, &seen});
            ++compared;
        }
        if (const auto it = t.wire.find(name); it != t.wire.end())
            Compare(values, it->second, name + " (programming table, wire check)");
    }
    for (const auto& [name, values] : t.wire) {
        // The key-entry parts keep their values in a table of their own beside this one, and
        // their simulated chips are rows of another model.
        if (const auto* rules = wire::FindPartRules(name); rules && rules->family == wire::Family::KeyEntry14) continue;
        const auto it = t.sim.find(name);
        ASSERT_NE(it, t.sim.end()) << name << ": the wire check's part has no simulated chip";
        Compare(values, it->second, name + " (wire check, simulator)");
    }
    // Every part the program drives is simulated: the comparison covers them all.
    EXPECT_EQ(compared, static_cast<int>(t.catalogue.size()));
    for (const auto& k : kKnownDifferences)
        EXPECT_TRUE(seen.count({k.part, k.what})) << k.part << ": " << k.what << " was not compared (" << k.why << ")";
}

// Each row names its document with revision and where its values stand, or says what it could
// not take from a document at hand and why.
TEST(ProgrammingTables, EveryRowNamesItsDocumentOrWhyNoneApplies) {
    auto hasRevision = [](std::string_view d) {
        return d.size() > 2 && std::isalpha(static_cast<unsigned char>(d.back()));
    };
    for (const auto& row : catalogue::PartProgrammingRows()) {
        SCOPED_TRACE(std::string(row.name));
        const auto& p = row.values;
        ASSERT_FALSE(p.document.empty());
        if (p.recalled.empty()) {
            EXPECT_TRUE(hasRevision(p.document)) << p.document;
            EXPECT_FALSE(p.cited.empty());
        }
        EXPECT_TRUE(p.vpp.given()) << "every 12/14-bit document gives VIHH";
    }
    for (const auto& p : catalogue::Pic18Parts()) {
        EXPECT_FALSE(p.revision.empty()) << p.name;
        EXPECT_FALSE(p.cited.empty()) << p.name;
    }
    for (const auto& r : wire::AllPartRules()) {
        EXPECT_FALSE(r.document.empty()) << r.name;
        EXPECT_TRUE(!r.cited.empty() || !r.recalled.empty()) << r.name;
        if (r.recalled.empty()) {
            EXPECT_TRUE(hasRevision(r.document)) << r.name;
        }
    }
    for (const auto& p : sim::picParts()) EXPECT_FALSE(p.document.empty()) << p.name;
    for (const auto& p : sim::hvMidrangeParts()) EXPECT_TRUE(hasRevision(p.document)) << p.name;
    for (const auto& p : sim::baselineFlashParts()) EXPECT_TRUE(hasRevision(p.document)) << p.name;
    for (const auto& p : sim::hvBaselineParts()) EXPECT_TRUE(hasRevision(p.document)) << p.name;
    for (const auto& p : sim::pic18Parts()) EXPECT_TRUE(hasRevision(p.document)) << p.name;
    for (const auto& p : sim::hvPic18Parts()) EXPECT_TRUE(hasRevision(p.document)) << p.name;
}

} // namespace
} // namespace vexor
