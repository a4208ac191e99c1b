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
