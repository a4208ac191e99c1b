// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The parsed command line. The batch switches (/Q, /D:, /F:, /W) are separate words matched
// without regard to case; their values keep their case. The long options run the other device
// commands and choose the program folder and the simulated programmer.

#include <optional>
#include <string>
#include <vector>

namespace vexor::session {

struct Options {
    // Batch switches
    bool quiet = false;                // "/Q": quiet mode
    std::optional<std::string> device; // "/D:NAME" (may be empty: "/D:" alone)
    std::optional<std::string> file;   // "/F:PATH"
    bool write = false;                // "/W": program the device

    // Device commands of the command line, run in this order around "/W": erase, blank,
    // (program), fuses, verify, read.
    bool erase = false;                  // --erase: the Erase command
    bool blank = false;                  // --blank: the Blank Test command
    bool fuses = false;                  // --fuses: Write Fuses Only
    bool verify = false;                 // --verify: the Compare command at the mode's levels
    std::optional<std::string> readFile; // --read FILE: full read, saved as Intel HEX
    std::optional<std::string> mode;     // --production "PROD" / --prototype "PROT": this run only

    // The window's ticks for this run (unset: the window's default).
    bool blankTest = false;               // --blank-test: "blank test" before programming
    bool autoErase = false;               // --auto-erase: "Auto Erase" (with the blank test)
    bool turbo = false;                   // --turbo: "Turbo Mode" (prototype mode only)
    std::optional<bool> dataEeprom;       // --data-eeprom / --no-data-eeprom: "Write EE Data"
    std::optional<std::string> icspDelay; // --icsp[=MS]: "ICSP" ticked, the delay entry of the list
    bool sound = false;                   // --sound: "Sound"

    bool yes = false;      // --yes: every question of the run answered Yes
    bool progress = false; // --progress: each step and percentage on standard error

    // Serial numbers and the production record
    bool serial = false;                   // --serial: "/W" must serialize (a serial file is needed)
    std::optional<long long> serialNumber; // --serial-number N: the number --verify compares with
    std::optional<std::string> record;     // --record FILE: the production record (default in the program folder)

    // Long options
    bool help = false;                   // --help
    bool version = false;                // --version
    bool verbose = false;                // --verbose: --version prints the board's waits too
    std::optional<std::string> home;     // --home DIR: the program folder
    bool simulate = false;               // --simulate[=CHIP]
    std::string simulateChip;            // CHIP of --simulate=CHIP; empty: the simulator's default chip
    std::vector<std::string> simFaults;  // --sim-fault KIND[:ARGS], in the order given (already checked)
    std::optional<std::string> chipFile; // --chip-file FILE
    std::optional<std::string> trace;    // --trace FILE.vcd

    // A recorded trace checked against the part's programming document (no device operation).
    std::optional<std::string> checkTrace;    // --check-trace FILE.vcd
    std::optional<std::string> traceChannels; // --trace-channels LINE=WIRE,...

    friend bool operator==(const Options&, const Options&) = default;
};

} // namespace vexor::session
