// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The command-line steps of the first activation, in this order whatever the order of the
// words: "/D:" selects the device, "/F:" loads the program file, --erase and --blank, "/W"
// programs the device, then --fuses, --verify and --read (app/device_command_steps.h).
// The end of a quiet run comes after them (Application::Form_Activate).
//
// "/D:NAME" selects the device as the device list does: catalogue line, configuration names,
// ParityMode, ConfigMask, option frames, socket picture and blanked image. A quiet run leaves
// the settings file as it is. In quiet mode a name the catalogue lacks, or a device the program
// cannot drive ("not supported"), ends the run with the usage status (2) after its message.
//
// "/F:PATH" also makes the file the program file (ImageFile and its date-time) and looks up
// its serial file as the Open command does, so that "/W" serializes.
//
// The window's ticks follow the switches (--blank-test, --auto-erase, --turbo, --icsp, --sound)
// for every command of the run. "Write EE Data" (window.opEEdata.checked, the one value every
// family's program operation reads for the data EEPROM) is set by --data-eeprom and
// --no-data-eeprom; without either "/W" ticks it when the loaded file holds data-EEPROM content.
//
// After a serialized "/W" the commands that follow it (--verify, --read) see the number the
// part in the socket was given; the image then holds the next device's number again. A --verify
// without "/W" of a serialized image compares the serial table with --serial-number N, or
// leaves it out of the comparison and says so.
//
// --serial: "/W" must serialize. A serial file that is missing or holds no number ends the run
// before anything is written ("Arquivo de série inválido", status 21; one that cannot be read
// ends it at the file lookup). Without --serial a quiet "/W" with no serial file programs
// without numbers and says so on err.
//
// In quiet mode "/W" and --verify print their line on standard output: "Programmed, checksum
// 1A2Bh, serial number 1000", "Verified, checksum 1A2Bh". Every device command leaves its line in
// the production record (app/operation_record.h).
//
// In quiet mode a step that cannot do its work never lets the run end as a success: a Program
// command that did not run to its end (no device, a question answered No) writes "Operação não
// concluída" to the error log (status 13); the failures of the file reader and of the Program
// command end it with their own error-log line and status.

#include <iosfwd>

#include "session/context.h"

namespace vexor::app {

// err: where a quiet run tells what is not worth ending it for (numbering off, a production
// record that cannot be written).
void CommandLineSteps(session::Context& context, std::ostream& err);

} // namespace vexor::app
