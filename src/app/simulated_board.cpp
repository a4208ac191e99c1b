// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/simulated_board.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string_view>

#include "sim/chip_file.h"
#include "sim/fault_spec.h"
#include "sim/make_chip.h"

namespace vexor::app {

namespace {

// Simulated chips start from the same seeded content on every run.
constexpr std::uint64_t ChipSeed = 1;

bool IsEmptySocket(const std::string& name) {
    const std::string_view empty = sim::EmptySocketName;
    if (name.size() != empty.size()) return false;
    for (std::size_t i = 0; i < name.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(name[i])) != empty[i]) return false;
    return true;
}

} // namespace

bool SimulatedChipKnown(const std::string& name) {
    return IsEmptySocket(name) || sim::makeChip(name, ChipSeed, {}) != nullptr;
}

std::unique_ptr<SimulatedBoard> SimulatedBoard::create(const session::Options& options, sim::SimClock& clock,
                                                       std::string& error) {
    sim::FaultSpec faults;
    for (const auto& text : options.simFaults) {
        if (!sim::parseFault(text, faults, error)) return nullptr;
    }
    std::unique_ptr<SimulatedBoard> result(new SimulatedBoard(clock));
    result->faults_ = faults;
    if (options.simulateChip.empty()) {
        // The chip comes with the first device selection.
        result->followsDevice_ = true;
        result->board_.insertChip(nullptr, faults);
    } else if (!IsEmptySocket(options.simulateChip)) {
        auto chip = sim::makeChip(options.simulateChip, ChipSeed, faults);
        if (!chip) {
            error = "the simulator has no chip named " + options.simulateChip;
            return nullptr;
        }
        std::error_code missing;
        if (options.chipFile && std::filesystem::exists(*options.chipFile, missing) &&
            !sim::loadChipFile(*options.chipFile, *chip, error))
            return nullptr;
        result->board_.insertChip(std::move(chip), faults);
    }
    if (options.chipFile) result->chipFile_ = *options.chipFile;
    if (options.trace) {
        result->traceFile_.open(*options.trace, std::ios::binary | std::ios::trunc);
        if (!result->traceFile_) {
            error = "the trace file " + *options.trace + " cannot be written";
            return nullptr;
        }
        result->trace_ = std::make_unique<sim::TracePort>(
            result->board_, result->traceFile_, [&clock] { return clock.nowNs(); }, &result->board_);
    }
    return result;
}

bool SimulatedBoard::close() {
    const bool closed = front().close();
    traceFile_.flush();
    return closed;
}

std::string SimulatedBoard::deviceSelected(const std::string& name) {
    std::string error;
    if (!followsDevice_) return error;
    const sim::Chip* present = board_.chip();
    auto same = [](const std::string& a, const std::string& b) {
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
                   return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
               });
    };
    if (present && same(present->name(), name)) return error;
    auto chip = sim::makeChip(name, ChipSeed, faults_);
    std::error_code missing;
    if (chip && !chipFile_.empty() && std::filesystem::exists(chipFile_, missing))
        sim::loadChipFile(chipFile_, *chip, error);
    board_.insertChip(std::move(chip), faults_);
    return error;
}

std::string SimulatedBoard::saveChip() {
    std::string error;
    if (chipFile_.empty() || !board_.chip()) return error;
    sim::saveChipFile(chipFile_, *board_.chip(), error);
    return error;
}

} // namespace vexor::app
