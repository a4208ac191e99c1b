// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Telling a code-protected part as such. A part whose configuration has code protection on
// reads its program memory as 0000h (and, on most flash parts, refuses to be written): Read,
// Compare, Blank Test and a failed Program then say so instead of reporting the zeros as the
// part's content or blaming the socket.

#include "operations/session.h"

namespace vexor::operations {

// The message and the status line.
inline constexpr const char* CodeProtectedMessage =
    "The part is code-protected: its program memory reads 0000h; erase it to program it";
inline constexpr const char* CodeProtectedStatus = "Code-protected part";

// Whether a configuration word read from the part (12/14-bit), or its configuration bytes
// CONFIG1L.. (PIC18), has code protection of program memory on, by the device's
// configuration names (CP0, CP1) or, on a PIC18, by CONFIG5L's CPn and CONFIG5H's CPB.
bool ConfigProtectsProgram(const Session& session, std::int32_t configWord);
bool Pic18ConfigProtectsProgram(const Session& session, std::uint8_t config5L, std::uint8_t config5H);

// Reads the part's configuration in a session of its own (powered as Compare powers it, and
// switched off again): true when it has code protection of program memory on.
bool ReadsCodeProtected(Session& session);

// When the part reads code-protected: the message (and the status line), in quiet mode the
// error-log line "Chip protegido contra leitura" and the end of the program (status 17). True
// when it was told. The caller has switched the part off.
bool CodeProtectionTold(Session& session);

// The telling alone (message, status line, the quiet end), for a command that found the
// protection itself.
void TellCodeProtected(session::Context& context);

} // namespace vexor::operations
