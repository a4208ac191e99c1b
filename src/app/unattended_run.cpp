#include "app/unattended_run.h"

#include <ostream>

#include "app/model/exit_status.h"
#include "app/model/headless_frontend.h"
#include "app/model/program_end.h"

namespace vexor::app {

int RunUnattended(const model::Options& options, std::ostream& err, Platform platform) {
    model::HeadlessFrontend frontend(err);
    if (!platform.err) platform.err = &err;
    Application application(options, frontend, std::move(platform));
    try {
        application.Form_Load();
        application.Form_Activate();
        err << "vexor: " << NoDisplayMessage << '\n';
        application.Form_Unload();
        return model::ExitNoAnswer;
    } catch (const model::ProgramEnd& end) {
        return end.status();
    }
}

} // namespace vexor::app
