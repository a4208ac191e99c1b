#include "operations/compare18f.h"

#include <algorithm>

#include "operations/compare_steps.h"
#include "operations/pass_progress.h"
#include "operations/pic18_sequences.h"
#include "operations/power_up.h"

namespace vexor::operations {

namespace {

constexpr const char* ErrorTitle = "Vexor 2 error";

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
    lines.VppOn(false);
    lines.Vdd(false);
    s.window().Barra.visible = true;
    s.window().Barra.percent = 0;
    lines.SetData(0);
    if (!MoveToCompareLevel(s, level, "Comparing at VDD min...", "Comparing at VDD max...", "Comparing ...")) {
        CompareFinalStep(s);
        return;
    }
    lines.Delay(500);
    CompareSupplyUp(s);

    Pic18SetTablePointer(lines, 0);
    PassProgress progress(s, ProgressStep(last), last);
    for (int i = 0; i <= last; ++i) {
        progress.at(i);
        const std::uint16_t w = Pic18ReadTableWord(lines);
        if (w != words[static_cast<std::size_t>(i)]) {
            ReportProgramDifference(s, static_cast<std::uint32_t>(i), w, words[static_cast<std::size_t>(i)]);
            return;
        }
    }
    lines.VppOn(false);
    lines.Vdd(false);
    lines.Delay(500);
    CompareFinalStep(s);
}

} // namespace vexor::operations
