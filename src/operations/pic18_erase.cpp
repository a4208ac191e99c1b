// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/pic18_erase.h"

#include "catalogue/pic18_family.h"
#include "operations/pic18_sequences.h"
#include "protocols/pic18.h"

namespace vexor::operations {

namespace p = protocols;

namespace {

constexpr std::uint32_t EraseControl = 0x3C0004;
constexpr std::uint32_t PanelControl = 0x3C0006;
constexpr std::uint16_t ChipErase = 0x0080;
constexpr std::uint32_t IdAddress = 0x200000;
constexpr std::uint32_t RowBytes = 64;

} // namespace

void Pic18EraseOption(Session& s, const catalogue::Pic18Part& part, std::uint16_t option) {
    auto& lines = s.lines;
    const auto high = static_cast<std::uint8_t>(option >> 8);
    const auto low = static_cast<std::uint8_t>(option & 0xFF);
    if (part.eraseKeyHigh != 0) {
        Pic18SetTablePointer(lines, EraseControl + 1);
        p::SendCommand4(lines, p::Pic18TableWrite);
        p::SendPayload16(lines, static_cast<std::uint16_t>(high << 8 | high));
    }
    Pic18SetTablePointer(lines, EraseControl);
    p::SendCommand4(lines, p::Pic18TableWrite);
    p::SendPayload16(lines, static_cast<std::uint16_t>(low << 8 | low));
    Pic18Instruction(lines, Pic18Nop);
    Pic18Instruction(lines, Pic18Nop);
    Pic18Wait(lines, static_cast<float>(part.bulkEraseMs + 1.0));
}

void Pic18SinglePanel(Session& s) {
    auto& lines = s.lines;
    Pic18Instruction(lines, Pic18BsfEepgd);
    Pic18Instruction(lines, Pic18BsfCfgs);
    Pic18SetTablePointer(lines, PanelControl);
    p::SendCommand4(lines, p::Pic18TableWrite);
    p::SendPayload16(lines, 0x0000);
}

void Pic18RowErase(Session& s, const catalogue::Pic18Part& part, std::uint32_t address) {
    auto& lines = s.lines;
    Pic18Instruction(lines, Pic18BsfEepgd);
    Pic18Instruction(lines, Pic18BcfCfgs);
    Pic18SetTablePointer(lines, address);
    Pic18Instruction(lines, Pic18BsfWren);
    Pic18Instruction(lines, Pic18BsfFree);
    if (part.rowErase == catalogue::Pic18RowErase::ClockTimed) {
        Pic18Instruction(lines, Pic18BsfWr);
        Pic18ProgrammingNop(lines, static_cast<float>(part.programHoldUs / 1000.0), part.dischargeUs);
        Pic18Instruction(lines, Pic18BcfWren);
        return;
    }
    Pic18UnlockAndStart(lines);
    Pic18Instruction(lines, Pic18Nop);
    Pic18Wait(lines, static_cast<float>(part.bulkEraseMs + 1.0 + part.dischargeUs / 1000.0));
    Pic18Instruction(lines, Pic18BcfWren);
}

void Erase18FByRegions(Session& s, const catalogue::Pic18Part& part, bool data) {
    if (data) Pic18EraseOption(s, part, 0x81);
    Pic18EraseOption(s, part, 0x83);
    for (std::uint16_t n = 0; n < part.codeOptions; ++n)
        Pic18EraseOption(s, part, static_cast<std::uint16_t>(0x88 + n));
    Pic18SinglePanel(s); // for the row erases
    if (part.rowsFrom != 0) {
        const std::uint32_t end = 2 * (s.device().LastProgramAddress + 1);
        for (std::uint32_t a = part.rowsFrom; a < end; a += RowBytes) {
            Pic18RowErase(s, part, a);
            s.pacer.poll();
        }
    }
    Pic18RowErase(s, part, IdAddress);
}

void Erase18F(Session& s) {
    auto& lines = s.lines;
    const catalogue::Pic18Part* part = catalogue::FindPic18Part(s.name);
    if (part != nullptr && !part->chipErase) {
        Erase18FByRegions(s, *part, s.device().LastDataAddress > 0);
        return;
    }
    const std::uint16_t keyHigh = part != nullptr ? part->eraseKeyHigh : 0;
    const std::uint16_t keyLow = part != nullptr ? part->eraseKeyLow : ChipErase;
    if (keyHigh != 0) {
        Pic18SetTablePointer(lines, EraseControl + 1);
        p::SendCommand4(lines, p::Pic18TableWrite);
        p::SendPayload16(lines, keyHigh);
    }
    Pic18SetTablePointer(lines, EraseControl);
    p::SendCommand4(lines, p::Pic18TableWrite);
    p::SendPayload16(lines, keyLow);
    Pic18Instruction(lines, Pic18Nop);
    Pic18Instruction(lines, Pic18Nop);
    // One millisecond over the document's time: the calibrated wait counts whole units.
    Pic18Wait(lines, static_cast<float>((part != nullptr ? part->bulkEraseMs : 5.0) + 1.0));
}

} // namespace vexor::operations
