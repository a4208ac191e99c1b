// SPDX-License-Identifier: GPL-3.0-or-later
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
// Unless quiet, each command prints one line on out telling what it did; --verify prints its line
// in quiet mode too, with the image's checksum ("Verified, checksum 1A2Bh"), as "/W" does, for
// the log of a production line. Each command leaves its line in the production record (app/operation_record.h); a
// record that cannot be written is told on err. In quiet mode a
// failure ends the run: the operations' own error-log lines ("Erro de apagamento" for a part
// that is not blank, the compare lines of --verify) with their statuses; a device that cannot
// be erased or that no command can reach with the usage status (2); a read, blank check or
// verify that did not run (a supply level the programmer cannot produce) with "Operação não
// concluída" (13); a --read file that cannot be written with status 9.

#include <iosfwd>
#include <optional>
#include <string>

#include "session/context.h"

namespace vexor::app {

class DeviceCommandSteps {
public:
    DeviceCommandSteps(session::Context& context, std::ostream& out, std::ostream& err);
    ~DeviceCommandSteps();
    DeviceCommandSteps(const DeviceCommandSteps&) = delete;
    DeviceCommandSteps& operator=(const DeviceCommandSteps&) = delete;

    void beforeProgram(); // --erase, --blank
    void afterProgram();  // --fuses, --verify, --read

    // The serial number the part holds, for the --verify line of the record; empty when the
    // verify does not compare one.
    void comparedSerial(std::optional<double> number) { comparedSerial_ = number; }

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
    std::ostream& err_;
    std::string savedMode_;
    std::optional<double> comparedSerial_;
};

} // namespace vexor::app
