// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// LoadProgramFile with its window effects, as every caller uses it: the Open command, the
// calibration-file load, the Program command's reload of a changed file and the command line's
// "/F:". The progress bar and "reading..." while the file is read, the lists and the fuse panel
// rebuilt afterwards, and the messages of the load.

#include <string>

#include "session/context.h"

namespace vexor::session {

inline constexpr const char* ConfigMissingMessage = "This file has no configuration bits, please set the fuses";

// Loads the file into the image for the selected device (the device panel's caption and
// DeviceRecord). keepImage: nothing blanked and no configuration check (calibration load).
// Otherwise the loaded file replaces the whole image and the file label then names the file
// (and any edits are gone). True when the file was loaded.
//
// A file that is not loaded changes nothing (image, lists, file label) and returns false:
//   - it cannot be opened: in quiet mode "Arquivo não encontrado" is written to the error log
//     and the program ends (ProgramEnd, status 1); otherwise "file not found" is shown with the
//     exclamation icon;
//   - a HEX file of which no line opens an Intel HEX record (an empty file too): told, and in
//     quiet mode "Arquivo sem dados HEX" written to the error log (status 12);
//   - a HEX file with a malformed record: "NAME was not loaded. Line 17: checksum 86h expected,
//     00h found" is shown, and in quiet mode "Arquivo HEX inválido" written (status 20).
// A file with content beyond the part's program memory or data EEPROM is loaded as far as it
// fits and says where the rest begins (titled "Vexor 2 Alert"); a quiet run without --yes
// then ends with "Arquivo maior que o chip" (status 18) and programs nothing.
// A file without configuration data shows ConfigMissingMessage titled "Configuration missing"
// ("This file has no configuration bits: the part keeps its own configuration" for a PIC18
// part, which then keeps it). A PIC18 file's configuration bits the part does not have are
// left out, said on the status line.
bool LoadProgramFile(Context& context, const std::string& path, bool keepImage = false);

} // namespace vexor::session
