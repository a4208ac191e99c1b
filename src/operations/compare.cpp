// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/compare.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>

#include "operations/compare_steps.h"
#include "operations/enhanced_compare.h"
#include "operations/pass_progress.h"
#include "operations/power_up.h"
#include "protocols/icsp.h"
#include "session/error_log.h"

namespace vexor::operations {

namespace {

namespace p = protocols;
using session::ErrorLine;

constexpr const char* ErrorTitle = "Vexor 2 error";

std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The 12-bit configuration word as the files place it.
constexpr std::uint32_t TwelveBitConfigAddress = 0xFFF;

} // namespace

bool ComparesDataMemory(const Session& s) {
    return s.window().opEEdata.checked && s.device().LastDataAddress > 0 && IsErasable(s.core) &&
           !catalogue::IsTwelveBit(s.core);
}

std::vector<SupplyLevel> VerifyLevels(const Session& session) {
    if (session.production()) return {SupplyLevel::Min, SupplyLevel::Max};
    return {SupplyLevel::Normal};
}

void CompareProgram(Session& s, SupplyLevel level) {
    if (s.keyEntry()) {
        EnhancedCompareProgram(s, level);
        return;
    }
    auto& c = s.context;
    auto& lines = s.lines;
    const auto& image = s.image();
    auto n = static_cast<std::int16_t>(s.device().LastProgramAddress);
    if (Trimmed(s.name) == "14000") n = 4031;
    if (n == 0) {
        c.frontend.message("Select Processor", ErrorTitle, session::Icon::Exclamation);
        CompareFinalStep(s);
        return;
    }
    s.window().Barra.visible = true;
    s.window().Barra.percent = 0;
    c.VerifyFailed = false;
    s.differingAt.reset();
    if (!PowerToCompare(s, level, true, "Comparing at VDD min...", "Comparing at VDD max...", "Comparing ...")) {
        CompareFinalStep(s);
        return;
    }

    const int last = n;
    // The factory calibration word is the part's own: a last word is left out, one before flash
    // data memory stepped over.
    const auto calibration = CalibrationWordAddress(s);
    if (calibration && static_cast<int>(*calibration) == last) --n;
    if (catalogue::IsTwelveBit(s.core)) p::IncrementAddress(lines);
    PassProgress progress(s, ProgressStep(n), n);
    for (int i = 0; i <= n; ++i) {
        progress.at(i);
        const std::uint16_t w = p::ReadData(lines, s.icsp);
        if (c.CompareLeftOut.contains(static_cast<std::uint32_t>(i)) || // a serial table compared without its number
            (calibration && static_cast<std::uint32_t>(i) == *calibration)) {
            p::IncrementAddress(lines);
            continue;
        }
        if (w != image.ProgramWords[static_cast<std::size_t>(i)]) {
            s.differingAt = static_cast<std::uint32_t>(i);
            ReportProgramDifference(s, static_cast<std::uint32_t>(i), w,
                                    image.ProgramWords[static_cast<std::size_t>(i)]);
            return;
        }
        p::IncrementAddress(lines);
    }
    // Over the words the loop left out: the counter at last + 1, which is data address 0 and,
    // on the 12-bit core, the first ID word.
    for (int a = n + 1; a <= last; ++a) p::IncrementAddress(lines);
    if (ComparesDataMemory(s)) {
        const int lastEE =
            std::min<int>(s.device().LastDataAddress, static_cast<int>(image::MemoryImage::DataSize) - 1);
        for (int i = 0; i <= lastEE; ++i) {
            const std::uint8_t b = p::ReadDataEE(lines);
            const std::int16_t expected = image.DataBytes[static_cast<std::size_t>(i)];
            if (b != expected) {
                const auto address = 0x2100u + static_cast<std::uint32_t>(i);
                s.differingAt = address;
                ReportProgramDifference(s, address, b, expected);
                return;
            }
            p::IncrementAddress(lines);
            s.pacer.poll();
        }
    }

    if (!catalogue::IsTwelveBit(s.core)) p::LoadConfiguration(lines, 0, s.icsp);
    std::uint32_t differing = 0;
    std::uint16_t differingWord = 0;
    for (std::uint32_t k = 0; k < 4; ++k) {
        const std::uint16_t id = p::ReadData(lines, s.icsp);
        if (id != image.IdWords[k]) {
            differing = 0x2000 + k;
            differingWord = id;
        }
        p::IncrementAddress(lines);
    }
    if (differing != 0) {
        lines.VppOn(false);
        lines.Vdd(false);
        s.differingAt = differing;
        c.VerifyFailed = true;
        session::NoteFailure(c, ErrorLine::CompareIdError, differing);
        if (c.QuietMode) session::WriteErrorLog(c, ErrorLine::CompareIdError);
        c.frontend.failure("PIC not equal at " + HexAddress(differing),
                           DifferenceCause(differingWord, image.IdWords[differing - 0x2000]), ErrorTitle);
        CompareFinalStep(s);
        return;
    }
    CompareDone(s);
}

void CompareFuses(Session& s, SupplyLevel level) {
    if (s.keyEntry()) {
        EnhancedCompareFuses(s, level);
        return;
    }
    auto& c = s.context;
    auto& lines = s.lines;
    if (s.device().LastProgramAddress == 0) {
        c.frontend.message("Select Processor", ErrorTitle);
        CompareFinalStep(s);
        return;
    }
    s.window().Barra.visible = true;
    s.window().Barra.percent = 100;
    s.differingAt.reset();
    // The 12-bit configuration word is read where an entry puts the counter; the 14-bit one
    // is found by Load Configuration from wherever the counter is.
    const bool twelveBit = catalogue::IsTwelveBit(s.core);
    if (!PowerToCompare(s, level, twelveBit, "Comparing fuses at VDD min", "Comparing fuses at VDD max",
                        "Comparing fuses ...")) {
        CompareFinalStep(s);
        return;
    }

    const std::int32_t config = s.image().ConfigWord;
    std::optional<std::uint32_t> differing;
    std::string cause; // both values of the word that differs
    if (twelveBit) {
        const std::uint16_t w = p::ReadData(lines, s.icsp);
        if (w != config) {
            differing = TwelveBitConfigAddress;
            cause = DifferenceCause(w, config);
        }
        KeepEntry(s); // a read moves no counter
    } else {
        p::LoadConfiguration(lines, 0, s.icsp);
        for (int i = 0; i < 7; ++i) p::IncrementAddress(lines);
        const std::uint16_t read = p::ReadData(lines, s.icsp);
        // The bandgap bits of a ConfigFamily 21 part are its own: only bits 0-8 are the image's.
        const bool family21 = s.device().ConfigFamily == 21;
        if (family21 ? (read & 0x1FF) != (config & 0x1FF) : read != config) {
            differing = catalogue::ConfigWordAddress;
            cause = family21 ? DifferenceCause(read & 0x1FF, config & 0x1FF) : DifferenceCause(read, config);
        }
        if (s.secondConfigWord()) {
            p::IncrementAddress(lines); // 2008h
            const std::uint16_t w2 = p::ReadData(lines, s.icsp);
            if (!differing && w2 != s.image().ConfigWord2) {
                differing = catalogue::ConfigWordAddress + 1;
                cause = "2008h: " + DifferenceCause(w2, s.image().ConfigWord2);
            }
        }
    }
    if (!differing) {
        CompareDone(s);
        return;
    }
    lines.VppOn(false);
    lines.Vdd(false);
    s.differingAt = differing;
    if (c.QuietMode) session::WriteErrorLog(c, ErrorLine::CompareFusesError);
    c.frontend.failure("fuses not equal", cause, ErrorTitle);
    c.VerifyFailed = true;
    CompareFinalStep(s);
}

} // namespace vexor::operations
