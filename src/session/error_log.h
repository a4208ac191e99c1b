#pragma once
// The error log of quiet runs: the one-line file vexor2.err in the program folder (UTF-8,
// CR LF), replaced whole at every write. Nothing else writes it and nothing deletes it.

#include "session/context.h"
#include "session/exit_status.h"

namespace vexor::session {

// Writes the line and ends the program: throws ProgramEnd with the line's exit status. The
// caller has already switched the programming voltage and the supply off. No message box, no
// settings written, the port not closed. When the log cannot be written the reason goes to
// the exception's text; the status stays that of the line.
[[noreturn]] void WriteErrorLog(Context& context, ErrorLine line);

} // namespace vexor::session
