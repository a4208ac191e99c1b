#include "app/model/error_log.h"

#include <string>

#include "app/model/program_end.h"
#include "app/model/text_file.h"

namespace vexor::model {

void WriteErrorLog(Context& context, ErrorLine line) {
    const std::string path = context.file(ErrorLogFileName);
    const std::string text{ErrorLineText(line)};
    const std::string problem = WriteTextLines(path, {text});
    throw ProgramEnd(ErrorLineStatus(line), problem.empty() ? text : text + " (" + problem + ")");
}

} // namespace vexor::model
