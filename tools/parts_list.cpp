// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the parts list (docs/parts.md) from the device catalogue: every part with its memory
// sizes, its pins (and whether it is wired to the ICSP connector), the family that programs it,
// how it enters programming mode, the maker's programming document of that family and the
// programming voltage that document allows.
//
//   vexor_parts_list CATALOGUE            the list on standard output
//   vexor_parts_list CATALOGUE --write MD writes it to MD
//   vexor_parts_list CATALOGUE --check MD exit 1 when MD is not what the catalogue gives

#include "catalogue/catalogue_file.h"
#include "catalogue/column_fields.h"
#include "catalogue/device_line.h"
#include "catalogue/device_record.h"
#include "catalogue/enhanced_programming.h"
#include "catalogue/icsp_connector.h"
#include "catalogue/part_programming.h"
#include "catalogue/pic18_family.h"
#include "catalogue/vpp_note.h"

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

namespace {

using vexor::catalogue::DeviceRecord;

std::string_view FamilyName(std::int16_t core) {
    switch (core) {
    case 1:
        return "14-bit flash/EEPROM, one word per cycle";
    case 2:
    case 3:
        return "14-bit EPROM/OTP";
    case 4:
        return "12-bit EPROM/OTP";
    case 5:
        return "24-series serial EEPROM";
    case 6:
        return "14-bit flash, two words per cycle";
    case 7:
        return "PIC18";
    case 8:
        return "14-bit flash, program-only cycles";
    case 9:
        return "14-bit flash, four words per cycle";
    case 12:
        return "14-bit flash, rows, calibration words kept";
    case 10:
        return "14-bit flash, rows of four or eight words";
    case 11:
        return "12-bit flash";
    case 14:
        return "14-bit flash, rows of externally timed cycles, calibration word kept";
    case 13:
        return "14-bit enhanced mid-range, low-voltage key entry (MCLR at 0 V, no VPP)";
    default:
        return "not supported yet";
    }
}

// The programming document, as the programming tables name it.
std::string Document(std::string_view name, std::int16_t core) {
    if (core == 5) return "the part's data sheet";
    if (const auto row = vexor::catalogue::FindPartProgramming(name)) return std::string(row->document);
    if (const auto row = vexor::catalogue::FindEnhancedPart(name)) return std::string(row->document);
    if (const auto* pic18 = vexor::catalogue::FindPic18Part(name)) return vexor::catalogue::DocumentName(*pic18);
    return "-";
}

// How the part enters programming mode, as its programming row says: the order of VDD and VPP,
// a limit on the time between them, and a supply the part takes at most.
std::string Entry(std::string_view name, std::int16_t core) {
    if (core == 5) return "-";
    if (vexor::catalogue::FindPic18Part(name)) return "VDD first";
    if (core == 13) return "key sequence, MCLR at 0 V";
    const auto row = vexor::catalogue::FindPartProgramming(name);
    if (!row) return "-";
    std::ostringstream out;
    if (row->entry == vexor::catalogue::EntryOrder::VppFirst)
        out << "VPP first";
    else if (row->vppWithinUs > 0)
        out << "VDD first, VPP within " << row->vppWithinUs << " us";
    else
        out << "VDD first";
    if (row->vddCeiling > 0) out << "; VDD " << row->vddCeiling << " V at most";
    return out.str();
}

// The pin count, and "ICSP only" for the parts no socket fits.
std::string Pins(std::string_view name, const DeviceRecord& record) {
    std::string text = std::to_string(record.PinCount);
    if (record.CoreType != 5 && vexor::catalogue::IcspConnectorOnly(name, record.PinCount)) text += ", ICSP only";
    return text;
}

// The VPP range of the part's document, and whether the programmer's 13 V lies above it.
std::string Vpp(std::string_view name, std::int16_t core) {
    if (core == 5) return "-";
    const auto part = vexor::catalogue::FindPartVpp(name);
    if (!part || !part->range.given()) return "-";
    std::string text = vexor::catalogue::VppRangeText(part->range);
    if (vexor::catalogue::BoardVppNote(name)) text += "; this board gives 13 V";
    return text;
}

std::string Words(std::uint32_t last, bool eeprom) {
    const std::uint32_t n = last + 1;
    std::ostringstream out;
    if (n % 1024 == 0)
        out << n / 1024 << "K";
    else
        out << n;
    out << (eeprom ? " bytes" : " words");
    return out.str();
}

std::string PartsList(const std::vector<std::string>& lines) {
    std::ostringstream out;
    out << "# Parts\n\n"
        << "Generated from `data/device.ini` by `tools/parts_list.cpp` (build target `parts-list`); a test\n"
        << "fails when this file and the catalogue disagree.\n\n"
        << "Parts in 20-pin packages (16F631, 16F677, 16F685, 16F687, 16F689, 16F690 and the like) are\n"
        << "not listed: the programmer has no socket position for them.\n\n"
        << "VPP is the programming voltage on MCLR (VIHH) the part's programming document allows. Where\n"
        << "the programmer's 13 V lies above it the column says so: see \"Programming voltage\" in the\n"
        << "README for what to do. Entry is the order in which the part gets its supply and VPP. \"ICSP\n"
        << "only\": no socket fits the part; it is wired to the ICSP connector.\n\n"
        << "| Part | Program memory | Data EEPROM | Pins | Family | Entry | Programming document | VPP |\n"
        << "|---|---|---|---|---|---|---|---|\n";
    for (const std::string& line : lines) {
        const bool pic = vexor::catalogue::LineStartsWithKey(line, "PIC");
        const bool eeprom = vexor::catalogue::LineStartsWithKey(line, "EEP");
        if (!pic && !eeprom) continue;
        DeviceRecord record;
        vexor::catalogue::ReadDeviceLine(line, record);
        const std::size_t blank = line.find(' ');
        const std::string name = line.substr(3, blank == std::string::npos ? std::string::npos : blank - 3);
        // The flash data memory of the 12-bit parts that have one stands after program memory,
        // inside the catalogue's last program address.
        const auto row = vexor::catalogue::FindPartProgramming(name);
        const std::uint32_t flashData = pic && row ? row->flashDataWords : 0;
        const std::string data = flashData > 0                 ? std::to_string(flashData) + " words of flash data"
                                 : record.LastDataAddress == 0 ? std::string("-")
                                                               : std::to_string(record.LastDataAddress + 1u) + " bytes";
        out << "| " << name << " | " << Words(record.LastProgramAddress - flashData, eeprom) << " | " << data << " | "
            << Pins(name, record) << " | " << FamilyName(record.CoreType) << " | " << Entry(name, record.CoreType)
            << " | " << Document(name, record.CoreType) << " | " << Vpp(name, record.CoreType) << " |\n";
    }
    out << "\n## Parts this programmer cannot program\n\n"
        << "Its VPP outputs give 13 V; switched off they hold MCLR at 0 V, which is what the low-voltage\n"
        << "key entry of the enhanced mid-range above needs.\n\n"
        << "| Parts | Document | Why |\n"
        << "|---|---|---|\n"
        << "| 16F722, 16F723, 16F724, 16F726, 16F727 and their LF versions | DS41332B | no low-voltage key entry, and "
           "at most 9 V on MCLR (VIHH 8-9 V, Table 8-1): 13 V destroys them |\n"
        << "| 12F1822 | - | no programming document at hand covers it |\n"
        << "| PIC18 K parts (18F2XK20/4XK20, 18F1XK22, 18F4XK22) | DS41297D, DS41357B, DS41398B | at most 9 V on MCLR "
           "(VIHH) |\n"
        << "| PIC18 J parts (18F6XJXX/8XJXX, 18F2XJXX/4XJXX, 18F97J60) | DS39644G, DS39687E, DS39688C | MCLR held at "
           "VDD, never a programming voltage |\n"
        << "| 16F18xxx and PIC18 Q parts | - | 8-bit commands: left for a later round |\n"
        << "| PIC24 and dsPIC | DS39768C, DS39907A, DS39919A, DS70102J, DS70152E | 16-bit families with protocols of "
           "their own |\n";
    return out.str();
}

} // namespace

int main(int argc, char** argv) {
    const std::string_view mode = argc == 4 ? argv[2] : "";
    if (argc != 2 && mode != "--check" && mode != "--write") {
        std::cerr << "usage: vexor_parts_list CATALOGUE [--write|--check PARTS.md]\n";
        return 2;
    }
    const auto lines = vexor::catalogue::ReadCatalogueLines(argv[1]);
    if (!lines) {
        std::cerr << "cannot read " << argv[1] << "\n";
        return 2;
    }
    const std::string list = PartsList(*lines);
    if (argc == 2) {
        std::cout << list;
        return 0;
    }
    if (mode == "--write") {
        std::ofstream out(argv[3], std::ios::binary);
        out << list;
        return out ? 0 : 2;
    }
    std::ifstream in(argv[3], std::ios::binary);
    std::ostringstream have;
    have << in.rdbuf();
    if (have.str() == list) return 0;
    std::cerr << argv[3] << " is not the catalogue's parts list: rebuild it with the parts-list target\n";
    return 1;
}
