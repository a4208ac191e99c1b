// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Open command's look for the serial-number file of the loaded program file (the program
// file's name with its last three characters replaced by "SQT"), which sets the serialization
// indicator and the running values from it.
//
// A serial file: SQTP ticked, the indicator cyan, the four values taken from it. None: SQTP
// unticked, the indicator grey, the values kept. One that cannot be read or holds garbage is
// told ("Vexor 2 error"), serialization goes off and the values and the file are left alone;
// in quiet mode the run then ends ("Arquivo de série inválido", status 21), since it would
// program devices without their numbers. Afterwards the indicator shows SerialNumber when SerialSize and
// SerialIncrement are both non-zero.

#include "session/context.h"

namespace vexor::app {

void LookUpSerialFile(session::Context& context);

} // namespace vexor::app
