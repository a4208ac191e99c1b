#include "app/command_line.h"

#include <ostream>
#include <string_view>

#include "app/simulated_board.h"
#include "session/exit_status.h"
#include "sim/fault_spec.h"

namespace vexor::app {

namespace {

char Upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Upper(a[i]) != Upper(b[i])) return false;
    return true;
}

bool StartsNoCase(std::string_view word, std::string_view prefix) {
    return word.size() >= prefix.size() && EqualsNoCase(word.substr(0, prefix.size()), prefix);
}

// Walks the words; a long option's value is the text after "=" or the next word.
class Parser {
public:
    explicit Parser(const std::vector<std::string>& args) : args_(args) {}

    ParsedCommandLine run() {
        for (index_ = 0; index_ < args_.size() && result_.error.empty(); ++index_) word(args_[index_]);
        if (result_.error.empty()) crossChecks();
        return result_;
    }

private:
    void fail(std::string text) {
        if (result_.error.empty()) result_.error = std::move(text);
    }

    // The value of a long option that needs one.
    std::optional<std::string> value(std::string_view word, std::string_view name) {
        if (word.size() > name.size()) return std::string(word.substr(name.size() + 1));
        if (index_ + 1 < args_.size()) return args_[++index_];
        return std::nullopt;
    }

    // Whether word is the long option name, alone or followed by "=".
    static bool isLong(std::string_view word, std::string_view name) {
        return word == name ||
               (word.size() > name.size() && word.substr(0, name.size()) == name && word[name.size()] == '=');
    }

    void needValue(std::string_view word, std::string_view name, std::optional<std::string>& target,
                   std::string_view what) {
        auto v = value(word, name);
        if (!v || v->empty())
            fail(std::string(name) + " needs " + std::string(what));
        else
            target = std::move(v);
    }

    void word(std::string_view w) {
        auto& o = result_.options;
        if (EqualsNoCase(w, "/Q")) {
            o.quiet = true;
        } else if (EqualsNoCase(w, "/W")) {
            o.write = true;
        } else if (StartsNoCase(w, "/D:")) {
            if (!o.device) o.device = std::string(w.substr(3));
        } else if (StartsNoCase(w, "/F:")) {
            if (!o.file) o.file = std::string(w.substr(3));
        } else if (w == "--erase") {
            o.erase = true;
        } else if (w == "--blank") {
            o.blank = true;
        } else if (w == "--fuses") {
            o.fuses = true;
        } else if (w == "--verify") {
            o.verify = true;
        } else if (isLong(w, "--read")) {
            needValue(w, "--read", o.readFile, "a file");
        } else if (w == "--production" || w == "--prototype") {
            const std::string mode = w == "--production" ? "PROD" : "PROT";
            if (o.mode && *o.mode != mode)
                fail("--production and --prototype exclude each other");
            else
                o.mode = mode;
        } else if (w == "--help") {
            o.help = true;
        } else if (w == "--version") {
            o.version = true;
        } else if (isLong(w, "--home")) {
            needValue(w, "--home", o.home, "a folder");
        } else if (w == "--simulate") {
            o.simulate = true;
        } else if (w.starts_with("--simulate=")) {
            o.simulate = true;
            o.simulateChip = std::string(w.substr(11));
            if (o.simulateChip.empty())
                fail("--simulate= needs a chip name");
            else if (!SimulatedChipKnown(o.simulateChip))
                fail("--simulate=" + o.simulateChip + ": the simulator has no chip of that name");
        } else if (isLong(w, "--sim-fault")) {
            std::optional<std::string> text;
            needValue(w, "--sim-fault", text, "a fault (KIND[:ARGS])");
            if (text) {
                sim::FaultSpec faults;
                std::string error;
                if (sim::parseFault(*text, faults, error))
                    o.simFaults.push_back(*text);
                else
                    fail("--sim-fault " + *text + ": " + error);
            }
        } else if (isLong(w, "--chip-file")) {
            needValue(w, "--chip-file", o.chipFile, "a file");
        } else if (isLong(w, "--trace")) {
            needValue(w, "--trace", o.trace, "a file");
        } else {
            fail("unknown option '" + std::string(w) + "'");
        }
    }

