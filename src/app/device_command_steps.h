#pragma once
// The device commands of the command line besides "/W": --erase and --blank before the
// Program command, --fuses, --verify and --read after it, always in that order. They run on
// the device of "/D:" (or the one applied at start-up) with the image of "/F:".
//
// --production and --prototype set the operating mode for these commands and "/W" only: the
// mode of the settings file is put back when the object goes away, and nothing is written.
//
// --verify after a "/W" that read back everything it wrote (the Program's own verify, at the
// mode's levels) reads nothing again; --fuses between them makes it read the part.
//
// Unless quiet, each command prints one line on out telling what it did. In quiet mode a
// failure ends the run: the operations' own error-log lines ("Erro de apagamento" for a part
// that is not blank, the compare lines of --verify) with their statuses; a device that cannot
// be erased or that no command can reach with the usage status (2); a read, blank check or
// verify that did not run (a supply level the programmer cannot produce) with "Operação não
// concluída" (13); a --read file that cannot be written with status 9.

#include <iosfwd>
#include <string>

#include "session/context.h"

namespace vexor::app {

class DeviceCommandSteps {
public:
    DeviceCommandSteps(session::Context& context, std::ostream& out);
    ~DeviceCommandSteps();
    DeviceCommandSteps(const DeviceCommandSteps&) = delete;
    DeviceCommandSteps& operator=(const DeviceCommandSteps&) = delete;

    void beforeProgram(); // --erase, --blank
    void afterProgram();  // --fuses, --verify, --read

private:
    void erase();
    void blank();
    void fuses();
    void verify();
    void read(const std::string& file);
    // Not quiet: the line on out. Quiet: nothing.
    void tell(const std::string& line);
    // The message, then in quiet mode the end of the run with status.
    void fail(const std::string& text, int status);
    bool deviceSelected();

    session::Context& context_;
    std::ostream& out_;
    std::string savedMode_;
};

} // namespace vexor::app
