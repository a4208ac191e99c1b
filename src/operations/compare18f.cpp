// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/compare18f.h"

#include <algorithm>
#include <string>

#include "catalogue/pic18_family.h"

#include "operations/compare_steps.h"
#include "operations/pass_progress.h"
#include "operations/pic18_read.h"
#include "operations/pic18_sequences.h"
#include "operations/power_up.h"
#include "session/error_log.h"

namespace vexor::operations {

namespace {

constexpr const char* ErrorTitle = "Vexor 2 error";

using image::Pic18Memories;

std::string HexByte(unsigned value) {
    const char* digits = "0123456789ABCDEF";
    return std::string{digits[(value >> 4) & 0xF], digits[value & 0xF]} + "h";
}

// A byte beside program memory that differs ends the compare as a differing program word does,
// naming its memory, its address and both values; a quiet run logs the memory's own line.
void ReportAreaDifference(Session& s, const char* memory, std::uint32_t address, unsigned device, unsigned file,
                          session::ErrorLine line) {
    auto& c = s.context;
    session::NoteFailure(c, line, address);
    c.VerifyFailed = true;
    s.differingAt = address;
    if (c.QuietMode) {
        s.lines.VppOn(false);
        s.lines.Vdd(false);
        session::WriteErrorLog(c, line);
    }
    c.frontend.message(std::string(memory) + " " + HexAddress(address) + " differs: device " + HexByte(device) +
                           ", file " + HexByte(file),
                       ErrorTitle);
    CompareFinalStep(s);
}

// The ID locations, the configuration bytes the image holds (implemented bits only) and, when
// "Write EE Data" is ticked, the data EEPROM. False after a difference has been reported.
bool CompareAreas(Session& s) {
    auto& lines = s.lines;
    const auto& pic18 = s.image().Pic18;
    Pic18SetTablePointer(lines, Pic18Memories::IdAddress);
    for (std::size_t i = 0; i < pic18.Ids.size(); ++i) {
        const std::uint8_t b = Pic18ReadTableByte(lines);
        if (b != pic18.Ids[i]) {
            ReportAreaDifference(s, "ID byte", Pic18Memories::IdAddress + static_cast<std::uint32_t>(i), b,
                                 pic18.Ids[i], session::ErrorLine::CompareIdError);
            return false;
        }
    }
    const catalogue::Pic18Part* part = catalogue::FindPic18Part(s.name);
    if (pic18.ConfigKnown && part != nullptr) {
        Pic18SetTablePointer(lines, Pic18Memories::ConfigAddress);
        for (std::size_t i = 0; i < pic18.Config.size(); ++i) {
            const std::uint8_t mask = part->configMask[i];
            const std::uint8_t b = Pic18ReadTableByte(lines);
            if ((b & mask) != (pic18.Config[i] & mask)) {
                ReportAreaDifference(s, "Configuration byte",
                                     Pic18Memories::ConfigAddress + static_cast<std::uint32_t>(i), b & mask,
                                     pic18.Config[i] & mask, session::ErrorLine::CompareFusesError);
                return false;
            }
        }
    }
    const std::size_t size = Pic18DataEepromBytes(s);
    if (!s.window().opEEdata.checked || size == 0) return true;
    Pic18Instruction(lines, Pic18BcfEepgd);
    Pic18Instruction(lines, Pic18BcfCfgs);
    for (std::size_t a = 0; a < size; ++a) {
        s.pacer.poll();
        const std::uint8_t b = Pic18ReadDataByte(s, static_cast<std::uint32_t>(a));
        if (b != pic18.Data[a]) {
            ReportAreaDifference(s, "Data EEPROM byte", Pic18Memories::DataAddress + static_cast<std::uint32_t>(a), b,
                                 pic18.Data[a], session::ErrorLine::CompareDataError);
            return false;
        }
    }
    return true;
}

} // namespace

void Compare18F(Session& s, SupplyLevel level) {
    auto& c = s.context;
    auto& lines = s.lines;
    const auto& words = s.image().ProgramWords;
    const auto last = static_cast<int>(
        std::min<std::uint32_t>(s.device().LastProgramAddress, static_cast<std::uint32_t>(words.size() - 1)));
    if (last == 0) {
        c.frontend.message("Select Processor", ErrorTitle, session::Icon::Exclamation);
        CompareFinalStep(s);
        return;
    }
    s.window().Barra.visible = true;
    s.window().Barra.percent = 0;
    s.differingAt.reset();
    // The table pointer is set for every memory read: the part need only be powered.
    if (!PowerToCompare(s, level, false, "Comparing at VDD min...", "Comparing at VDD max...", "Comparing ...")) {
        CompareFinalStep(s);
        return;
    }

    Pic18SetTablePointer(lines, 0);
    PassProgress progress(s, ProgressStep(last), last);
    for (int i = 0; i <= last; ++i) {
        progress.at(i);
        const std::uint16_t w = Pic18ReadTableWord(lines);
        if (c.CompareLeftOut.contains(static_cast<std::uint32_t>(i))) continue; // a serial table without its number
        if (w != words[static_cast<std::size_t>(i)]) {
            s.differingAt = static_cast<std::uint32_t>(i);
            ReportProgramDifference(s, static_cast<std::uint32_t>(i), w, words[static_cast<std::size_t>(i)]);
            return;
        }
    }
    if (!CompareAreas(s)) return;
    CompareDone(s);
}

} // namespace vexor::operations
