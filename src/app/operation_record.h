// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every device command of a run or of the window leaves one line in the production record
// (session/production_record.h): --record FILE, or vexor-record.csv in the program folder, the
// folder of the settings and the error log. The line is written when the command ends, also
// when it ends the program (a quiet failure: the line, then the program ends as before).
//
// A record that cannot be written does not stop the work: it is told (on err when given, else
// in a message, once until a line is written again) and Context::recordWriteFailed is set, so
// that a quiet run whose steps all passed ends with ExitRecordWriteError.

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "session/context.h"
#include "session/production_record.h"
#include "session/program_end.h"

namespace vexor::app {

enum class Operation { Program, Verify, Read, Blank, Erase, Fuses };

// "program", "verify", "read", "blank", "erase", "fuses": the operation column.
std::string_view OperationName(Operation operation);

// The record file of the run.
std::string RecordPath(const session::Context& context);

// The status-line texts of a command that did its work.
bool SucceededStatus(const std::string& statusLine);

// What one command leaves: its line, from the context as the command left it. status: the
// ProgramEnd's status when the command ended the program, with its text in ended.
session::RecordLine RecordOf(const session::Context& context, Operation operation, std::optional<double> serial,
                             std::uint32_t deviceMs, std::optional<int> status = std::nullopt,
                             const std::string& ended = {});

// A quiet run that ended before `operation`, its first device command, could run (its program
// file refused, its serial file unusable): that command's line, with the end's status and the
// file named on the command line (no checksum: the image is not that file's), so that every run
// leaves its line.
void RecordEndedBefore(session::Context& context, Operation operation, const session::ProgramEnd& end,
                       const std::optional<std::string>& file, std::ostream* err);

// Runs command and appends its line. The line's serial number is `serial` when given, otherwise,
// for a Program, the number the run gave its part (GivenSerialNumber).
void RunRecorded(session::Context& context, Operation operation, const std::function<void()>& command,
                 std::ostream* err = nullptr, std::optional<double> serial = std::nullopt);

} // namespace vexor::app
