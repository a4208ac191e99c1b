#pragma once
// LoadProgramFile with its window effects, as every caller uses it: the Open command, the
// calibration-file load, the Program command's reload of a changed file and the command line's
// "/F:". The progress bar and "reading..." while the file is read, the lists and the fuse panel
// rebuilt afterwards, and the messages of the load.

#include <string>

#include "session/context.h"

namespace vexor::session {

// Loads the file into the image for the selected device (the device panel's caption and
// DeviceRecord). keepImage: nothing blanked and no configuration check (calibration load).
// Otherwise the file label then names the file (and any edits are gone).
//
// A file that cannot be opened changes nothing: in quiet mode "Arquivo não encontrado" is written
// to the error log and the program ends (ProgramEnd, status 1); otherwise "file not found" is shown
// with the exclamation icon and false returned. A HEX file without a single Intel HEX record (an
// empty file too) is told; in quiet mode "Arquivo sem dados HEX" is then written to the error log
// and the program ends (status 12). A file without configuration data shows
// "This file don't have configuration bits, please set the fuses" titled "Configuration missing"
// ("This file has no configuration bits: the part keeps its own configuration" for a PIC18
// part, which then keeps it). A PIC18 file with program memory beyond the part says where it
// begins; its configuration bits the part does not have are left out, said on the status line.
bool LoadProgramFile(Context& context, const std::string& path, bool keepImage = false);

} // namespace vexor::session
