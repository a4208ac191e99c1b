// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/enhanced_memory.h"

#include <algorithm>

#include "operations/cycle_wait.h"
#include "operations/enhanced_session.h"
#include "operations/pass_progress.h"

namespace vexor::operations {

namespace {

namespace e = protocols::enhanced;
// All 14 bits set, the state an erase leaves; a row made up of such words needs no programming.
constexpr std::int32_t Blank = 0x3FFF;

// The fallback is static so that the returned reference stays valid after the call when the
// session has no enhanced part.
const catalogue::EnhancedPart& Part(const Session& s) {
    static const catalogue::EnhancedPart fallback = catalogue::DefaultEnhancedPart();
    return s.enhanced ? *s.enhanced : fallback;
}

// Drops everything above bit 13, so image entries compare equal to what the part returns: FFFFh
// becomes 3FFFh.
std::uint16_t Word14(std::int32_t word) {
    return static_cast<std::uint16_t>(word & 0x3FFF);
}

} // namespace

void EnhancedIncrements(Session& s, std::uint32_t count) {
    const auto timing = EnhancedTiming(s);
    for (std::uint32_t i = 0; i < count; ++i) e::IncrementAddress(s.lines, timing);
}

std::uint16_t EnhancedReadWord(Session& s) {
    return e::ReadProgram(s.lines, EnhancedTiming(s));
}

// Load Configuration puts the counter at 8000h and the rest is reached by increments: 8007h takes
// seven, 8000h none. The address must not be below 8000h, since the unsigned difference would wrap
// to a huge count.
void EnhancedToConfiguration(Session& s, std::uint32_t address) {
    e::LoadConfiguration(s.lines, 0x3FFF, EnhancedTiming(s));
    EnhancedIncrements(s, address - catalogue::EnhancedIdAddress);
}

std::uint16_t EnhancedReadDeviceId(Session& s) {
    EnhancedToConfiguration(s, catalogue::EnhancedDeviceIdAddress);
    return EnhancedReadWord(s);
}

std::uint16_t EnhancedReadConfig1(Session& s) {
    EnhancedToConfiguration(s, catalogue::EnhancedConfig1Address);
    return EnhancedReadWord(s);
}

// Increments only between words, so the counter ends on the last word read; a part with no
// calibration words gives an empty vector.
std::vector<std::uint16_t> EnhancedReadCalibration(Session& s) {
    EnhancedToConfiguration(s, catalogue::EnhancedCalibrationAddress);
    std::vector<std::uint16_t> words;
    for (int k = 0; k < Part(s).calibrationWords; ++k) {
        if (k > 0) EnhancedIncrements(s, 1);
        words.push_back(EnhancedReadWord(s));
    }
    return words;
}

// Does not move the counter, which lets callers read the word just written straight after the
// wait.
void EnhancedCycle(Session& s, double documentMs) {
    e::BeginInternallyTimed(s.lines, EnhancedTiming(s));
    DocumentWait(s.lines, documentMs, 10);
}

// Expects the counter at 0 and the memory already erased: it does not reset the address, and it
// passes over rows whose image is blank without checking them. Of each row written only the last
// word is read back; a mismatch there ends the pass with that address.
PassResult EnhancedWriteProgramMemory(Session& s) {
    auto& lines = s.lines;
    const auto timing = EnhancedTiming(s);
    const auto& words = s.image().ProgramWords;
    const auto last = static_cast<int>(std::min<std::size_t>(s.device().LastProgramAddress, words.size() - 1));
    // The latches are aligned to the address (section 5.0): a row is the eight words from a
    // multiple of eight, written by the Begin given with the counter anywhere in it.
    const int row = std::max<int>(1, Part(s).latchWords);
    PassProgress progress(s, ProgressStep(last), last);
    for (int a = 0; a <= last; a += row) {
        progress.at(a);
        // The last row may be short: with rows of 8 and last = 1020, the row from 1016 ends at
        // 1020 and has five words.
        const int end = std::min(a + row - 1, last);
        const auto first = words.begin() + a;
        const bool blank = std::all_of(first, first + (end - a + 1), [](std::int32_t w) { return Word14(w) == Blank; });
        if (blank) {
            // Together with the increment after the if, this moves on by the whole row: 7 + 1 for
            // eight words.
            EnhancedIncrements(s, static_cast<std::uint32_t>(end - a));
        } else {
            for (int i = a; i <= end; ++i) {
                e::LoadProgram(lines, Word14(words[static_cast<std::size_t>(i)]), timing);
                // No increment follows the last load, because the cycle must start with the
                // counter still inside the row; it also leaves the counter on the word that is
                // read back.
                if (i < end) e::IncrementAddress(lines, timing);
            }
            EnhancedCycle(s, Part(s).programCycleMs);
            if (EnhancedReadWord(s) != Word14(words[static_cast<std::size_t>(end)]))
                return PassResult::writeFailure(static_cast<std::uint32_t>(end));
        }
        e::IncrementAddress(lines, timing);
        s.pacer.poll();
    }
    return PassResult::success();
}

PassResult EnhancedWriteUserIds(Session& s) {
    auto& lines = s.lines;
    const auto timing = EnhancedTiming(s);
    const auto& ids = s.image().IdWords;
    // One word per cycle (Figure 5-5): each Begin writes the one latch loaded before it.
    for (std::size_t k = 0; k < ids.size(); ++k) {
        if (k == 0) {
            // For the first ID this one command both moves the counter to 8000h and loads the
            // word; the others need an increment and a load of their own.
            e::LoadConfiguration(lines, Word14(ids[0]), timing);
        } else {
            e::IncrementAddress(lines, timing);
            e::LoadProgram(lines, Word14(ids[k]), timing);
        }
        EnhancedCycle(s, Part(s).programCycleMs);
        if (EnhancedReadWord(s) != Word14(ids[k]))
            return PassResult::writeFailure(catalogue::EnhancedIdAddress + static_cast<std::uint32_t>(k));
    }
    return PassResult::success();
}

// The erase makes every byte FFh, so bytes that are FFh in the image skip the write cycle. They
// are still read back, which exposes an erase that did not take.
PassResult EnhancedWriteDataMemory(Session& s) {
    auto& lines = s.lines;
    const auto timing = EnhancedTiming(s);
    const auto& part = Part(s);
    s.window().txtStatus.caption = "Writing EE data...";
    // The counter may still be in configuration memory or at the end of program memory; the data
    // bytes are counted from 0.
    e::ResetAddress(lines, timing);
    // Erased first: the externally timed cycle only clears bits (section 4.3.9).
    e::BulkEraseData(lines, timing);
    DocumentWait(lines, part.bulkEraseMs, 10);
    const int lastEE = std::min<int>(s.device().LastDataAddress, static_cast<int>(image::MemoryImage::DataSize) - 1);
    for (int i = 0; i <= lastEE; ++i) {
        const auto value = static_cast<std::uint8_t>(s.image().DataBytes[static_cast<std::size_t>(i)] & 0xFF);
        if (value != 0xFF) {
            e::LoadData(lines, value, timing);
            e::BeginExternallyTimed(lines, timing);
            DocumentWait(lines, part.externalCycleMs, 1);
            e::EndExternallyTimed(lines, timing);
            // The part needs this discharge time after the externally timed cycle ends, before the
            // read that follows.
            lines.WaitMicroseconds(part.dischargeUs * CycleMargin);
        }
        if (e::ReadData(lines, timing) != value) return PassResult::writeFailure(EnhancedDataWord(i));
        e::IncrementAddress(lines, timing);
        s.pacer.poll();
    }
    return PassResult::success();
}

std::uint16_t EnhancedConfigMask(const Session& s, int k) {
    return k == 0 ? Part(s).config1Mask : Part(s).config2Mask;
}

// Word 2 is written even when word 1 did not verify; the outcome is decided from both differences
// afterwards.
ConfigWrite EnhancedWriteConfiguration(Session& s) {
    auto& lines = s.lines;
    const auto timing = EnhancedTiming(s);
    const std::int32_t words[2] = {s.image().ConfigWord, s.image().ConfigWord2};
    // Latch 0 takes 3FFFh here, which programs nothing; the configuration words need the
    // internally timed cycle (section 4.3.9), one word at a time (Figure 5-5).
    EnhancedToConfiguration(s, catalogue::EnhancedConfig1Address);
    std::uint16_t differs[2] = {};
    for (int k = 0; k < 2; ++k) {
        if (k > 0) e::IncrementAddress(lines, timing);
        e::LoadProgram(lines, Word14(words[k]), timing);
        EnhancedCycle(s, Part(s).configCycleMs);
        // Keeps the implemented bits that read back wrong: 3FFFh read for an image word of 3FFBh
        // leaves 0004h, provided the mask includes that bit.
        differs[k] = static_cast<std::uint16_t>((EnhancedReadWord(s) ^ Word14(words[k])) & EnhancedConfigMask(s, k));
    }
    if (differs[0] == 0 && differs[1] == 0) return ConfigWrite::Written;
    // Programming only clears bits: a bit that reads 1 where the image has 0 is one the part did
    // not take. LVP is the one it refuses in a session entered by its key.
    const bool lvpOnly = differs[0] == 0 && differs[1] == catalogue::EnhancedLvpBit && ImageClearsLvp(s);
    return lvpOnly ? ConfigWrite::LvpKept : ConfigWrite::Differs;
}

// The XOR in EnhancedWriteConfiguration shows that LVP differs but not in which direction; this
// test confirms that the image is the side with the 0.
bool ImageClearsLvp(const Session& s) {
    return (s.image().ConfigWord2 & catalogue::EnhancedLvpBit) == 0;
}

} // namespace vexor::operations
