// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/error_log.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "files/replace_file.h"
#include "session/program_end.h"
#include "session/text_file.h"

namespace vexor::session {

namespace {

// "Writing data..." reads "Writing data" inside the brackets.
std::string StepName(std::string step) {
    while (!step.empty() && (step.back() == '.' || step.back() == ' ')) step.pop_back();
    while (!step.empty() && step.front() == ' ') step.erase(step.begin());
    return step;
}

std::string HexAddress(std::uint32_t address) {
    static const char* digits = "0123456789ABCDEF";
    std::string text;
    do {
        text.insert(text.begin(), digits[address & 0xF]);
        address >>= 4;
    } while (address != 0);
    return text + "h";
}

} // namespace

void NoteFailure(Context& context, ErrorLine line, std::optional<std::uint32_t> address) {
    // The status panel tells the step only while a device operation runs.
    const auto& w = context.window;
    const bool step = w.operationRunning && w.txtStatus.visible;
    context.failure = FailureNote{line, step ? w.txtStatus.caption : std::string(), address};
}

void WriteErrorLog(Context& context, ErrorLine line) {
    if (context.failure.line != line) NoteFailure(context, line);
    const std::string path = context.file(ErrorLogFileName);
    const std::string text{ErrorLineText(line)};
    const std::string problem = WriteTextLines(path, {text});
    const std::string told = FailureText(context.failure);
    throw ProgramEnd(ErrorLineStatus(line), problem.empty() ? told : told + " (" + problem + ")");
}

std::string FailureText(const FailureNote& note) {
    if (!note.line) return {};
    std::string text{ErrorLineText(*note.line)};
    const std::string step = StepName(note.step);
    std::string detail = step;
    if (note.address) detail += (detail.empty() ? "address " : ", address ") + HexAddress(*note.address);
    if (!detail.empty()) text += " (" + detail + ")";
    return text;
}

std::string EmptyErrorLog(const Context& context) {
    const std::string path = context.file(ErrorLogFileName);
    std::error_code error;
    if (!std::filesystem::exists(path, error) || std::filesystem::file_size(path, error) == 0) return {};
    return files::ReplaceFileContents(path, "");
}

} // namespace vexor::session
