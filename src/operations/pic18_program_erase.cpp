// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/pic18_program_erase.h"

#include <algorithm>
#include <bit>
#include <optional>

#include "catalogue/pic18_family.h"
#include "image/pic18_memories.h"
#include "operations/pass_progress.h"
#include "operations/pic18_erase.h"
#include "operations/pic18_read.h"
#include "operations/pic18_sequences.h"
#include "operations/program_ends.h"
#include "session/error_log.h"

namespace vexor::operations {

namespace {

using image::Pic18Memories;

constexpr std::size_t Config5L = 8;

// Nothing in the data EEPROM to keep: every byte reads FFh.
bool DataEepromBlank(Session& s) {
    const std::size_t size = Pic18DataEepromBytes(s);
    if (size == 0) return true;
    Pic18Instruction(s.lines, Pic18BcfEepgd);
    Pic18Instruction(s.lines, Pic18BcfCfgs);
    for (std::size_t a = 0; a < size; ++a) {
        s.pacer.poll();
        if (Pic18ReadDataByte(s, static_cast<std::uint32_t>(a)) != 0xFF) return false;
    }
    return true;
}

// The boot block and every code block, the data EEPROM left alone.
void EraseProgramMemory18F(Session& s, const catalogue::Pic18Part& part) {
    if (!part.chipErase) {
        Erase18FByRegions(s, part, false);
        return;
    }
    const bool keyed = part.eraseKeyHigh != 0; // DS39622: 16-bit options
    Pic18EraseOption(s, part, keyed ? 0x0081 : 0x0083);
    const int blocks = std::popcount(static_cast<unsigned>(part.configMask[Config5L] & 0x3F));
    for (int n = 0; n < blocks; ++n)
        Pic18EraseOption(s, part,
                         keyed ? static_cast<std::uint16_t>(0x0080 + (0x0100 << n))
                               : static_cast<std::uint16_t>(0x0088 + n));
    // The options leave the ID locations; their row erases them (DS39576B Table 3-5, DS39592E
    // Table 3-4, DS39622K Table 3-6, DS30500A, DS30499B and DS39606D Table 3-5), in single-panel
    // mode where the part has the panel register.
    if (part.rowErase == catalogue::Pic18RowErase::None) return;
    if (part.panelRegister) Pic18SinglePanel(s);
    Pic18RowErase(s, part, Pic18Memories::IdAddress);
}

// The first address of program memory (a word address) or of the ID locations (their byte
// address) that does not read erased.
std::optional<std::uint32_t> NotBlankAt(Session& s) {
    const auto& words = s.image().ProgramWords;
    const auto last = static_cast<int>(
        std::min<std::uint32_t>(s.device().LastProgramAddress, static_cast<std::uint32_t>(words.size() - 1)));
    Pic18SetTablePointer(s.lines, 0);
    PassProgress progress(s, ProgressStep(last), last);
    for (int i = 0; i <= last; ++i) {
        progress.at(i);
        if (Pic18ReadTableWord(s.lines) != Pic18BlankWord) return static_cast<std::uint32_t>(i);
    }
    Pic18SetTablePointer(s.lines, Pic18Memories::IdAddress);
    for (std::uint32_t i = 0; i < Pic18Memories::IdBytes; ++i)
        if (Pic18ReadTableByte(s.lines) != 0xFF) return Pic18Memories::IdAddress + i;
    return std::nullopt;
}

} // namespace

bool Pic18EraseBeforeWriting(Session& s) {
    const catalogue::Pic18Part* part = catalogue::FindPic18Part(s.name);
    if (part == nullptr) return true; // grava18F refuses the part with its own message
    auto& w = s.window();
    w.txtStatus.caption = "erasing...";
    const bool writesData = w.opEEdata.checked && s.device().LastDataAddress > 0;
    if (writesData || DataEepromBlank(s)) {
        Erase18F(s);
        return true;
    }
    EraseProgramMemory18F(s, *part);
    const auto notBlank = NotBlankAt(s);
    if (!notBlank) return true;
    session::NoteFailure(s.context, session::ErrorLine::EraseError, *notBlank);
    s.lines.PowerDown();
    s.context.frontend.message("The part does not read blank at " + HexAddress(*notBlank) +
                                   " after its program memory was erased",
                               "Vexor 2 error", session::Icon::Critical);
    if (s.context.QuietMode) session::WriteErrorLog(s.context, session::ErrorLine::EraseError);
    VerifyFailureEnd(s);
    return false;
}

} // namespace vexor::operations
