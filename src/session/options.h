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

    // Long options
    bool help = false;                   // --help
    bool version = false;                // --version
    std::optional<std::string> home;     // --home DIR: the program folder
    bool simulate = false;               // --simulate[=CHIP]
    std::string simulateChip;            // CHIP of --simulate=CHIP; empty: the simulator's default chip
    std::vector<std::string> simFaults;  // --sim-fault KIND[:ARGS], in the order given (already checked)
    std::optional<std::string> chipFile; // --chip-file FILE
    std::optional<std::string> trace;    // --trace FILE.vcd

    friend bool operator==(const Options&, const Options&) = default;
};

} // namespace vexor::session
