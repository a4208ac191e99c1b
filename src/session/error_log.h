// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The error log of quiet runs: the one-line file vexor2.err in the program folder (UTF-8,
// CR LF), replaced whole at every write, and emptied at the end of a quiet run whose steps
// all passed. Nothing else writes it and nothing deletes it.

#include <cstdint>
#include <optional>
#include <string>

#include "session/context.h"
#include "session/exit_status.h"

namespace vexor::session {

// Notes a failure for the production record: its line, the step the device operation is in (the
// status panel's text now, while one runs) and the address, when known. Nothing is written or
// shown.
void NoteFailure(Context& context, ErrorLine line, std::optional<std::uint32_t> address = std::nullopt);

// Writes the line and ends the program: throws ProgramEnd with the line's exit status. The
// caller has already switched the programming voltage and the supply off. No message box, no
// settings written, the port not closed. The failure is noted first (an address noted for the
// same line just before is kept), and the exception's text is the line followed by the step
// and the address in brackets, for standard error. When the log cannot be written the reason
// goes to the exception's text too; the status stays that of the line.
[[noreturn]] void WriteErrorLog(Context& context, ErrorLine line);

// The line of a noted failure with its step and address: "Erro de comparação de dados
// (Comparing at VDD max, address 1Ah)"; just the line when neither is known.
std::string FailureText(const FailureNote& note);

// Empties the log of an earlier failed run, when there is one; empty on success, otherwise why
// it could not be emptied. A missing log stays missing.
std::string EmptyErrorLog(const Context& context);

} // namespace vexor::session
