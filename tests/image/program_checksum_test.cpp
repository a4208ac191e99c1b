// SPDX-License-Identifier: GPL-3.0-or-later
// The program-memory checksum against the programming documents' own checksum tables (every row
// of every table for the parts of the catalogue: the blank part, and 25E6h (723h on the 12-bit
// parts, AAh bytes on the PIC18) at the first and the last summed address; with protection on,
// the ID locations holding the unprotected checksum, as the tables take them), their SUM_ID and
// XNOR examples, and gpasm-built files whose checksum the test computes on its own from srec_cat's
// binary image and the document's formula.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/checksum_rules.h"
#include "catalogue/config_word.h"
#include "catalogue/device_line.h"
#include "catalogue/fuse_names.h"
#include "image/image_test_support.h"
#include "image/program_checksum.h"
#include "image/program_file_reader.h"

namespace vexor::image {
namespace {

const std::string Catalogue = std::string(VEXOR_SOURCE_DIR) + "/data/device.ini";

struct Part {
    std::string name;
    catalogue::DeviceRecord record;
    catalogue::FuseNameTable names{};
};

Part Load(const std::string& name) {
    Part p{name, {}, {}};
    EXPECT_EQ(catalogue::LoadDeviceRecord(Catalogue, name, p.record).result, catalogue::LookupResult::Found) << name;
    std::int16_t parity = 0;
    catalogue::LoadFuseNames(Catalogue, p.record.ConfigFamily, p.names, parity);
    return p;
}

std::uint16_t Checksum(const MemoryImage& image, const Part& p) {
    const auto sum = ProgramChecksum(image, SelectedDevice{p.name, p.record}, p.names);
    EXPECT_TRUE(sum.has_value()) << p.name;
    return sum.value_or(0);
}

// CP1:CP0 of a document's table row: OFF 11, ALL (or ON) 00, and the partial settings 10 and
// 01 ("1/2" and "3/4" on most parts; on the 1K 16C621, "1/2" is 01).
enum class Protection { Off, Code10, Code01, All };

struct TableRow {
    const char* part;
    Protection protection;
    std::uint16_t blank;           // the "Blank Value" column
    std::uint16_t example;         // the "25E6h at 0 and max address" column
    std::uint16_t exampleWord = 0; // the word that column puts there, where not 25E6h (723h)
};

// Left out, where a table's value contradicts its own formula and the other rows:
// - DS30555B Table 4-2 (14000): the protected row and the "OFF OTP" row.
// - DS39589B Table 5-1: the 16F873A/874A protected values are taken with CP still off.
// - DS30324B Table 4-1 (16F73/74/76/77): the example column is 4000h off, the protected values
//   are taken with blank ID locations and CP off.
// - DS41227E Table 5-1: the 12F508's example reads 0C68h where its formula (and the 12F509's
//   row) gives DC68h.
// - DS30228K Table 3-2: the 16C712's row is the 2K 16C716's.
// - DS41284C Table 6-1: the 16F616's (and 16HV616's) protected row repeats the 1K parts' values,
//   whose ID locations hold the 1K parts' unprotected checksums (FFFFh, CBCDh), not its own
//   (FBFFh, C7CDh).
// - DS39588A Table 4-1 (16F72): the protected values are taken with blank ID locations and CP
//   off (005Eh = 5Fh + FFFFh), as DS30324B's are.
// DS39607B Table 6-1 prints the 16F87/88 protected example as IBD2h: read 1BD2h.
const TableRow DocumentRows[] = {
    {"16F627", Protection::Off, 0x39FF, 0x05CD},     // DS30034D
    {"16F627", Protection::Code01, 0x4DFE, 0xFFB3},  // DS30034D, the row of 200h-3FFh protected
    {"16F627", Protection::All, 0x3BFE, 0x07CC},     // DS30034D
    {"16F628", Protection::Off, 0x35FF, 0x01CD},     // DS30034D
    {"16F628", Protection::Code10, 0x5BFE, 0x0DB3},  // DS30034D, 400h-7FFh protected
    {"16F628", Protection::Code01, 0x49FE, 0xFBB3},  // DS30034D, 200h-7FFh protected
    {"16F628", Protection::All, 0x37FE, 0x03CC},     // DS30034D
    {"16C61", Protection::Off, 0x3BFF, 0x07CD},      // DS30228K
    {"16C61", Protection::All, 0xFC6F, 0xFC15},      // DS30228K
    {"16C62", Protection::Off, 0x37BF, 0x038D},      // DS30228K
    {"16C62", Protection::Code10, 0x37AF, 0x1D69},   // DS30228K
    {"16C62", Protection::Code01, 0x379F, 0x1D59},   // DS30228K
    {"16C62", Protection::All, 0x378F, 0x3735},      // DS30228K
    {"16C620", Protection::Off, 0x3D7F, 0x094D},     // DS30228K
    {"16C620", Protection::All, 0x3DCE, 0x099C},     // DS30228K
    {"16C620A", Protection::Off, 0x3D7F, 0x094D},    // DS30228K
    {"16C620A", Protection::All, 0x3DCE, 0x099C},    // DS30228K
    {"16C621", Protection::Off, 0x3B7F, 0x074D},     // DS30228K
    {"16C621", Protection::Code01, 0x4EDE, 0x0093},  // DS30228K
    {"16C621", Protection::All, 0x3BCE, 0x079C},     // DS30228K
    {"16C621A", Protection::Off, 0x3B7F, 0x074D},    // DS30228K
    {"16C621A", Protection::Code01, 0x4EDE, 0x0093}, // DS30228K
    {"16C621A", Protection::All, 0x3BCE, 0x079C},    // DS30228K
    {"16C622", Protection::Off, 0x377F, 0x034D},     // DS30228K
    {"16C622", Protection::Code10, 0x5DEE, 0x0FA3},  // DS30228K
    {"16C622", Protection::Code01, 0x4ADE, 0xFC93},  // DS30228K
    {"16C622", Protection::All, 0x37CE, 0x039C},     // DS30228K
    {"16C622A", Protection::Off, 0x377F, 0x034D},    // DS30228K
    {"16C622A", Protection::Code10, 0x5DEE, 0x0FA3}, // DS30228K
    {"16C622A", Protection::Code01, 0x4ADE, 0xFC93}, // DS30228K
    {"16C622A", Protection::All, 0x37CE, 0x039C},    // DS30228K
    {"16C62A", Protection::Off, 0x377F, 0x034D},     // DS30228K
    {"16C62A", Protection::Code10, 0x5DEE, 0x0FA3},  // DS30228K
    {"16C62A", Protection::Code01, 0x4ADE, 0xFC93},  // DS30228K
    {"16C62A", Protection::All, 0x37CE, 0x039C},     // DS30228K
    {"16C62B", Protection::Off, 0x377F, 0x034D},     // DS30228K
    {"16C62B", Protection::Code10, 0x5DEE, 0x0FA3},  // DS30228K
    {"16C62B", Protection::Code01, 0x4ADE, 0xFC93},  // DS30228K
    {"16C62B", Protection::All, 0x37CE, 0x039C},     // DS30228K
    {"16C63", Protection::Off, 0x2F7F, 0xFB4D},      // DS30228K
    {"16C63", Protection::Code10, 0x51EE, 0x03A3},   // DS30228K
    {"16C63", Protection::Code01, 0x40DE, 0xF293},   // DS30228K
    {"16C63", Protection::All, 0x2FCE, 0xFB9C},      // DS30228K
    {"16C63A", Protection::Off, 0x2F7F, 0xFB4D},     // DS30228K
    {"16C63A", Protection::Code10, 0x51EE, 0x03A3},  // DS30228K
    {"16C63A", Protection::Code01, 0x40DE, 0xF293},  // DS30228K
    {"16C63A", Protection::All, 0x2FCE, 0xFB9C},     // DS30228K
    {"16C64", Protection::Off, 0x37BF, 0x038D},      // DS30228K
    {"16C64", Protection::Code10, 0x37AF, 0x1D69},   // DS30228K
    {"16C64", Protection::Code01, 0x379F, 0x1D59},   // DS30228K
    {"16C64", Protection::All, 0x378F, 0x3735},      // DS30228K
    {"16C64A", Protection::Off, 0x377F, 0x034D},     // DS30228K
    {"16C64A", Protection::Code10, 0x5DEE, 0x0FA3},  // DS30228K
    {"16C64A", Protection::Code01, 0x4ADE, 0xFC93},  // DS30228K
    {"16C64A", Protection::All, 0x37CE, 0x039C},     // DS30228K
    {"16C65", Protection::Off, 0x2FBF, 0xFB8D},      // DS30228K
    {"16C65", Protection::Code10, 0x2FAF, 0x1569},   // DS30228K
    {"16C65", Protection::Code01, 0x2F9F, 0x1559},   // DS30228K
    {"16C65", Protection::All, 0x2F8F, 0x2F35},      // DS30228K
    {"16C65A", Protection::Off, 0x2F7F, 0xFB4D},     // DS30228K
    {"16C65A", Protection::Code10, 0x51EE, 0x03A3},  // DS30228K
    {"16C65A", Protection::Code01, 0x40DE, 0xF293},  // DS30228K
    {"16C65A", Protection::All, 0x2FCE, 0xFB9C},     // DS30228K
    {"16C65B", Protection::Off, 0x2F7F, 0xFB4D},     // DS30228K
    {"16C65B", Protection::Code10, 0x51EE, 0x03A3},  // DS30228K
    {"16C65B", Protection::Code01, 0x40DE, 0xF293},  // DS30228K
    {"16C65B", Protection::All, 0x2FCE, 0xFB9C},     // DS30228K
    {"16C66", Protection::Off, 0x1F7F, 0xEB4D},      // DS30228K
    {"16C66", Protection::Code10, 0x39EE, 0xEBA3},   // DS30228K
    {"16C66", Protection::Code01, 0x2CDE, 0xDE93},   // DS30228K
    {"16C66", Protection::All, 0x1FCE, 0xEB9C},      // DS30228K
    {"16C67", Protection::Off, 0x1F7F, 0xEB4D},      // DS30228K
    {"16C67", Protection::Code10, 0x39EE, 0xEBA3},   // DS30228K
    {"16C67", Protection::Code01, 0x2CDE, 0xDE93},   // DS30228K
    {"16C67", Protection::All, 0x1FCE, 0xEB9C},      // DS30228K
    {"16C71", Protection::Off, 0x3BFF, 0x07CD},      // DS30228K
    {"16C71", Protection::All, 0xFC6F, 0xFC15},      // DS30228K
    {"16C710", Protection::Off, 0x3DFF, 0x09CD},     // DS30228K
    {"16C710", Protection::All, 0x3E0E, 0xEFC3},     // DS30228K
    {"16C711", Protection::Off, 0x3BFF, 0x07CD},     // DS30228K
    {"16C711", Protection::All, 0x3C0E, 0xEDC3},     // DS30228K
    {"16C716", Protection::Off, 0x377F, 0x034D},     // DS30228K
    {"16C716", Protection::Code10, 0x5DEE, 0x0FA3},  // DS30228K
    {"16C716", Protection::Code01, 0x4ADE, 0xFC93},  // DS30228K
    {"16C716", Protection::All, 0x37CE, 0x039C},     // DS30228K
    {"16C72", Protection::Off, 0x377F, 0x034D},      // DS30228K
    {"16C72", Protection::Code10, 0x5DEE, 0x0FA3},   // DS30228K
    {"16C72", Protection::Code01, 0x4ADE, 0xFC93},   // DS30228K
    {"16C72", Protection::All, 0x37CE, 0x039C},      // DS30228K
    {"16C72A", Protection::Off, 0x377F, 0x034D},     // DS30228K
    {"16C72A", Protection::Code10, 0x5DEE, 0x0FA3},  // DS30228K
    {"16C72A", Protection::Code01, 0x4ADE, 0xFC93},  // DS30228K
    {"16C72A", Protection::All, 0x37CE, 0x039C},     // DS30228K
    {"16C73", Protection::Off, 0x2FBF, 0xFB8D},      // DS30228K
    {"16C73", Protection::Code10, 0x2FAF, 0x1569},   // DS30228K
    {"16C73", Protection::Code01, 0x2F9F, 0x1559},   // DS30228K
    {"16C73", Protection::All, 0x2F8F, 0x2F35},      // DS30228K
    {"16C73A", Protection::Off, 0x2F7F, 0xFB4D},     // DS30228K
    {"16C73A", Protection::Code10, 0x51EE, 0x03A3},  // DS30228K
    {"16C73A", Protection::Code01, 0x40DE, 0xF293},  // DS30228K
    {"16C73A", Protection::All, 0x2FCE, 0xFB9C},     // DS30228K
    {"16C73B", Protection::Off, 0x2F7F, 0xFB4D},     // DS30228K
    {"16C73B", Protection::Code10, 0x51EE, 0x03A3},  // DS30228K
    {"16C73B", Protection::Code01, 0x40DE, 0xF293},  // DS30228K
    {"16C73B", Protection::All, 0x2FCE, 0xFB9C},     // DS30228K
    {"16C74", Protection::Off, 0x2FBF, 0xFB8D},      // DS30228K
    {"16C74", Protection::Code10, 0x2FAF, 0x1569},   // DS30228K
    {"16C74", Protection::Code01, 0x2F9F, 0x1559},   // DS30228K
    {"16C74", Protection::All, 0x2F8F, 0x2F35},      // DS30228K
    {"16C74A", Protection::Off, 0x2F7F, 0xFB4D},     // DS30228K
    {"16C74A", Protection::Code10, 0x51EE, 0x03A3},  // DS30228K
    {"16C74A", Protection::Code01, 0x40DE, 0xF293},  // DS30228K
    {"16C74A", Protection::All, 0x2FCE, 0xFB9C},     // DS30228K
    {"16C74B", Protection::Off, 0x2F7F, 0xFB4D},     // DS30228K
    {"16C74B", Protection::Code10, 0x51EE, 0x03A3},  // DS30228K
    {"16C74B", Protection::Code01, 0x40DE, 0xF293},  // DS30228K
    {"16C74B", Protection::All, 0x2FCE, 0xFB9C},     // DS30228K
    {"16C76", Protection::Off, 0x1F7F, 0xEB4D},      // DS30228K
    {"16C76", Protection::Code10, 0x39EE, 0xEBA3},   // DS30228K
    {"16C76", Protection::Code01, 0x2CDE, 0xDE93},   // DS30228K
    {"16C76", Protection::All, 0x1FCE, 0xEB9C},      // DS30228K
    {"16C77", Protection::Off, 0x1F7F, 0xEB4D},      // DS30228K
    {"16C77", Protection::Code10, 0x39EE, 0xEBA3},   // DS30228K
    {"16C77", Protection::Code01, 0x2CDE, 0xDE93},   // DS30228K
    {"16C77", Protection::All, 0x1FCE, 0xEB9C},      // DS30228K
    {"16C773", Protection::Off, 0x2F7F, 0xFB4D},     // DS30228K
    {"16C773", Protection::Code10, 0x55EE, 0x07A3},  // DS30228K
    {"16C773", Protection::Code01, 0x48DE, 0xFA93},  // DS30228K
    {"16C773", Protection::All, 0x3BCE, 0x079C},     // DS30228K
    {"16C774", Protection::Off, 0x2F7F, 0xFB4D},     // DS30228K
    {"16C774", Protection::Code10, 0x55EE, 0x07A3},  // DS30228K
    {"16C774", Protection::Code01, 0x48DE, 0xFA93},  // DS30228K
    {"16C774", Protection::All, 0x3BCE, 0x079C},     // DS30228K
    {"16C554", Protection::Off, 0x3D3F, 0x090D},     // DS30261D
    {"16C554", Protection::All, 0x3D4E, 0x091C},     // DS30261D
    {"16C557", Protection::Off, 0x373F, 0x030D},     // DS30261D
    {"16C557", Protection::Code10, 0x5D6E, 0x0F23},  // DS30261D
    {"16C557", Protection::Code01, 0x4A5E, 0xFC13},  // DS30261D
    {"16C557", Protection::All, 0x374E, 0x031C},     // DS30261D
    {"16C558", Protection::Off, 0x373F, 0x030D},     // DS30261D
    {"16C558", Protection::Code10, 0x5D6E, 0x0F23},  // DS30261D
    {"16C558", Protection::Code01, 0x4A5E, 0xFC13},  // DS30261D
    {"16C558", Protection::All, 0x374E, 0x031C},     // DS30261D
    {"16F83", Protection::Off, 0x3DFF, 0x09CD},      // DS30262E
    {"16F83", Protection::All, 0x3E0E, 0x09DC},      // DS30262E
    {"16F84", Protection::Off, 0x3BFF, 0x07CD},      // DS30262E
    {"16F84", Protection::All, 0x3C0E, 0x07DC},      // DS30262E
    {"16F84A", Protection::Off, 0x3BFF, 0x07CD},     // DS30262E
    {"16F84A", Protection::All, 0x3C0E, 0x07DC},     // DS30262E
    {"16C642", Protection::Off, 0x2FFF, 0xFBCD},     // DS30457A
    {"16C642", Protection::Code10, 0x52EE, 0x04A3},  // DS30457A
    {"16C642", Protection::Code01, 0x41DE, 0xF393},  // DS30457A
    {"16C642", Protection::All, 0x30CE, 0xFC9C},     // DS30457A
    {"16C662", Protection::Off, 0x2FFF, 0xFBCD},     // DS30457A
    {"16C662", Protection::Code10, 0x52EE, 0x04A3},  // DS30457A
    {"16C662", Protection::Code01, 0x41DE, 0xF393},  // DS30457A
    {"16C662", Protection::All, 0x30CE, 0xFC9C},     // DS30457A
    {"14000", Protection::Off, 0x2FFD, 0xFBCB},      // DS30555B
    {"16C505", Protection::Off, 0xFC00, 0xEA48},     // DS30603B
    {"16C505", Protection::All, 0xFBEF, 0xE15B},     // DS30603B
    {"16F870", Protection::Off, 0x33FF, 0xFFCD},     // DS39025F
    {"16F870", Protection::All, 0x3FCE, 0x0B9C},     // DS39025F
    {"16F871", Protection::Off, 0x33FF, 0xFFCD},     // DS39025F
    {"16F871", Protection::All, 0x3FCE, 0x0B9C},     // DS39025F
    {"16F872", Protection::Off, 0x33FF, 0xFFCD},     // DS39025F
    {"16F872", Protection::All, 0x3FCE, 0x0B9C},     // DS39025F
    {"16F873", Protection::Off, 0x2BFF, 0xF7CD},     // DS39025F
    {"16F873", Protection::All, 0x37CE, 0x039C},     // DS39025F
    {"16F874", Protection::Off, 0x2BFF, 0xF7CD},     // DS39025F
    {"16F874", Protection::All, 0x37CE, 0x039C},     // DS39025F
    {"16F876", Protection::Off, 0x1BFF, 0xE7CD},     // DS39025F
    {"16F876", Protection::All, 0x27CE, 0xF39C},     // DS39025F
    {"16F877", Protection::Off, 0x1BFF, 0xE7CD},     // DS39025F
    {"16F877", Protection::All, 0x27CE, 0xF39C},     // DS39025F
    {"16F873A", Protection::Off, 0x1FCF, 0xEB9D},    // DS39589B
    {"16F874A", Protection::Off, 0x1FCF, 0xEB9D},    // DS39589B
    {"16F876A", Protection::Off, 0x0FCF, 0xDB9D},    // DS39589B
    {"16F876A", Protection::All, 0x1F9E, 0xEB6C},    // DS39589B
    {"16F877A", Protection::Off, 0x0FCF, 0xDB9D},    // DS39589B
    {"16F877A", Protection::All, 0x1F9E, 0xEB6C},    // DS39589B
    {"16F818", Protection::Off, 0x3BFF, 0x07CD},     // DS39603C
    {"16F818", Protection::All, 0x5BFE, 0x27CC},     // DS39603C
    {"16F819", Protection::Off, 0x37FF, 0x03CD},     // DS39603C
    {"16F819", Protection::All, 0x57FE, 0x23CC},     // DS39603C
    {"16F87", Protection::Off, 0x3002, 0xFBD0},      // DS39607B
    {"16F87", Protection::All, 0x5004, 0x1BD2},      // DS39607B
    {"16F88", Protection::Off, 0x3002, 0xFBD0},      // DS39607B
    {"16F88", Protection::All, 0x5004, 0x1BD2},      // DS39607B
    {"12F629", Protection::Off, 0xBE00, 0x89CE},     // DS41191D
    {"12F629", Protection::All, 0xBF7F, 0x8B4D},     // DS41191D
    {"12F675", Protection::Off, 0xBE00, 0x89CE},     // DS41191D
    {"12F675", Protection::All, 0xBF7F, 0x8B4D},     // DS41191D
    {"16F630", Protection::Off, 0xBE00, 0x89CE},     // DS41191D
    {"16F630", Protection::All, 0xBF7F, 0x8B4D},     // DS41191D
    {"16F676", Protection::Off, 0xBE00, 0x89CE},     // DS41191D
    {"16F676", Protection::All, 0xBF7F, 0x8B4D},     // DS41191D
    {"16F627A", Protection::Off, 0x1DFF, 0xE9CD},    // DS41196G
    {"16F627A", Protection::All, 0x1FFE, 0xEBCC},    // DS41196G
    {"16F628A", Protection::Off, 0x19FF, 0xE5CD},    // DS41196G
    {"16F628A", Protection::All, 0x1BFE, 0xE7CC},    // DS41196G
    {"16F648A", Protection::Off, 0x11FF, 0xDDCD},    // DS41196G
    {"16F648A", Protection::All, 0x13FE, 0xDFCC},    // DS41196G
    {"12F683", Protection::Off, 0x07FF, 0xD3CD},     // DS41204G
    {"12F683", Protection::All, 0x17BE, 0xE38C},     // DS41204G
    {"16F684", Protection::Off, 0x07FF, 0xD3CD},     // DS41204G
    {"16F684", Protection::All, 0x17BE, 0xE38C},     // DS41204G
    {"16F688", Protection::Off, 0xFFFF, 0xCBCD},     // DS41204G
    {"16F688", Protection::All, 0x0FBE, 0xDB8C},     // DS41204G
    {"16F54", Protection::Off, 0x0DFF, 0xFC47},      // DS41207D
    {"16F54", Protection::All, 0x1DB6, 0x0322},      // DS41207D
    {"16F57", Protection::Off, 0x07FF, 0xF647},      // DS41208C
    {"16F57", Protection::All, 0x17B6, 0xFD22},      // DS41208C
    {"16F505", Protection::Off, 0xEC40, 0xDA88},     // DS41226F
    {"16F505", Protection::All, 0xEC2F, 0xD19B},     // DS41226F
    {"12F508", Protection::Off, 0xEE20, 0xDC68},     // DS41227E
    {"12F508", Protection::All, 0xEDF7, 0xD363},     // DS41227E
    {"12F509", Protection::Off, 0xEC20, 0xDA68},     // DS41227E
    {"12F509", Protection::All, 0xEBF7, 0xD163},     // DS41227E
    {"16F913", Protection::Off, 0x0FFF, 0xDBCD},     // DS41244E
    {"16F913", Protection::All, 0x2FBE, 0xFB8C},     // DS41244E
    {"16F914", Protection::Off, 0x0FFF, 0xDBCD},     // DS41244E
    {"16F914", Protection::All, 0x2FBE, 0xFB8C},     // DS41244E
    {"16F916", Protection::Off, 0xFFFF, 0xCBCD},     // DS41244E
    {"16F916", Protection::All, 0x1FBE, 0xEB8C},     // DS41244E
    {"16F917", Protection::Off, 0xFFFF, 0xCBCD},     // DS41244E
    {"16F917", Protection::All, 0x1FBE, 0xEB8C},     // DS41244E
    {"12F510", Protection::Off, 0xEC40, 0xDA88},     // DS41257B
    {"12F510", Protection::All, 0xEC37, 0xD1A3},     // DS41257B
    {"16F506", Protection::Off, 0xEC80, 0xDAC8},     // DS41258B
    {"16F506", Protection::All, 0xECAF, 0xD21B},     // DS41258B
    {"16F882", Protection::Off, 0x3EFF, 0x0ACD},     // DS41287C
    {"16F882", Protection::All, 0x85BE, 0x518C},     // DS41287C
    {"16F883", Protection::Off, 0x36FF, 0x02CD},     // DS41287C
    {"16F883", Protection::All, 0x7DBE, 0x498C},     // DS41287C
    {"16F884", Protection::Off, 0x36FF, 0x02CD},     // DS41287C
    {"16F884", Protection::All, 0x7DBE, 0x498C},     // DS41287C
    {"16F886", Protection::Off, 0x26FF, 0xF2CD},     // DS41287C
    {"16F886", Protection::All, 0x6DBE, 0x398C},     // DS41287C
    {"16F887", Protection::Off, 0x26FF, 0xF2CD},     // DS41287C
    {"16F887", Protection::All, 0x6DBE, 0x398C},     // DS41287C

    {"10F200", Protection::Off, 0xEF1D, 0xDD65},        // DS41228E
    {"10F200", Protection::All, 0xEEF1, 0xD45D},        // DS41228E
    {"10F204", Protection::Off, 0xEF1D, 0xDD65},        // DS41228E
    {"10F204", Protection::All, 0xEEF1, 0xD45D},        // DS41228E
    {"10F202", Protection::Off, 0xEE1D, 0xDC65},        // DS41228E
    {"10F202", Protection::All, 0xEDF1, 0xD35D},        // DS41228E
    {"10F206", Protection::Off, 0xEE1D, 0xDC65},        // DS41228E
    {"10F206", Protection::All, 0xEDF1, 0xD35D},        // DS41228E
    {"10F220", Protection::Off, 0xEF20, 0xDD68},        // DS41266C
    {"10F220", Protection::All, 0xEEF7, 0xD463},        // DS41266C
    {"10F222", Protection::Off, 0xEE20, 0xDC68},        // DS41266C
    {"10F222", Protection::All, 0xEDF7, 0xD363},        // DS41266C
    {"12F519", Protection::Off, 0xEC80, 0xDAC8},        // DS41316B
    {"12F519", Protection::All, 0xECB7, 0xD223},        // DS41316B
    {"16F526", Protection::Off, 0xED00, 0xDB48},        // DS41317B
    {"16F526", Protection::All, 0xEDAF, 0xD31B},        // DS41317B
    {"16F59", Protection::Off, 0x07FF, 0xF647},         // DS41243B
    {"16F59", Protection::All, 0x17B6, 0xFD22},         // DS41243B
    {"12F609", Protection::Off, 0xFFFF, 0xCBCD},        // DS41284C
    {"12F609", Protection::All, 0x03BE, 0xCF8C},        // DS41284C
    {"12HV609", Protection::Off, 0xFFFF, 0xCBCD},       // DS41284C
    {"12HV609", Protection::All, 0x03BE, 0xCF8C},       // DS41284C
    {"12F615", Protection::Off, 0xFFFF, 0xCBCD},        // DS41284C
    {"12F615", Protection::All, 0x03BE, 0xCF8C},        // DS41284C
    {"12HV615", Protection::Off, 0xFFFF, 0xCBCD},       // DS41284C
    {"12HV615", Protection::All, 0x03BE, 0xCF8C},       // DS41284C
    {"16F610", Protection::Off, 0xFFFF, 0xCBCD},        // DS41284C
    {"16F610", Protection::All, 0x03BE, 0xCF8C},        // DS41284C
    {"16HV610", Protection::Off, 0xFFFF, 0xCBCD},       // DS41284C
    {"16HV610", Protection::All, 0x03BE, 0xCF8C},       // DS41284C
    {"16F616", Protection::Off, 0xFBFF, 0xC7CD},        // DS41284C
    {"16HV616", Protection::Off, 0xFBFF, 0xC7CD},       // DS41284C
    {"16F716", Protection::Off, 0x18CF, 0xE49D},        // DS40245B
    {"16F716", Protection::All, 0x199E, 0xE56C},        // DS40245B
    {"16F737", Protection::Off, 0x2A42, 0xF610},        // DS30492B
    {"16F737", Protection::All, 0x4484, 0x1052},        // DS30492B
    {"16F747", Protection::Off, 0x2A42, 0xF610},        // DS30492B
    {"16F747", Protection::All, 0x4484, 0x1052},        // DS30492B
    {"16F767", Protection::Off, 0x1A42, 0xE610},        // DS30492B
    {"16F767", Protection::All, 0x3484, 0x0052},        // DS30492B
    {"16F777", Protection::Off, 0x1A42, 0xE610},        // DS30492B
    {"16F777", Protection::All, 0x3484, 0x0052},        // DS30492B
    {"16F72", Protection::Off, 0xF85F, 0x842D, 0x05E6}, // DS39588A, 05E6h at 0 and max
};

TEST(ProgramChecksum, EveryRowOfTheDocumentsTablesForTheCatalogueParts) {
    std::string lastPart;
    std::unique_ptr<Part> part;
    std::uint16_t offBlank = 0, offExample = 0;
    for (const auto& row : DocumentRows) {
        if (row.part != lastPart) {
            part = std::make_unique<Part>(Load(row.part));
            lastPart = row.part;
        }
        const auto rule = catalogue::FindChecksumRule(row.part);
        ASSERT_TRUE(rule) << row.part;
        const bool twelve = catalogue::IsTwelveBit(part->record.CoreType);
        const std::int32_t width = twelve ? 0xFFF : 0x3FFF;
        const auto cp0 = static_cast<std::int32_t>(catalogue::FuseMask(part->names, "CP0"));
        const auto cp1 = static_cast<std::int32_t>(catalogue::FuseMask(part->names, "CP1"));
        std::int32_t config = width;
        if (row.protection == Protection::Code10 || row.protection == Protection::All) config &= ~cp0;
        if (row.protection == Protection::Code01 || row.protection == Protection::All) config &= ~(cp1 ? cp1 : cp0);
        const std::uint32_t last = std::min<std::uint32_t>(rule->summedLast, part->record.LastProgramAddress);
        for (const bool example : {false, true}) {
            auto image = std::make_unique<MemoryImage>();
            image->ProgramWords.fill(width);
            image->ConfigWord = config;
            const std::uint16_t word = row.exampleWord != 0 ? row.exampleWord : twelve ? 0x723 : 0x25E6;
            if (example) image->ProgramWords[0] = image->ProgramWords[last] = word;
            // Protected, the ID locations hold the unprotected checksum (as the tables take them).
            const std::uint16_t unprotected = example ? offExample : offBlank;
            for (int k = 0; k < 4; ++k) image->IdWords[static_cast<std::size_t>(k)] = unprotected >> (12 - 4 * k) & 0xF;
            const std::uint16_t wanted = example ? row.example : row.blank;
            EXPECT_EQ(Checksum(*image, *part), wanted)
                << row.part << " " << static_cast<int>(row.protection) << (example ? " example" : " blank");
        }
        if (row.protection == Protection::Off) {
            offBlank = row.blank;
            offExample = row.example;
        }
    }
}

TEST(ProgramChecksum, TheDocumentsIdAndXnorExamples) {
    // DS39589B Table 5-1 legend: ID0 = 1, ID1 = 2, ID2 = 3, ID3 = 4 give 1234h; DS30228K Table
    // 3-2: ID0 = 12h, ID1 = 37h, ID2 = 4, ID3 = 26h give 2746h.
    EXPECT_EQ(IdNibbles({1, 2, 3, 4}), 0x1234);
    EXPECT_EQ(IdNibbles({0x12, 0x37, 0x4, 0x26}), 0x2746);
    // DS30228K Table 3-2: XNOR(3C31h) = 78h XNOR 31h = 36h.
    EXPECT_EQ(Xnor7(0x3C31), 0x36);
}

// DS41390A Examples 7-1 to 7-4 and DS41360A Examples 7-3 and 7-4: program memory summing to
// 2534h with protection off; with it on, the configuration words and each ID's low nibble.
TEST(ProgramChecksum, EnhancedMidRangeExamples) {
    struct Example {
        const char* part;
        std::int32_t config1, config2;
        std::uint16_t checksum;
    };
    const Example examples[] = {
        {"16F1827", 0x2D83, 0x3AFF, 0x84CA}, {"16LF1827", 0x2D83, 0x3AFF, 0x84BA},
        {"16F1827", 0x2C03, 0x3AFC, 0x5E37}, {"16LF1827", 0x2C03, 0x3AFC, 0x5E27},
        {"16F1936", 0x2C03, 0x3AEC, 0x5E47}, {"16LF1936", 0x2C03, 0x3AFC, 0x5E27},
    };
    for (const auto& e : examples) {
        const Part p = Load(e.part);
        auto image = std::make_unique<MemoryImage>();
        image->ProgramWords.fill(0);
        image->ProgramWords[p.record.LastProgramAddress] = 0x2534;
        image->ProgramWords[p.record.LastProgramAddress + 1] = 0x3FFF; // beyond the part: not summed
        image->ConfigWord = e.config1;
        image->ConfigWord2 = e.config2;
        image->IdWords = {0x0123, 0x4567, 0x89AB, 0xCDEF};
        EXPECT_EQ(Checksum(*image, p), e.checksum) << e.part << " " << std::hex << e.config1;
    }
}

// DS39576B Table 5-4 and DS39592E Table 5-5: byte sums; the example column has AAh in the first
// and the last byte of code memory. Protected, the ID bytes hold the unprotected checksum's
// nibbles.
// DS39576B Table 5-4, DS39592E Table 5-5, DS30480B Table 5-4, DS30500A Table 5-5, DS30499B Table
// 5-4 and DS39606D Table 5-4: byte sums; the example column has AAh in the first and the last byte
// of code memory. Protected, the ID bytes hold the unprotected checksum's nibbles.
//
// Left out, where a table's value contradicts its own formula or the part:
// - DS30480B: the 12 KB 18F2439/4439 have the 24 KB parts' rows, summed to 5FFFh.
// - DS30500A: the 18F4331's masks stand one byte out of place (CONFIG9 & 0003 ... CONFIG13 & 0000,
//   CONFIG5H's C0h gone) and its values follow them; the 18F2331 has its memory and masks.
// - DS39606D: blank code memory is added as its byte count (SUM(0000:BFFFh) as C000h where 48K
//   bytes of FFh sum to 4000h): every row of the 48 KB 18F6585/8585, whose protected rows take
//   those values as IDs, and the boot block rows of the 18F6680/8680 (F800h for 0800h).
// The 18F2331/2431 rows named "Boot Block/Block 0" sum as the 18F4431's "Boot Block/Block 0/
// Block 1": blocks 0 and 1 protected. The DS30499B and DS39606D rows named "Boot/Block1/Block2"
// leave the third block summed: the boot block and blocks 0 and 1 protected.
TEST(ProgramChecksum, Pic18RowsOfTheDocumentsTables) {
    struct Pic18Row {
        const char* part;
        std::uint8_t config5L, config5H; // CP0-3, CPB as the row protects them
        std::uint16_t blank, example;
    };
    const Pic18Row rows[] = {
        {"18F242", 0xFF, 0xFF, 0xC2B4, 0xC20A},
        {"18F248", 0xFF, 0xFF, 0xC2B3, 0xC209},
        {"18F452", 0xFF, 0xFF, 0x82D8, 0x822E},
        {"18F258", 0xFF, 0xFF, 0x82D7, 0x822D},
        {"18F1220", 0xFF, 0xFF, 0xF3EB, 0xF341},
        {"18F1320", 0xFF, 0xFF, 0xE3EB, 0xE341},
        // The 18F252 unprotected, then its boot block, boot block and blocks 0-1, everything.
        {"18F252", 0xFF, 0xFF, 0x82D8, 0x822E},
        {"18F252", 0xFF, 0xBF, 0x84B7, 0x845D},
        {"18F252", 0xFC, 0xBF, 0xC2B4, 0xC25A},
        {"18F252", 0xF0, 0xBF, 0x02A8, 0x02A3},
        // DS30480B: none, the boot block, boot block and panels 1-2, everything.
        {"18F2539", 0xFF, 0xFF, 0xA2BF, 0xA215},
        {"18F2539", 0xFF, 0xBF, 0xA4A5, 0xA43C},
        {"18F2539", 0xFC, 0xBF, 0xE2A2, 0xE239},
        {"18F2539", 0xF8, 0xBF, 0x029E, 0x028A},
        {"18F4539", 0xFF, 0xFF, 0xA2BF, 0xA215},
        {"18F4539", 0xFF, 0xBF, 0xA4A5, 0xA43C},
        {"18F4539", 0xFC, 0xBF, 0xE2A2, 0xE239},
        {"18F4539", 0xF8, 0xBF, 0x029E, 0x028A},
        // DS30500A: none, the boot block, boot block and blocks 0-1, everything.
        {"18F2331", 0xFF, 0xFF, 0xE464, 0xE3BA},
        {"18F2331", 0xFF, 0xBF, 0xE640, 0xE5F5},
        {"18F2331", 0xFC, 0xBF, 0x043D, 0x0447},
        {"18F2331", 0xF0, 0xBF, 0x043D, 0x0447},
        {"18F2431", 0xFF, 0xFF, 0xC488, 0xC3DE},
        {"18F2431", 0xFF, 0xBF, 0xC668, 0xC61D},
        {"18F2431", 0xFC, 0xBF, 0xE465, 0xE41A},
        {"18F2431", 0xF0, 0xBF, 0x0459, 0x0463},
        {"18F4431", 0xFF, 0xFF, 0xC488, 0xC3DE},
        {"18F4431", 0xFF, 0xBF, 0xC668, 0xC61D},
        {"18F4431", 0xFC, 0xBF, 0xE465, 0xE41A},
        {"18F4431", 0xF0, 0xBF, 0x0459, 0x0463},
        // DS30499B: none, the boot block, boot block and blocks 0-1, everything.
        {"18F6525", 0xFF, 0xFF, 0x4642, 0x4598},
        {"18F6525", 0xFF, 0xBF, 0x4E12, 0x4DC7},
        {"18F6525", 0xFC, 0xBF, 0xC60F, 0xC5C4},
        {"18F6525", 0xF0, 0xBF, 0x060B, 0x0615},
        {"18F6621", 0xFF, 0xFF, 0x0642, 0x0598},
        {"18F6621", 0xFF, 0xBF, 0x0E0E, 0x0DC3},
        {"18F6621", 0xFC, 0xBF, 0x860B, 0x85C0},
        {"18F6621", 0xF0, 0xBF, 0x05FF, 0x0609},
        {"18F8525", 0xFF, 0xFF, 0x46C5, 0x461B},
        {"18F8525", 0xFF, 0xBF, 0x4EA0, 0x4E46},
        {"18F8525", 0xFC, 0xBF, 0xC69D, 0xC643},
        {"18F8525", 0xF0, 0xBF, 0x0699, 0x0694},
        {"18F8621", 0xFF, 0xFF, 0x06C5, 0x061B},
        {"18F8621", 0xFF, 0xBF, 0x0E9C, 0x0E42},
        {"18F8621", 0xFC, 0xBF, 0x8699, 0x863F},
        {"18F8621", 0xF0, 0xBF, 0x068D, 0x0688},
        // DS39606D: none, boot block and blocks 0-1, everything with the data EEPROM.
        {"18F6680", 0xFF, 0xFF, 0x036F, 0x02C5},
        {"18F6680", 0xFC, 0xBF, 0x8344, 0x82EA},
        {"18F6680", 0xF0, 0x3F, 0x02B8, 0x02B3},
        {"18F8680", 0xFF, 0xFF, 0x03F2, 0x0348},
        {"18F8680", 0xFC, 0xBF, 0x83C3, 0x8369},
        {"18F8680", 0xF0, 0x3F, 0x0337, 0x0332},
    };
    std::uint16_t off[2] = {};
    for (const auto& row : rows) {
        const Part p = Load(row.part);
        for (const bool example : {false, true}) {
            auto image = std::make_unique<MemoryImage>();
            image->ProgramWords.fill(0xFFFF);
            if (example) {
                image->ProgramWords[0] = 0xFFAA;
                image->ProgramWords[p.record.LastProgramAddress] = 0xAAFF;
            }
            image->Pic18.Config[8] = row.config5L;
            image->Pic18.Config[9] = row.config5H;
            const std::uint16_t unprotected = off[example ? 1 : 0];
            for (std::size_t i = 0; i < 8; ++i)
                image->Pic18.Ids[i] = static_cast<std::uint8_t>(i < 4 ? unprotected >> (12 - 4 * i) & 0xF : 0);
            EXPECT_EQ(Checksum(*image, p), example ? row.example : row.blank)
                << row.part << (example ? " example" : "");
        }
        if (row.config5L == 0xFF && row.config5H == 0xFF) {
            off[0] = row.blank;
            off[1] = row.example;
        }
    }
}

// The 12 KB 18F2439 (DS30480B Table 5-3): CP1 protects the half panel 2000h-2FFFh, not the upper
// half of its memory. Blank, its configuration adds 2B3h (Table 5-4's masks without CP2, WRT2 and
// EBTR2, which the part does not have).
TEST(ProgramChecksum, Pic18CodeBlocksAreThePartsPanels) {
    const Part p = Load("18F2439");
    auto image = std::make_unique<MemoryImage>();
    image->ProgramWords.fill(0xFFFF);
    EXPECT_EQ(Checksum(*image, p), 0xD2B3); // 3000h bytes of FFh + 2B3h
    image->Pic18.Config[8] = 0xFD;
    image->Pic18.Ids = {0xD, 0x2, 0xB, 0x3, 0, 0, 0, 0};
    EXPECT_EQ(Checksum(*image, p), 0xE2CE); // 2000h bytes of FFh + 2B1h + 1Dh
}

TEST(ProgramChecksum, DevicesWithoutADocumentedChecksumHaveNone) {
    for (const char* name : {"24C16", "12C508A", "16C84"}) {
        const Part p = Load(name);
        MemoryImage image;
        EXPECT_FALSE(ProgramChecksum(image, SelectedDevice{p.name, p.record}, p.names)) << name;
    }
}

// --- gpasm-built files ----------------------------------------------------------------------

struct Folder {
    Folder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vexor-sum-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        path = pattern;
    }
    ~Folder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::string file(const std::string& name) const { return (path / name).string(); }
    std::filesystem::path path;
};

int Shell(const std::string& command) {
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The bytes of the HEX file from byte address `from` up to `to` (excluded), as srec_cat lays them
// out, FFh where the file has nothing.
std::vector<std::uint8_t> Bytes(const Folder& f, const std::string& hex, std::uint32_t from, std::uint32_t to) {
    const std::string bin = f.file("range.bin");
    const std::string command = "srec_cat '" + hex + "' -intel -crop " + std::to_string(from) + " " +
                                std::to_string(to) + " -offset -" + std::to_string(from) + " -fill 0xFF 0 " +
                                std::to_string(to - from) + " -o '" + bin + "' -binary >/dev/null 2>&1";
    EXPECT_EQ(Shell(command), 0) << command;
    std::ifstream in(bin, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Word `a` (two bytes, low first) of a byte image.
std::uint32_t Word(const std::vector<std::uint8_t>& bytes, std::uint32_t a) {
    return bytes.at(2 * a) | bytes.at(2 * a + 1) << 8;
}

struct Assembled {
    std::string hex;
    std::unique_ptr<MemoryImage> image;
};

Assembled Assemble(const Folder& f, const Part& p, const std::string& source, const char* format) {
    const std::string asmFile = f.file(p.name + ".asm");
    std::ofstream(asmFile) << source;
    Assembled a{f.file(p.name + ".hex"), std::make_unique<MemoryImage>()};
    EXPECT_EQ(Shell("gpasm -a " + std::string(format) + " -o '" + a.hex + "' '" + asmFile + "' >/dev/null 2>&1"), 0);
    const auto loaded = LoadProgramFile(*a.image, SelectedDevice{p.name, p.record}, a.hex);
    EXPECT_EQ(loaded.Status, LoadStatus::Loaded) << p.name;
    return a;
}

TEST(ProgramChecksum, GpasmFilesAgreeWithTheDocumentsFormulas) {
    Folder f;
    {
        // DS41196G Table 3-3: SUM[0000h:07FFh] + CFGW & 21FFh.
        const Part p = Load("16F628A");
        const auto a = Assemble(f, p,
                                "  list p=16f628a\n  __config 0x3F18\n  org 0\n  movlw 0x55\n  goto 0x7FF\n"
                                "  org 0x400\n  dw 0x1234, 0x2ABC\n  org 0x7FF\n  retlw 0x3C\n  end\n",
                                "inhx8m");
        const auto words = Bytes(f, a.hex, 0, 2 * 0x800);
        const auto config = Bytes(f, a.hex, 2 * 0x2007, 2 * 0x2008);
        std::uint32_t sum = 0;
        for (std::uint32_t i = 0; i < 0x800; ++i) sum += Word(words, i) & 0x3FFF;
        sum += Word(config, 0) & 0x21FF;
        EXPECT_EQ(Checksum(*a.image, p), sum & 0xFFFF);
    }
    {
        // DS39589B Table 5-1, code protection on: (CFGW & 2FCFh) + SUM_ID.
        const Part p = Load("16F877A");
        const auto a = Assemble(f, p,
                                "  list p=16f877a\n  __config 0x1F72\n  __idlocs 0x1A2B\n  org 0\n  nop\n"
                                "  org 0x1800\n  dw 0x3FF0\n  end\n",
                                "inhx8m");
        const auto config = Bytes(f, a.hex, 2 * 0x2000, 2 * 0x2008);
        std::uint32_t ids = 0;
        for (std::uint32_t k = 0; k < 4; ++k) ids = ids << 4 | (Word(config, k) & 0xF);
        EXPECT_EQ(ids, 0x1A2Bu) << "gpasm lays one nibble per ID word";
        EXPECT_EQ(Checksum(*a.image, p), ((Word(config, 7) & 0x2FCF) + ids) & 0xFFFF);
    }
    {
        // DS41227E Table 5-1: SUM[000h:1FEh] + CFGW & 01Fh; the calibration word at 1FFh is out.
        const Part p = Load("12F508");
        const auto a = Assemble(f, p,
                                "  list p=12f508\n  __config 0x0FEA\n  org 0\n  movwf 5\n  goto 0\n"
                                "  org 0x1F0\n  dw 0x123, 0xABC\n  end\n",
                                "inhx8m");
        const auto words = Bytes(f, a.hex, 0, 2 * 0x200);
        const auto config = Bytes(f, a.hex, 2 * 0xFFF, 2 * 0x1000);
        std::uint32_t sum = 0;
        for (std::uint32_t i = 0; i < 0x1FF; ++i) sum += Word(words, i) & 0xFFF;
        sum += Word(config, 0) & 0x01F;
        EXPECT_EQ(Checksum(*a.image, p), sum & 0xFFFF);
    }
    {
        // DS41316B Table 5-1: SUM[000h:3FEh] + CFGW & 07Fh; the calibration word at 3FFh and the
        // flash data memory at 400h-43Fh are out.
        const Part p = Load("12F519");
        const auto a = Assemble(f, p,
                                "  list p=12f519\n  __config 0x0F6A\n  org 0\n  movwf 6\n  goto 0\n"
                                "  org 0x3FE\n  dw 0x5A5, 0xC12\n  org 0x400\n  dw 0x0AB, 0x0CD\n  end\n",
                                "inhx8m");
        const auto words = Bytes(f, a.hex, 0, 2 * 0x440);
        const auto config = Bytes(f, a.hex, 2 * 0xFFF, 2 * 0x1000);
        EXPECT_EQ(Word(words, 0x400), 0x0ABu) << "the file holds flash data";
        std::uint32_t sum = 0;
        for (std::uint32_t i = 0; i < 0x3FF; ++i) sum += Word(words, i) & 0xFFF;
        sum += Word(config, 0) & 0x07F;
        EXPECT_EQ(Checksum(*a.image, p), sum & 0xFFFF);
    }
    {
        // DS30492B Table 4-1: SUM(0000:0FFF) + (CONFIG0 & 39FF) + (CONFIG1 & 0043).
        const Part p = Load("16F737");
        const auto a = Assemble(f, p,
                                "  list p=16f737\n  __config 0x2007, 0x3F2A\n  __config 0x2008, 0x3FBE\n  org 0\n"
                                "  nop\n  org 0x800\n  dw 0x2222, 0x1111\n  org 0xFFF\n  dw 0x3ABC\n  end\n",
                                "inhx8m");
        const auto words = Bytes(f, a.hex, 0, 2 * 0x1000);
        const auto config = Bytes(f, a.hex, 2 * 0x2007, 2 * 0x2009);
        std::uint32_t sum = 0;
        for (std::uint32_t i = 0; i < 0x1000; ++i) sum += Word(words, i) & 0x3FFF;
        sum += (Word(config, 0) & 0x39FF) + (Word(config, 1) & 0x0043);
        EXPECT_EQ(Checksum(*a.image, p), sum & 0xFFFF);
    }
    {
        // DS39607B Table 6-1: SUM(0000:0FFF) + (CONFIG0 & 3FFF) + (CONFIG1 & 0003).
        const Part p = Load("16F88");
        const auto a = Assemble(f, p,
                                "  list p=16f88\n  __config 0x2007, 0x3F38\n  __config 0x2008, 0x3FFC\n  org 0\n"
                                "  nop\n  org 0x800\n  dw 0x2222, 0x1111\n  end\n",
                                "inhx8m");
        const auto words = Bytes(f, a.hex, 0, 2 * 0x1000);
        const auto config = Bytes(f, a.hex, 2 * 0x2007, 2 * 0x2009);
        std::uint32_t sum = 0;
        for (std::uint32_t i = 0; i < 0x1000; ++i) sum += Word(words, i) & 0x3FFF;
        sum += (Word(config, 0) & 0x3FFF) + (Word(config, 1) & 0x0003);
        EXPECT_EQ(Checksum(*a.image, p), sum & 0xFFFF);
    }
    {
        // DS41390A 7.4.1: SUM(0000h:0FFFh) + (Config Word 1 & 3FFFh) + (Config Word 2 & 3713h).
        const Part p = Load("16F1827");
        const auto a = Assemble(f, p,
                                "  list p=16f1827\n  __config 0x8007, 0x3FE4\n  __config 0x8008, 0x3EFF\n"
                                "  org 0\n  nop\n  org 0xFFF\n  dw 0x2345\n  end\n",
                                "inhx32");
        const auto words = Bytes(f, a.hex, 0, 2 * 0x1000);
        const auto config = Bytes(f, a.hex, 2 * 0x8007, 2 * 0x8009);
        std::uint32_t sum = 0;
        for (std::uint32_t i = 0; i < 0x1000; ++i) sum += Word(words, i) & 0x3FFF;
        sum += (Word(config, 0) & 0x3FFF) + (Word(config, 1) & 0x3713);
        EXPECT_EQ(Checksum(*a.image, p), sum & 0xFFFF);
    }
    {
        // DS39576B Table 5-4, no protection: the bytes of code memory, then each configuration byte
        // AND its mask (CONFIG1H 27h, 2L 0Fh, 2H 0Fh, 3H 01h, 4L 85h, 5L 0Fh, 5H C0h, 6L 0Fh,
        // 6H E0h, 7L 0Fh, 7H 40h).
        const Part p = Load("18F452");
        const auto a = Assemble(f, p,
                                "  list p=18f452\n  CONFIG OSC = HS, PWRT = ON, WDT = OFF, LVP = OFF\n  org 0\n"
                                "  goto 0x40\n  org 0x40\n  bra 0x40\n  org 0x7FF0\n  dw 0x1234, 0xCDEF\n  end\n",
                                "inhx32");
        const auto code = Bytes(f, a.hex, 0, 0x8000);
        const auto config = Bytes(f, a.hex, 0x300000, 0x30000E);
        const std::uint8_t masks[14] = {0x00, 0x27, 0x0F, 0x0F, 0x00, 0x01, 0x85,
                                        0x00, 0x0F, 0xC0, 0x0F, 0xE0, 0x0F, 0x40};
        std::uint32_t sum = 0;
        for (const std::uint8_t b : code) sum += b;
        for (std::size_t i = 0; i < 14; ++i) sum += config[i] & masks[i];
        EXPECT_EQ(Checksum(*a.image, p), sum & 0xFFFF);
    }
}

} // namespace
} // namespace vexor::image
