// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/scripted_frontend.h"

namespace vexor::session {

namespace {

Answer FirstButton(Buttons buttons) {
    return buttons == Buttons::YesNo || buttons == Buttons::YesNoCancel ? Answer::Yes : Answer::Ok;
}

template <typename T> std::optional<std::string> Next(std::deque<T>& queue) {
    if (queue.empty()) return std::nullopt;
    auto value = queue.front();
    queue.pop_front();
    return value;
}

} // namespace

Answer ScriptedFrontend::message(const std::string& text, const std::string& title, Icon icon, Buttons buttons) {
    messages.push_back({text, title, icon, buttons});
    events.push_back("message:" + text);
    if (onMessage) onMessage();
    if (answers.empty()) return FirstButton(buttons);
    const Answer answer = answers.front();
    answers.pop_front();
    return answer;
}

Answer ScriptedFrontend::failure(const std::string& text, const std::string& cause, const std::string& title,
                                 Icon icon) {
    const Answer answer = message(text, title, icon, Buttons::Ok);
    messages.back().cause = cause;
    return answer;
}

std::optional<std::string> ScriptedFrontend::input(const std::string& prompt, const std::string&, const std::string&) {
    prompts.push_back(prompt);
    events.push_back("input:" + prompt);
    return Next(inputs);
}

std::optional<std::string> ScriptedFrontend::openFile(const FileDialog& dialog) {
    dialogs.push_back(dialog);
    events.push_back("open");
    return Next(fileAnswers);
}

std::optional<std::string> ScriptedFrontend::saveFile(const FileDialog& dialog) {
    dialogs.push_back(dialog);
    events.push_back("save");
    return Next(fileAnswers);
}

void ScriptedFrontend::playSound(const std::string& path) {
    sounds.push_back(path);
    events.push_back("sound");
}

void ScriptedFrontend::processEvents() {
    ++processed;
    // Waits call this often; one entry per run of calls keeps the transcript readable.
    if (events.empty() || events.back() != "events") events.push_back("events");
}

} // namespace vexor::session
