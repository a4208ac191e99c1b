// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue/device_ids.h"

namespace vexor::catalogue {

namespace {

constexpr std::uint16_t Mask14 = 0x3FE0; // DEV<8:0> in bits 13:5, REV<4:0> below
constexpr std::uint16_t Mask10 = 0x3FF0; // DS39589B, DS39603C, DS39607B, DS41244E: DEV in bits 13:4, REV<3:0> below
constexpr std::uint16_t Mask18 = 0xFFE0; // DEVID2 and DEVID1<7:5>, REV<4:0> below
// DS39622K Table 5-2 notes 1 and 2: DEVID1 bit 4 (REV4) tells the 18F2420/2520/4420/4520 (0)
// from the 18F2423/2523/4423/4523 (1).
constexpr std::uint16_t Mask18Rev4 = 0xFFF0;

// The IDs as the parts' programming documents list them in their device ID tables (DS30262E
// Table 3-1, DS30034D Table 3-1, DS41196G Table 3-2, DS39025F Table 3-1, DS39589B Table 3-1,
// DS30324B Table 3-1, DS39603C Table 3-1, DS39607B Table 4-1, DS41191D Table 3-1, DS41204G,
// DS41244E and DS41287C Table 4-1, DS41284C Table 5-1, DS40245B, DS30492B and DS39588A Table 3-1,
// DS41390A and DS41360A Table 3-1, DS39576B Table 5-1, DS39592E Table 5-1, DS39622K Table 5-2,
// DS30500A, DS30480B, DS30499B and DS39606D Table 5-1); the simulated chips answer with the
// same. Others add a row here for each new part.
constexpr DeviceIdRow kRows[] = {
    // PIC16F8X (DS30262E)
    {"16F84A", IdFamily::Pic14, 0x0560, Mask14, "DS30262E"},
    // PIC16F62X (DS30034D)
    {"16F627", IdFamily::Pic14, 0x07A0, Mask14, "DS30034D"},
    {"16F628", IdFamily::Pic14, 0x07C0, Mask14, "DS30034D"},
    // PIC16F627A/628A/648A (DS41196G)
    {"16F627A", IdFamily::Pic14, 0x1040, Mask14, "DS41196G"},
    {"16F628A", IdFamily::Pic14, 0x1060, Mask14, "DS41196G"},
    {"16F648A", IdFamily::Pic14, 0x1100, Mask14, "DS41196G"},
    // PIC16F87X (DS39025F)
    {"16F870", IdFamily::Pic14, 0x0D00, Mask14, "DS39025F"},
    {"16F871", IdFamily::Pic14, 0x0D20, Mask14, "DS39025F"},
    {"16F872", IdFamily::Pic14, 0x08E0, Mask14, "DS39025F"},
    {"16F873", IdFamily::Pic14, 0x0960, Mask14, "DS39025F"},
    {"16F874", IdFamily::Pic14, 0x0920, Mask14, "DS39025F"},
    {"16F876", IdFamily::Pic14, 0x09E0, Mask14, "DS39025F"},
    {"16F877", IdFamily::Pic14, 0x09A0, Mask14, "DS39025F"},
    // PIC16F87XA (DS39589B)
    {"16F873A", IdFamily::Pic14, 0x0E40, Mask10, "DS39589B"},
    {"16F874A", IdFamily::Pic14, 0x0E60, Mask10, "DS39589B"},
    {"16F876A", IdFamily::Pic14, 0x0E00, Mask10, "DS39589B"},
    {"16F877A", IdFamily::Pic14, 0x0E20, Mask10, "DS39589B"},
    // PIC16F7X (DS30324B)
    {"16F73", IdFamily::Pic14, 0x0600, Mask14, "DS30324B"},
    {"16F74", IdFamily::Pic14, 0x0620, Mask14, "DS30324B"},
    {"16F76", IdFamily::Pic14, 0x0640, Mask14, "DS30324B"},
    {"16F77", IdFamily::Pic14, 0x0660, Mask14, "DS30324B"},
    // PIC16F818/819 (DS39603C)
    {"16F818", IdFamily::Pic14, 0x04C0, Mask10, "DS39603C"},
    {"16F819", IdFamily::Pic14, 0x04E0, Mask10, "DS39603C"},
    // PIC16F87/88 (DS39607B)
    {"16F87", IdFamily::Pic14, 0x0720, Mask10, "DS39607B"},
    {"16F88", IdFamily::Pic14, 0x0760, Mask10, "DS39607B"},
    // PIC12F629/675 (DS41191D)
    {"12F629", IdFamily::Pic14, 0x0F80, Mask14, "DS41191D"},
    {"12F675", IdFamily::Pic14, 0x0FC0, Mask14, "DS41191D"},
    {"16F630", IdFamily::Pic14, 0x10C0, Mask14, "DS41191D"}, // DS41191D Table 3-1: 01 0000 110
    {"16F676", IdFamily::Pic14, 0x10E0, Mask14, "DS41191D"}, // DS41191D Table 3-1: 01 0000 111
    // PIC12F683, PIC16F684, PIC16F688 (DS41204G)
    {"12F683", IdFamily::Pic14, 0x0460, Mask14, "DS41204G"},
    {"16F684", IdFamily::Pic14, 0x1080, Mask14, "DS41204G"},
    {"16F688", IdFamily::Pic14, 0x1180, Mask14, "DS41204G"},
    // PIC16F913/914/916/917 (DS41244E)
    {"16F913", IdFamily::Pic14, 0x13E0, Mask10, "DS41244E"},
    {"16F914", IdFamily::Pic14, 0x13C0, Mask10, "DS41244E"},
    {"16F916", IdFamily::Pic14, 0x13A0, Mask10, "DS41244E"},
    {"16F917", IdFamily::Pic14, 0x1380, Mask10, "DS41244E"},
    // PIC16F882/883/884/886/887 (DS41287C)
    {"16F882", IdFamily::Pic14, 0x2000, Mask14, "DS41287C"},
    {"16F883", IdFamily::Pic14, 0x2020, Mask14, "DS41287C"},
    {"16F884", IdFamily::Pic14, 0x2040, Mask14, "DS41287C"},
    {"16F886", IdFamily::Pic14, 0x2060, Mask14, "DS41287C"},
    {"16F887", IdFamily::Pic14, 0x2080, Mask14, "DS41287C"},
    // PIC12F609/615, PIC16F610/616 and their HV versions (DS41284C Table 5-1)
    {"12F609", IdFamily::Pic14, 0x2240, Mask14, "DS41284C"},  // 10 0010 010
    {"12HV609", IdFamily::Pic14, 0x2280, Mask14, "DS41284C"}, // 10 0010 100
    {"12F615", IdFamily::Pic14, 0x2180, Mask14, "DS41284C"},  // 10 0001 100
    {"12HV615", IdFamily::Pic14, 0x21A0, Mask14, "DS41284C"}, // 10 0001 101
    {"16F610", IdFamily::Pic14, 0x2260, Mask14, "DS41284C"},  // 10 0010 011
    {"16HV610", IdFamily::Pic14, 0x22A0, Mask14, "DS41284C"}, // 10 0010 101
    {"16F616", IdFamily::Pic14, 0x1240, Mask14, "DS41284C"},  // 01 0010 010
    {"16HV616", IdFamily::Pic14, 0x1260, Mask14, "DS41284C"}, // 01 0010 011
    // PIC16F716 (DS40245B Table 3-1: 01 0001 010)
    {"16F716", IdFamily::Pic14, 0x1140, Mask14, "DS40245B"},
    // PIC16F7X7 (DS30492B Table 3-1)
    {"16F737", IdFamily::Pic14, 0x0BA0, Mask14, "DS30492B"}, // 00 1011 101
    {"16F747", IdFamily::Pic14, 0x0BE0, Mask14, "DS30492B"}, // 00 1011 111
    {"16F767", IdFamily::Pic14, 0x0EA0, Mask14, "DS30492B"}, // 00 1110 101
    {"16F777", IdFamily::Pic14, 0x0DE0, Mask14, "DS30492B"}, // 00 1101 111
    // PIC16F72 (DS39588A Table 3-1: 000 000 101)
    {"16F72", IdFamily::Pic14, 0x00A0, Mask14, "DS39588A"},
    // PIC16F/LF1826/27 (DS41390A Table 3-1), at 8006h
    {"16F1826", IdFamily::Pic14, 0x2780, Mask14, "DS41390A"},  // 10 0111 100
    {"16F1827", IdFamily::Pic14, 0x27A0, Mask14, "DS41390A"},  // 10 0111 101
    {"16LF1826", IdFamily::Pic14, 0x2880, Mask14, "DS41390A"}, // 10 1000 100
    {"16LF1827", IdFamily::Pic14, 0x28A0, Mask14, "DS41390A"}, // 10 1000 101
    // PIC16F193X/LF193X (DS41360A Table 3-1), at 8006h
    {"16F1933", IdFamily::Pic14, 0x2320, Mask14, "DS41360A"},  // 10 0011 001
    {"16F1934", IdFamily::Pic14, 0x2340, Mask14, "DS41360A"},  // 10 0011 010
    {"16F1936", IdFamily::Pic14, 0x2360, Mask14, "DS41360A"},  // 10 0011 011
    {"16F1937", IdFamily::Pic14, 0x2380, Mask14, "DS41360A"},  // 10 0011 100
    {"16F1938", IdFamily::Pic14, 0x23A0, Mask14, "DS41360A"},  // 10 0011 101
    {"16F1939", IdFamily::Pic14, 0x23C0, Mask14, "DS41360A"},  // 10 0011 110
    {"16LF1933", IdFamily::Pic14, 0x2420, Mask14, "DS41360A"}, // 10 0100 001
    {"16LF1934", IdFamily::Pic14, 0x2440, Mask14, "DS41360A"}, // 10 0100 010
    {"16LF1936", IdFamily::Pic14, 0x2460, Mask14, "DS41360A"}, // 10 0100 011
    {"16LF1937", IdFamily::Pic14, 0x2480, Mask14, "DS41360A"}, // 10 0100 100
    {"16LF1938", IdFamily::Pic14, 0x24A0, Mask14, "DS41360A"}, // 10 0100 101
    {"16LF1939", IdFamily::Pic14, 0x24C0, Mask14, "DS41360A"}, // 10 0100 110
    // PIC18FXX2/XX8 (DS39576B)
    {"18F242", IdFamily::Pic18, 0x0480, Mask18, "DS39576B"},
    {"18F252", IdFamily::Pic18, 0x0400, Mask18, "DS39576B"},
    {"18F442", IdFamily::Pic18, 0x04A0, Mask18, "DS39576B"},
    {"18F452", IdFamily::Pic18, 0x0420, Mask18, "DS39576B"},
    {"18F248", IdFamily::Pic18, 0x0800, Mask18, "DS39576B"},
    {"18F258", IdFamily::Pic18, 0x0840, Mask18, "DS39576B"},
    {"18F448", IdFamily::Pic18, 0x0820, Mask18, "DS39576B"},
    {"18F458", IdFamily::Pic18, 0x0860, Mask18, "DS39576B"},
    // PIC18FX220/X320 (DS39592E Table 5-1)
    {"18F1220", IdFamily::Pic18, 0x07E0, Mask18, "DS39592E"},
    {"18F1320", IdFamily::Pic18, 0x07C0, Mask18, "DS39592E"},
    {"18F2220", IdFamily::Pic18, 0x0580, Mask18, "DS39592E"},
    {"18F2320", IdFamily::Pic18, 0x0500, Mask18, "DS39592E"},
    {"18F4220", IdFamily::Pic18, 0x05A0, Mask18, "DS39592E"},
    {"18F4320", IdFamily::Pic18, 0x0520, Mask18, "DS39592E"},
    // PIC18F2XXX/4XXX (DS39622K Table 5-2)
    {"18F2420", IdFamily::Pic18, 0x1140, Mask18Rev4, "DS39622K"},
    {"18F2520", IdFamily::Pic18, 0x1100, Mask18Rev4, "DS39622K"},
    {"18F4420", IdFamily::Pic18, 0x10C0, Mask18Rev4, "DS39622K"},
    {"18F4520", IdFamily::Pic18, 0x1080, Mask18Rev4, "DS39622K"},
    {"18F2525", IdFamily::Pic18, 0x0CC0, Mask18, "DS39622K"},
    {"18F2620", IdFamily::Pic18, 0x0C80, Mask18, "DS39622K"},
    {"18F4525", IdFamily::Pic18, 0x0C40, Mask18, "DS39622K"},
    {"18F4620", IdFamily::Pic18, 0x0C00, Mask18, "DS39622K"},
    {"18F2455", IdFamily::Pic18, 0x1260, Mask18, "DS39622K"},
    {"18F2550", IdFamily::Pic18, 0x1240, Mask18, "DS39622K"},
    {"18F4455", IdFamily::Pic18, 0x1220, Mask18, "DS39622K"},
    {"18F4550", IdFamily::Pic18, 0x1200, Mask18, "DS39622K"},
    // PIC18F2331/2431/4331/4431 (DS30500A Table 5-1)
    {"18F2331", IdFamily::Pic18, 0x08E0, Mask18, "DS30500A"},
    {"18F2431", IdFamily::Pic18, 0x08C0, Mask18, "DS30500A"},
    {"18F4331", IdFamily::Pic18, 0x08A0, Mask18, "DS30500A"},
    {"18F4431", IdFamily::Pic18, 0x0880, Mask18, "DS30500A"},
    // PIC18F2439/2539/4439/4539 (DS30480B Table 5-1): the IDs of the 18F242/252/442/452, which
    // answer first; the check takes a chip of either as the part.
    {"18F2439", IdFamily::Pic18, 0x0480, Mask18, "DS30480B"},
    {"18F2539", IdFamily::Pic18, 0x0400, Mask18, "DS30480B"},
    {"18F4439", IdFamily::Pic18, 0x04A0, Mask18, "DS30480B"},
    {"18F4539", IdFamily::Pic18, 0x0420, Mask18, "DS30480B"},
    // PIC18F6525/6621/8525/8621 (DS30499B Table 5-1)
    {"18F6525", IdFamily::Pic18, 0x0AE0, Mask18, "DS30499B"},
    {"18F6621", IdFamily::Pic18, 0x0AA0, Mask18, "DS30499B"},
    {"18F8525", IdFamily::Pic18, 0x0AC0, Mask18, "DS30499B"},
    {"18F8621", IdFamily::Pic18, 0x0A80, Mask18, "DS30499B"},
    // PIC18F6585/6680/8585/8680 (DS39606D Table 5-1)
    {"18F6585", IdFamily::Pic18, 0x0A60, Mask18, "DS39606D"},
    {"18F6680", IdFamily::Pic18, 0x0A20, Mask18, "DS39606D"},
    {"18F8585", IdFamily::Pic18, 0x0A40, Mask18, "DS39606D"},
    {"18F8680", IdFamily::Pic18, 0x0A00, Mask18, "DS39606D"},
};

char Upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Upper(a[i]) != Upper(b[i])) return false;
    return true;
}

} // namespace

std::span<const DeviceIdRow> DeviceIdRows() {
    return kRows;
}

std::optional<DeviceIdRow> FindDeviceId(std::string_view name) {
    while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    if (name.size() > 3 && SameName(name.substr(0, 3), "PIC")) name.remove_prefix(3);
    for (const auto& row : kRows)
        if (SameName(row.name, name)) return row;
    return std::nullopt;
}

std::optional<DeviceIdRow> PartAnsweringWith(IdFamily family, std::uint16_t word) {
    for (const auto& row : kRows)
        if (row.family == family && (word & row.mask) == row.id) return row;
    return std::nullopt;
}

} // namespace vexor::catalogue
