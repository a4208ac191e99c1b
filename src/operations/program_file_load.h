#pragma once
// LoadProgramFile as the Program command's reload and the command line's "/F:" use it (the
// load with its window effects of app/model/program_file_load.h).

#include <string>

#include "app/model/context.h"

namespace vexor::operations {

// Loads the file into the image (KeepImage false). A file that cannot be opened: in quiet mode
// "Arquivo não encontrado" is logged and the program ends; otherwise "file not found" is shown
// and false returned with nothing else changed. A file without configuration data shows
// "This file don't have configuration bits, please set the fuses" ("Configuration missing").
bool LoadProgramFileShown(model::Context& context, const std::string& path);

} // namespace vexor::operations