    void crossChecks() {
        const auto& o = result_.options;
        if (o.simulate) return;
        if (!o.simFaults.empty())
            fail("--sim-fault needs --simulate");
        else if (o.chipFile)
            fail("--chip-file needs --simulate");
    }

    const std::vector<std::string>& args_;
    std::size_t index_ = 0;
    ParsedCommandLine result_;
};

} // namespace

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args) {
    return Parser(args).run();
}

std::string VersionText() {
    return "Vexor " + std::to_string(VEXOR_VERSION_MAJOR) + "." + std::to_string(VEXOR_VERSION_MINOR) + "." +
           std::to_string(VEXOR_VERSION_PATCH);
}

std::string HelpText() {
    std::string text = "Usage: vexor [SWITCHES] [OPTIONS]\n"
                       "Controller of the Vexor PIC and 24-series EEPROM programmer on a parallel port.\n"
                       "\n"
                       "Batch switches (each its own word, upper or lower case; values keep their case):\n"
                       "  /Q                    quiet mode: no splash, window minimised, failures written to\n"
                       "                        vexor2.err in the program folder; the program ends after the\n"
                       "                        other switches\n"
                       "  /D:NAME               select the device NAME of the catalogue\n"
                       "  /F:PATH               load the program file PATH\n"
                       "  /W                    program the device\n"
                       "\n"
                       "Device commands (they run after /D: and /F:, in this order: --erase, --blank, /W,\n"
                       "--fuses, --verify, --read; each prints what it did unless /Q is given):\n"
                       "  --erase               erase the device (erasable parts; calibration kept)\n"
                       "  --blank               blank-test program memory (/Q: a part not blank\n"
                       "                        logs \"Erro de apagamento\")\n"
                       "  --fuses               write the configuration word only\n"
                       "  --verify              compare the device with the image (at VDD min and max in\n"
                       "                        production mode)\n"
                       "  --read FILE           read the whole device and save it as Intel HEX with its ID\n"
                       "                        and configuration records\n"
                       "  --production          production mode for this run (not saved)\n"
                       "  --prototype           prototype mode for this run (not saved)\n"
                       "\n"
                       "Options:\n"
                       "  --help                print this help and exit\n"
                       "  --version             print the version and exit\n"
                       "  --home DIR            use DIR as the program folder (settings, catalogue, help, sound,\n"
                       "                        error log) in place of the executable's folder\n"
                       "  --simulate[=CHIP]     drive a simulated programmer with CHIP in its socket (\"empty\":\n"
                       "                        an empty socket; without CHIP, a blank chip of each device\n"
                       "                        selected) in place of the parallel port\n"
                       "  --sim-fault KIND[:ARGS]\n"
                       "                        inject a fault into the simulated programmer (repeatable):\n";
    // The simulator's fault list, set in under the option.
    const std::string faults = sim::faultHelpText();
    std::size_t start = 0;
    while (start < faults.size()) {
        const std::size_t end = faults.find('\n', start);
        const std::size_t stop = end == std::string::npos ? faults.size() : end;
        text += "    " + faults.substr(start, stop - start) + '\n';
        start = stop + 1;
    }
    text += "  --chip-file FILE      keep the simulated chip's memory in the Intel HEX file FILE\n"
            "  --trace FILE.vcd      write the socket lines as a Value Change Dump\n"
            "\n"
            "Exit status:\n";
    text += session::ExitStatusHelp();
    return text;
}

std::optional<int> HandleImmediateOptions(const ParsedCommandLine& parsed, std::ostream& out, std::ostream& err) {
    if (!parsed.error.empty()) {
        err << "vexor: " << parsed.error << "\nTry 'vexor --help' for the switches and options.\n";
        return session::ExitUsage;
    }
    if (parsed.options.help) {
        out << HelpText();
        return session::ExitSuccess;
    }
    if (parsed.options.version) {
        out << VersionText() << '\n';
        return session::ExitSuccess;
    }
    return std::nullopt;
}

} // namespace vexor::app
