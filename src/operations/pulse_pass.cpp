// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/pulse_pass.h"

#include "operations/pass_progress.h"
#include "operations/program_tail.h"
#include "operations/program_word.h"
#include "protocols/icsp.h"

namespace vexor::operations {

namespace {

namespace p = protocols;

void StoreCycles(Session& s, int address, int cycles) {
    auto& table = s.image().CycleTable;
    if (static_cast<std::size_t>(address) < table.size())
        table[static_cast<std::size_t>(address)] = static_cast<std::int16_t>(cycles);
}

// n cycles took the word; unless Turbo, factor x n further calls make the cells hold.
void OverProgram(Session& s, std::int32_t word, int n, int factor) {
    if (s.window().chkTurbo.checked) return;
    for (int i = 0; i < factor * n; ++i) ProgramWord(s, word, PulseMode);
}

} // namespace

long CalibrationSum(const image::MemoryImage& image) {
    long sum = 0;
    for (std::size_t a = 0xFC0; a <= 0xFFF; ++a) sum += image.CycleTable[a];
    if (sum == 0) sum = 1;
    return sum % 65536;
}

PassResult PulseProgrammedPass(Session& s) {
    auto& lines = s.lines;
    auto& image = s.image();
    const bool core12 = s.core == catalogue::CoreOtp12;
    const auto last = static_cast<int>(static_cast<std::int16_t>(s.device().LastProgramAddress));
    const std::int32_t blank = core12 ? 0xFFF : 0x3FFF;

    // Over-programming: three further pulses per pulse a word needed, eleven on the 12-bit core
    // (its programming document asks eleven for every location: a word given only three
    // reads wrong at the low end of the supply range). The calibration and ID words of the
    // 12-bit core get eleven as well.
    const int overFactor = core12 ? 11 : 3;
    if (core12) p::IncrementAddress(lines);
    PassProgress progress(s, ProgressStep(last), last);
    for (int a = 0; a <= last; ++a) {
        progress.at(a);
        const std::int32_t word = image.ProgramWords[static_cast<std::size_t>(a)];
        const bool toWrite = core12 ? word != blank : (word != blank || s.device().ParityMode != 0);
        if (toWrite && core12 && a == last) {
            // The oscillator calibration word: programmed only into a blank word, and only with a
            // move-literal instruction.
            const std::uint16_t w = p::ReadData(lines, s.icsp);
            if (w == 0xFFF && (word & 0xC00) == 0xC00) {
                const int n = ProgramWord(s, word, PulseMode);
                StoreCycles(s, a, n);
                if (n > CycleLimit) return PassResult::writeFailure(static_cast<std::uint32_t>(a));
                OverProgram(s, word, n, overFactor);
            }
        } else if (toWrite) {
            if (!(s.is14000() && a > 0xFBF && CalibrationSum(image) == 0)) {
                const int n = ProgramWord(s, word, PulseMode);
                StoreCycles(s, a, n);
                if (n > (core12 ? CycleLimit12 : CycleLimit))
                    return PassResult::writeFailure(static_cast<std::uint32_t>(a));
                OverProgram(s, word, n, overFactor);
            }
        }
        p::IncrementAddress(lines);
    }

    // The 12-bit counter has run on from the last program word to the first ID word; those
    // parts have no Load Configuration (a frame after it would be taken as further commands).
    std::uint32_t counter = core12 ? static_cast<std::uint32_t>(last + 1) : 0x2000;
    if (!core12) p::LoadConfiguration(lines, static_cast<std::uint16_t>(image.IdWords[0]), s.icsp);
    for (std::size_t k = 0; k < 4; ++k) {
        if (k > 0) {
            p::IncrementAddress(lines);
            ++counter;
        }
        const int n = ProgramWord(s, image.IdWords[k], PulseMode);
        if (n > CycleLimit) return PassResult::writeFailure(counter);
        OverProgram(s, image.IdWords[k], n, overFactor);
    }

    // "Turbo Mode" leaves out the verify.
    return FusesAndVerify(s, {!s.window().chkTurbo.checked, true, counter, std::nullopt});
}

} // namespace vexor::operations
