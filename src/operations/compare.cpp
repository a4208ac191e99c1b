#include "operations/compare.h"

#include <cstdlib>
#include <string>

#include "operations/compare_steps.h"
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

} // namespace

std::vector<SupplyLevel> VerifyLevels(const Session& session) {
    if (session.production()) return {SupplyLevel::Min, SupplyLevel::Max};
    return {SupplyLevel::Normal};
}

void CompareProgram(Session& s, SupplyLevel level) {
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
    lines.VppOn(false);
    lines.Vdd(false);
    s.window().Barra.visible = true;
    s.window().Barra.percent = 0;
    c.VerifyFailed = false;
    lines.SetData(0);
    if (!MoveToCompareLevel(s, level, "Comparing at VDD min...", "Comparing at VDD max...", "Comparing ...")) {
        CompareFinalStep(s);
        return;
    }
    lines.Delay(250);
    CompareSupplyUp(s);

    const int last = n;
    const std::int16_t osc = s.device().OscCalMode;
    if (osc == 2 || osc == 3 || osc == 7) --n;
    if (catalogue::IsTwelveBit(s.core)) p::IncrementAddress(lines);
    PassProgress progress(s, ProgressStep(n), n);
    for (int i = 0; i <= n; ++i) {
        progress.at(i);
        const std::uint16_t w = p::ReadData(lines, s.icsp);
        if (w != image.ProgramWords[static_cast<std::size_t>(i)]) {
            ReportProgramDifference(s, static_cast<std::uint32_t>(i), w,
                                    image.ProgramWords[static_cast<std::size_t>(i)]);
            return;
        }
        p::IncrementAddress(lines);
    }

    if (catalogue::IsTwelveBit(s.core)) {
        // The ID words follow program memory: over the words the loop left out.
        for (int a = n + 1; a <= last; ++a) p::IncrementAddress(lines);
    } else {
        p::LoadConfiguration(lines, 0, s.icsp);
    }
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
    lines.VppOn(false);
    lines.Vdd(false);
    if (differing != 0) {
        c.VerifyFailed = true;
        if (c.QuietMode) session::WriteErrorLog(c, ErrorLine::CompareIdError);
        c.frontend.failure("PIC not equal at " + HexAddress(differing),
                           DifferenceCause(differingWord, image.IdWords[differing - 0x2000]), ErrorTitle);
        CompareFinalStep(s);
        return;
    }
    lines.Delay(500);
    CompareFinalStep(s);
}

void CompareFuses(Session& s, SupplyLevel level) {
    auto& c = s.context;
    auto& lines = s.lines;
    if (s.device().LastProgramAddress == 0) {
        c.frontend.message("Select Processor", ErrorTitle);
        CompareFinalStep(s);
        return;
    }
    lines.VppOn(false);
    lines.Vdd(false);
    s.window().Barra.visible = true;
    s.window().Barra.percent = 100;
    lines.SetData(0);
    if (!MoveToCompareLevel(s, level, "Comparing fuses at VDD min", "Comparing fuses at VDD max",
                            "Comparing fuses ...")) {
        CompareFinalStep(s);
        return;
    }
    lines.Delay(250);
    CompareSupplyUp(s);

    const std::int32_t config = s.image().ConfigWord;
    bool differs = false;
    std::string cause; // both values of the word that differs
    if (catalogue::IsTwelveBit(s.core)) {
        const std::uint16_t w = p::ReadData(lines, s.icsp);
        differs = w != config;
        if (differs) cause = DifferenceCause(w, config);
    } else {
        p::LoadConfiguration(lines, 0, s.icsp);
        for (int i = 0; i < 7; ++i) p::IncrementAddress(lines);
        const std::uint16_t read = p::ReadData(lines, s.icsp);
        const std::uint16_t w = s.device().ConfigFamily == 21 ? read & 0x1FF : read;
        differs = w != config;
        if (differs) cause = DifferenceCause(w, config);
        if (s.secondConfigWord()) {
            p::IncrementAddress(lines); // 2008h
            const std::uint16_t w2 = p::ReadData(lines, s.icsp);
            if (!differs && w2 != s.image().ConfigWord2) cause = "2008h: " + DifferenceCause(w2, s.image().ConfigWord2);
            differs = differs || w2 != s.image().ConfigWord2;
        }
    }
    lines.VppOn(false);
    lines.Vdd(false);
    if (differs) {
        if (c.QuietMode) session::WriteErrorLog(c, ErrorLine::CompareFusesError);
        c.frontend.failure("fuses not equal", cause, ErrorTitle);
        c.VerifyFailed = true;
    }
    lines.Delay(500);
    CompareFinalStep(s);
}

} // namespace vexor::operations
