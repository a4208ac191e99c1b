#include "app/command_line_steps.h"

#include "app/model/exit_status.h"
#include "app/model/program_end.h"

namespace vexor::app {

void CommandLineSteps(model::Context& context) {
    const auto& options = context.options;
    if (options.quiet) context.window.minimized = true;
    if (!options.device && !options.file && !options.write) return;
    context.frontend.message(BatchStepsMissing, "Vexor 2 error", model::Icon::Critical);
    if (context.QuietMode) throw model::ProgramEnd(model::ExitUsage, BatchStepsMissing);
}

} // namespace vexor::app
