#include "operations/program_file_load.h"

#include "app/model/program_file_load.h"

namespace vexor::operations {

bool LoadProgramFileShown(model::Context& c, const std::string& path) {
    return model::LoadProgramFile(c, path);
}

} // namespace vexor::operations
