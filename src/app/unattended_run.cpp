// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/unattended_run.h"

#include <ostream>

#include "session/exit_status.h"
#include "session/headless_frontend.h"
#include "session/program_end.h"

namespace vexor::app {

int RunUnattended(const session::Options& options, std::ostream& err, Platform platform) {
    session::HeadlessFrontend frontend(err);
    if (!platform.err) platform.err = &err;
    Application application(options, frontend, std::move(platform));
    try {
        application.Form_Load();
        application.Form_Activate();
        err << "vexor: " << NoDisplayMessage << '\n';
        application.Form_Unload();
        return session::ExitNoAnswer;
    } catch (const session::ProgramEnd& end) {
        // A failure's line (the error-log line, or why the run could not go on) on the error
        // stream too, for the script that started the run.
        if (end.status() != session::ExitSuccess && *end.what() != '\0') err << "vexor: " << end.what() << '\n';
        return end.status();
    }
}

} // namespace vexor::app
