#include "session/error_log.h"

#include <string>

#include "session/program_end.h"
#include "session/text_file.h"

namespace vexor::session {

void WriteErrorLog(Context& context, ErrorLine line) {
    const std::string path = context.file(ErrorLogFileName);
    const std::string text{ErrorLineText(line)};
    const std::string problem = WriteTextLines(path, {text});
    throw ProgramEnd(ErrorLineStatus(line), problem.empty() ? text : text + " (" + problem + ")");
}

} // namespace vexor::session
