// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Program command's serial number: one number for one part only, ever, whatever the
// number of copies of the program sharing the serial file.
//
// Before anything is written to the part, TakeSerialNumber locks the serial file, takes the
// number it holds now (another copy may have moved it on), writes the file advanced past it
// (by SerialIncrement, or to a new random number in random mode), lets the lock go and lays
// the number into the image. The part keeps that number whatever happens next: a part that
// fails after it was written carries a number no other part gets (a gap in the series, never
// a double). Stations program in parallel, holding the file only for the moment of the take.

#include "operations/session.h"

namespace vexor::operations {

// Before the device is touched; without serialization active nothing is taken (true). False when the command must stop
// (told in a message; quiet mode ends the program with its error-log line): no program file
// to name the serial file after, a serial file that is missing (in a window a missing file is
// first created from the values in memory, as the dialog's OK would), unreadable, held too long
// by another copy, holding no number to give or one SerialRefusal refuses ("Arquivo de série
// inválido", status 21), or a file that cannot be rewritten ("Erro gravando arquivo de série",
// status 14): then nothing was written and the number is not spent.
//
// On success: GivenSerialNumber holds the part's number, ProgrammedSerialWords its words,
// SerialNumber and the indicator the number the next part receives.
bool TakeSerialNumber(session::Context& context);

// After a successful Program of a serialized part: the image shows the number the next part
// receives (in increment mode; in random mode the next draw is made when it is taken). Always
// true: the serial file was advanced before the part was written.
bool AdvanceSerial(Session& session);

} // namespace vexor::operations
