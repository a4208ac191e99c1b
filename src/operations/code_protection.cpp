// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/code_protection.h"

#include "catalogue/config_word.h"
#include "catalogue/pic18_family.h"
#include "operations/enhanced_memory.h"
#include "operations/pic18_sequences.h"
#include "operations/power_up.h"
#include "protocols/icsp.h"
#include "session/error_log.h"

namespace vexor::operations {

namespace {

namespace p = protocols;

// CONFIG5H follows at 300009h. The two bytes are also entries 8 and 9 of a part's configMask,
// which counts from 300000h.
constexpr std::uint32_t Config5L = 0x300008;
constexpr std::uint8_t CpBlocks = 0x0F; // CONFIG5L CP3:CP0
constexpr std::uint8_t CpBoot = 0x40;   // CONFIG5H CPB

} // namespace

// Either option standing at its on value is enough. Both are tested against the on value of CP0,
// taken as 0 when the catalogue gives none.
bool ConfigProtectsProgram(const Session& s, std::int32_t configWord) {
    const auto& table = s.context.FuseNameTable;
    const int on = catalogue::OptionOnValue("CP0").value_or(0);
    return catalogue::OptionHoldsOn(configWord, catalogue::FuseMask(table, "CP0"), on) ||
           catalogue::OptionHoldsOn(configWord, catalogue::FuseMask(table, "CP1"), on);
}

bool Pic18ConfigProtectsProgram(const Session& s, std::uint8_t config5L, std::uint8_t config5H) {
    // Only the bits the part implements count: the others read 0 whatever the protection.
    const catalogue::Pic18Part* part = catalogue::FindPic18Part(s.name);
    // A part the catalogue does not list has all the bits counted. With a mask of 03h only CP1:CP0
    // matter: 03h read is unprotected, 02h is protected.
    const std::uint8_t blocks = part != nullptr ? static_cast<std::uint8_t>(part->configMask[8] & CpBlocks) : CpBlocks;
    const std::uint8_t boot = part != nullptr ? static_cast<std::uint8_t>(part->configMask[9] & CpBoot) : CpBoot;
    // The bits are active low: a single counted bit reading 0 means that its block is protected.
    return (config5L & blocks) != blocks || (config5H & boot) != boot;
}

bool ReadsCodeProtected(Session& s) {
    auto& lines = s.lines;
    // The part is switched off and given time to discharge first, because the 12-bit read below
    // relies on the address counter standing where a fresh entry puts it.
    lines.VppOn(false);
    lines.Vdd(false);
    lines.SetData(0);
    lines.Delay(250);
    CompareSupplyUp(s);
    bool protectedPart = false;
    if (s.core == catalogue::CorePic18) {
        Pic18SetTablePointer(lines, Config5L);
        // The order of the two reads matters: the first moves the table pointer on to CONFIG5H,
        // which the second then fetches.
        const std::uint8_t low = Pic18ReadTableByte(lines);
        const std::uint8_t high = Pic18ReadTableByte(lines);
        protectedPart = Pic18ConfigProtectsProgram(s, low, high);
    } else if (s.keyEntry()) {
        protectedPart = ConfigProtectsProgram(s, EnhancedReadConfig1(s)); // 8007h
    } else {
        // The 12-bit address counter starts at the configuration word; the 14-bit word is at
        // 2007h.
        if (!catalogue::IsTwelveBit(s.core)) {
            // Load Configuration puts the counter at 2000h, so seven increments bring it to 2007h.
            p::LoadConfiguration(lines, 0x3FFF, s.icsp);
            for (int i = 0; i < 7; ++i) p::IncrementAddress(lines);
        }
        protectedPart = ConfigProtectsProgram(s, p::ReadData(lines, s.icsp));
    }
    lines.SetData(0);
    lines.PowerDown();
    return protectedPart;
}

void TellCodeProtected(session::Context& c) {
    c.window.Statusbar.caption = CodeProtectedStatus;
    c.frontend.message(CodeProtectedMessage, "Vexor 2 error", session::Icon::Exclamation);
    // This comes last because in quiet mode it ends the program, and the status line and message
    // must be out by then.
    if (c.QuietMode) session::WriteErrorLog(c, session::ErrorLine::CodeProtected);
}

bool CodeProtectionTold(Session& s) {
    // Once told, later calls in the same session answer true without powering the part or
    // repeating the message.
    if (s.codeProtectionTold) return true;
    // The core is tested first, so a serial EEPROM is never sent the PIC entry and read sequence.
    if (s.core == catalogue::CoreEeprom || !ReadsCodeProtected(s)) return false;
    s.codeProtectionTold = true;
    TellCodeProtected(s.context);
    return true;
}

} // namespace vexor::operations
