// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue/pic18_family.h"

namespace vexor::catalogue {

namespace {

using Config = std::array<std::uint8_t, Pic18ConfigBytes>;

// The values as the documents give them: the device IDs in their device ID tables, the write
// buffers and bulk erase keys in their erase and write sections, the times, the programming
// voltage and the supply ranges in their AC/DC tables. The configuration masks and factory
// values agree with gputils' processor data, which the catalogue self-check compares.
//
// PIC18FXX2/XX8 flash programming document (DS39576B): 8-byte write buffer, chip erase 0080h
// at 3C0004h, single-panel mode through 3C0006h; P9 1 ms, P10 5 us, P11 5 ms; VIHH 9.00-13.25 V,
// writes at 2.0-5.5 V, bulk erase at 4.5-5.5 V. The CAN parts (XX8) have no CCP2MX in
// CONFIG3H; the 16 KB parts have two blocks (CP/WRT/EBTR bits 1:0), the 32 KB parts four.
// Unprogrammed, every implemented bit reads 1.
constexpr Config Fxx2Config(std::uint8_t config3H, std::uint8_t blocks) {
    return {0x00, 0x27, 0x0F, 0x0F, 0x00, config3H, 0x85, 0x00, blocks, 0xC0, blocks, 0xE0, blocks, 0x40};
}

constexpr Pic18Part Fxx2(std::string_view name, std::uint16_t id, const Config& config) {
    Pic18Part p;
    p.name = name;
    p.document = "DS39576";
    p.revision = "B";
    p.cited = "chip erase 0080h at 3C0004h: 3.1; 8-byte write buffer: 3.2; device IDs: Table 5-1; D110 VIHH "
              "9.00-13.25 V, D111 VDD 2.00-5.50 V and 4.50-5.50 V for bulk erase, P9 1 ms, P10 5 us, P11 5 ms: 6.0";
    p.vpp = {9.0f, false, 13.25f};
    p.deviceId = id;
    p.configMask = config;
    p.configFactory = config;
    p.rowErase = Pic18RowErase::SelfTimed; // DS39576B Table 3-5
    return p;
}

// PIC18F1220/1320/2220/2320/4220/4320 flash programming document (DS39592E): 8-byte write
// buffer, chip erase 0080h at 3C0004h, WREN for code and configuration writes, no panel
// register; P9 1 ms, P10 5 us, P11 5 ms; VIHH 9.00-13.25 V, externally timed writes and row
// erases at 2.0-5.5 V, the self-timed bulk erases at 4.5-5.5 V. CP/WRT/EBTR bits 1:0 on the
// 18F1220/1320/2220/4220, 3:0 on the 18F2320/4320; the boot block 512 bytes.
constexpr Config Ds39592Config(std::uint8_t config3H, std::uint8_t blocks) {
    return {0x00, 0xCF, 0x0F, 0x1F, 0x00, config3H, 0x85, 0x00, blocks, 0xC0, blocks, 0xE0, blocks, 0x40};
}

constexpr Pic18Part Ds39592(std::string_view name, std::uint16_t id, const Config& config) {
    Pic18Part p;
    p.name = name;
    p.document = "DS39592";
    p.revision = "E";
    p.cited = "chip erase 0080h at 3C0004h: 3.2; 8-byte write buffer: 3.3; device IDs: Table 5-1; D110 VIHH "
              "9.00-13.25 V, D111 VDD 2.00-5.50 V and 4.50-5.50 V for bulk erase, P9 1 ms, P10 5 us, P11 5 ms: "
              "Table 6-1";
    p.vpp = {9.0f, false, 13.25f};
    p.deviceId = id;
    p.configMask = config;
    p.configFactory = config;
    p.panelRegister = false;
    p.writeEnable = true;
    p.rowErase = Pic18RowErase::SelfTimed; // DS39592E Table 3-4
    return p;
}

// PIC18F2XXX/4XXX flash programming document (DS39622K): write buffer of 32 bytes (64 on the
// 48 and 64 KB parts), bulk erase 3F3Fh to 3C0005h then 8F8Fh to 3C0004h, WREN for code and
// configuration writes, no panel register; P9 1 ms, P10 100 us, P11 5 ms; VIHH VDD + 4.0 to
// 12.5 V, below the programmer's 13 V; externally timed writes and row erases at 2.0-5.5 V,
// the self-timed bulk erases at 3.0-5.5 V.
constexpr Pic18Part Ds39622(std::string_view name, std::uint16_t id, std::uint16_t buffer, std::uint16_t data,
                            const Config& mask, const Config& factory) {
    Pic18Part p;
    p.name = name;
    p.document = "DS39622";
    p.revision = "K";
    p.cited = "bulk erase 3F3Fh, 8F8Fh: Table 3-2; write buffers: Table 3-4; device IDs: Table 5-2; D110 VIHH VDD "
              "+ 4.0 to 12.5 V, D111 VDD 2.00-5.50 V and 3.0-5.50 V for bulk erase, P9 1 ms, P10 100 us, P11 5 ms: "
              "6.0";
    p.vpp = {4.0f, true, 12.5f};
    p.bulkEraseVdd = {3.0f, 5.5f};
    p.writeBufferBytes = buffer;
    p.dataEepromBytes = data;
    p.deviceId = id;
    p.configMask = mask;
    p.configFactory = factory;
    p.eraseKeyHigh = 0x3F3F;
    p.eraseKeyLow = 0x8F8F;
    p.panelRegister = false;
    p.writeEnable = true;
    p.dischargeUs = 100;
    p.rowErase = Pic18RowErase::ClockTimed; // DS39622K Table 3-6
    p.bootBlockBytes = 2048;                // DS39622K Table 5-4
    return p;
}

// 18F2420/2520/4420/4520, 18F2525/2620/4525/4620: CONFIG1H IESO FCMEN FOSC3:0, CONFIG2L
// BORV1:0 BOREN1:0 PWRTEN, CONFIG2H WDTPS3:0 WDTEN, CONFIG3H MCLRE LPT1OSC PBADEN CCP2MX,
// CONFIG4L DEBUG XINST LVP STVREN; one CP/WRT/EBTR bit per block.
constexpr Config X20Mask(std::uint8_t blocks) {
    return {0x00, 0xCF, 0x1F, 0x1F, 0x00, 0x87, 0xC5, 0x00, blocks, 0xC0, blocks, 0xE0, blocks, 0x40};
}
constexpr Config X20Factory(std::uint8_t blocks) {
    return {0x00, 0x07, 0x1F, 0x1F, 0x00, 0x83, 0x85, 0x00, blocks, 0xC0, blocks, 0xE0, blocks, 0x40};
}
// 18F2455/2550/4455/4550 (USB): CONFIG1L USBDIV CPUDIV1:0 PLLDIV2:0, CONFIG2L VREGEN too,
// CONFIG4L ICPRT on the 44-pin parts.
constexpr Config UsbMask(std::uint8_t blocks, std::uint8_t config4L) {
    return {0x3F, 0xCF, 0x3F, 0x1F, 0x00, 0x87, config4L, 0x00, blocks, 0xC0, blocks, 0xE0, blocks, 0x40};
}
constexpr Config UsbFactory(std::uint8_t blocks) {
    return {0x00, 0x05, 0x1F, 0x1F, 0x00, 0x83, 0x85, 0x00, blocks, 0xC0, blocks, 0xE0, blocks, 0x40};
}

// The PIC18 documents of the later lines: 8-byte write buffers per panel, single-panel mode
// through 3C0006h, the row erase after the EECON2 unlock, P9 1 ms, P10 5 us, P11 5 ms, VIHH
// 9.00-13.25 V, writes at 2.0-5.5 V and bulk erases at 4.5-5.5 V (each document's 3.2, Table
// 3-5 and 6.0).
constexpr Pic18Part Later(std::string_view name, std::string_view document, std::string_view revision,
                          std::string_view cited, std::uint16_t id, std::uint16_t data, const Config& config) {
    Pic18Part p;
    p.name = name;
    p.document = document;
    p.revision = revision;
    p.cited = cited;
    p.vpp = {9.0f, false, 13.25f};
    p.deviceId = id;
    p.dataEepromBytes = data;
    p.configMask = config;
    p.configFactory = config;
    p.rowErase = Pic18RowErase::SelfTimed;
    return p;
}

// PIC18F2331/2431/4331/4431 (DS30500A): chip erase 80h at 3C0004h and the block options 81h-8Bh
// (Table 3-1), WREN set before the writes (Table 3-4). The 40-pin parts have the pin multiplexer
// bits of CONFIG3H; the 16 KB parts four code blocks. The checksum (Table 5-5) adds CONFIG3H &
// 9Dh on every part: on the 28-pin parts those bits are reserved and kept set (Table 5-4 note 4).
constexpr Config X31Config(std::uint8_t config3H, std::uint8_t blocks) {
    return {0x00, 0xCF, 0x0F, 0x3F, 0x3C, config3H, 0x85, 0x00, blocks, 0xC0, blocks, 0xE0, blocks, 0x40};
}
constexpr Pic18Part X31(std::string_view name, std::uint16_t id, const Config& config) {
    Pic18Part p = Later(name, "DS30500", "A",
                        "chip erase 80h at 3C0004h, block options: 3.1, Table 3-1; 8-byte write buffers, WREN: 3.2, "
                        "Table 3-4; row erase after the EECON2 unlock: Table 3-5; device IDs: Table 5-1; D110 VIHH "
                        "9.00-13.25 V, D111 VDD 2.00-5.50 V and 4.50-5.50 "
                        "V for bulk erase, P9 1 ms, P10 5 us, P11 5 ms: 6.0",
                        id, 256, config);
    p.writeEnable = true;
    p.checksumMask = X31Config(0x9D, config[8]);
    return p;
}

// PIC18F2439/2539/4439/4539 (DS30480B): no chip erase; 81h data EEPROM, 83h boot block, 88h panel
// 1 (200h-1FFFh), 89h and 8Ah panels 2 and 3 of the 24 KB parts (Table 3-1); the 12 KB parts'
// half panel 2000h-2FFFh is erased by 64-byte rows in single-panel mode after the EECON2 unlock,
// P11 each (3.2, Table 3-2, 3.3.1, Table 3-5). The writes set no WREN (Table 3-4). The code
// blocks are the 8 KB panels, block 0 after the 512-byte boot block (Table 5-3); the checksum
// (Table 5-4) adds CONFIG1H & 27h, its reserved bit 5 kept set (Table 5-2 note 1). The table
// gives the 12 KB parts the rows of the 24 KB parts (SUM to 5FFFh, CP2 in the masks): their
// checksum takes their own memory and blocks.
constexpr Config X39Config(std::uint8_t blocks) {
    return {0x00, 0x07, 0x0F, 0x0F, 0x00, 0x00, 0x85, 0x00, blocks, 0xC0, blocks, 0xE0, blocks, 0x40};
}
constexpr Config X39Factory(std::uint8_t blocks) {
    return {0x00, 0x02, 0x0F, 0x0F, 0x00, 0x00, 0x85, 0x00, blocks, 0xC0, blocks, 0xE0, blocks, 0x40};
}
constexpr Pic18Part X39(std::string_view name, std::uint16_t id, bool large) {
    Pic18Part p = Later(name, "DS30480", "B",
                        "bulk erase options, no chip erase: 3.2, Table 3-1, Tables 3-2 and 3-3; row erase after the "
                        "EECON2 unlock: 3.3.1, Table 3-5; 8-byte write buffers: 3.3, Table 3-4; device IDs: Table 5-1; "
                        "D110 VIHH 9.00-13.25 V, D111 VDD 2.00-5.50 V and 4.50-5.50 V for bulk erase, P9 1 ms, P10 5 "
                        "us, P11 5 ms: 6.0",
                        id, 256, X39Config(large ? 0x07 : 0x03));
    p.configFactory = X39Factory(large ? 0x07 : 0x03);
    p.chipErase = false;
    p.codeOptions = large ? 3 : 1;
    p.rowsFrom = large ? 0 : 0x2000;
    p.codeBlockBytes = 0x2000;
    p.checksumMask = p.configMask;
    p.checksumMask[1] = 0x27;
    return p;
}

// PIC18F6525/6621/8525/8621 (DS30499B) and PIC18F6585/6680/8585/8680 (DS39606D): chip erase 80h and
// the block options (Table 3-1), WREN set before the writes (Table 3-4), 16 KB blocks after the
// 2 KB boot block. The 80-pin parts have the external memory bits of CONFIG3L and ECCPMX. The
// checksum (Table 5-4 of each) adds CONFIG3H & 83h, the 64-pin parts' ECCPMX kept set (DS30499B
// Table 5-2 note 1), and the whole of CONFIG5L, 6L and 7L on the DS30499B parts, but CONFIG3H &
// 80h alone on the DS39606D parts.
constexpr Config X2xConfig(std::uint8_t config3L, std::uint8_t config3H, std::uint8_t blocks) {
    return {0x00, 0x2F, 0x0F, 0x1F, config3L, config3H, 0x85, 0x00, blocks, 0xC0, blocks, 0xE0, blocks, 0x40};
}
constexpr Pic18Part X2x(std::string_view name, std::string_view document, std::string_view revision, std::uint16_t id,
                        bool pins80, std::uint8_t blocks) {
    Pic18Part p = Later(name, document, revision,
                        "chip erase 80h at 3C0004h, block options: 3.1, Table 3-1; 8-byte write buffers, WREN: 3.2, "
                        "Table 3-4; row erase after the EECON2 unlock: Table 3-5; device IDs: Table 5-1; D110 VIHH "
                        "9.00-13.25 V, D111 VDD 2.00-5.50 V and 4.50-5.50 "
                        "V for bulk erase, P9 1 ms, P10 5 us, P11 5 ms: 6.0",
                        id, 1024, X2xConfig(pins80 ? 0x83 : 0x00, pins80 ? 0x83 : 0x81, blocks));
    p.writeEnable = true;
    p.bootBlockBytes = 2048;
    p.checksumMask = p.configMask;
    if (document == "DS30499") {
        p.checksumMask[5] = 0x83;
        p.checksumMask[8] = p.checksumMask[10] = p.checksumMask[12] = 0xFF;
    } else {
        p.checksumMask[5] = 0x80;
    }
    return p;
}

constexpr Pic18Part Parts[] = {
    Fxx2("18F242", 0x0480, Fxx2Config(0x01, 0x03)),
    Fxx2("18F252", 0x0400, Fxx2Config(0x01, 0x0F)),
    Fxx2("18F442", 0x04A0, Fxx2Config(0x01, 0x03)),
    Fxx2("18F452", 0x0420, Fxx2Config(0x01, 0x0F)),
    Fxx2("18F248", 0x0800, Fxx2Config(0x00, 0x03)),
    Fxx2("18F258", 0x0840, Fxx2Config(0x00, 0x0F)),
    Fxx2("18F448", 0x0820, Fxx2Config(0x00, 0x03)),
    Fxx2("18F458", 0x0860, Fxx2Config(0x00, 0x0F)),

    Ds39592("18F1220", 0x07E0, Ds39592Config(0x80, 0x03)),
    Ds39592("18F1320", 0x07C0, Ds39592Config(0x80, 0x03)),
    Ds39592("18F2220", 0x0580, Ds39592Config(0x83, 0x03)),
    Ds39592("18F2320", 0x0500, Ds39592Config(0x83, 0x0F)),
    Ds39592("18F4220", 0x05A0, Ds39592Config(0x83, 0x03)),
    Ds39592("18F4320", 0x0520, Ds39592Config(0x83, 0x0F)),

    Ds39622("18F2420", 0x1140, 32, 256, X20Mask(0x03), X20Factory(0x03)),
    Ds39622("18F2520", 0x1100, 32, 256, X20Mask(0x0F), X20Factory(0x0F)),
    Ds39622("18F4420", 0x10C0, 32, 256, X20Mask(0x03), X20Factory(0x03)),
    Ds39622("18F4520", 0x1080, 32, 256, X20Mask(0x0F), X20Factory(0x0F)),
    Ds39622("18F2525", 0x0CC0, 64, 1024, X20Mask(0x07), X20Factory(0x07)),
    Ds39622("18F2620", 0x0C80, 64, 1024, X20Mask(0x0F), X20Factory(0x0F)),
    Ds39622("18F4525", 0x0C40, 64, 1024, X20Mask(0x07), X20Factory(0x07)),
    Ds39622("18F4620", 0x0C00, 64, 1024, X20Mask(0x0F), X20Factory(0x0F)),
    Ds39622("18F2455", 0x1260, 32, 256, UsbMask(0x07, 0xC5), UsbFactory(0x07)),
    Ds39622("18F2550", 0x1240, 32, 256, UsbMask(0x0F, 0xC5), UsbFactory(0x0F)),
    Ds39622("18F4455", 0x1220, 32, 256, UsbMask(0x07, 0xE5), UsbFactory(0x07)),
    Ds39622("18F4550", 0x1200, 32, 256, UsbMask(0x0F, 0xE5), UsbFactory(0x0F)),

    X31("18F2331", 0x08E0, X31Config(0x80, 0x03)),
    X31("18F2431", 0x08C0, X31Config(0x80, 0x0F)),
    X31("18F4331", 0x08A0, X31Config(0x9D, 0x03)),
    X31("18F4431", 0x0880, X31Config(0x9D, 0x0F)),

    // The same IDs as the 18F242/252/442/452 (DS30480B and DS39576B Table 5-1).
    X39("18F2439", 0x0480, false),
    X39("18F2539", 0x0400, true),
    X39("18F4439", 0x04A0, false),
    X39("18F4539", 0x0420, true),

    X2x("18F6525", "DS30499", "B", 0x0AE0, false, 0x07),
    X2x("18F6621", "DS30499", "B", 0x0AA0, false, 0x0F),
    X2x("18F8525", "DS30499", "B", 0x0AC0, true, 0x07),
    X2x("18F8621", "DS30499", "B", 0x0A80, true, 0x0F),
    X2x("18F6585", "DS39606", "D", 0x0A60, false, 0x07),
    X2x("18F6680", "DS39606", "D", 0x0A20, false, 0x0F),
    X2x("18F8585", "DS39606", "D", 0x0A40, true, 0x07),
    X2x("18F8680", "DS39606", "D", 0x0A00, true, 0x0F),
};

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i];
        char y = b[i];
        if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
        if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
        if (x != y) return false;
    }
    return true;
}

} // namespace

const Pic18Part* FindPic18Part(std::string_view name) {
    while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    for (const auto& part : Parts)
        if (SameName(part.name, name)) return &part;
    return nullptr;
}

std::string DocumentName(const Pic18Part& part) {
    return std::string(part.document) + std::string(part.revision);
}

std::span<const Pic18Part> Pic18Parts() {
    return Parts;
}

} // namespace vexor::catalogue
