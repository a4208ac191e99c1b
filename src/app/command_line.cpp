#include "app/command_line.h"

#include <ostream>
#include <string_view>

#include "app/board_setup.h"
#include "app/program_folder.h"
#include "app/simulated_board.h"
#include "session/exit_status.h"
#include "session/window_defaults.h"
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

// The entry of the ICSP delay list whose number is ms ("50" -> " 50 ms"); empty when none is.
std::string IcspEntry(const std::string& ms) {
    for (std::string_view entry : session::IcspDelays) {
        const auto first = entry.find_first_not_of(' ');
        if (entry.substr(first, entry.find(' ', first) - first) == ms) return std::string(entry);
    }
    return {};
}

// "0, 50, 100, ..." from the list.
std::string IcspChoices() {
    std::string text;
    for (std::string_view entry : session::IcspDelays) {
        const auto first = entry.find_first_not_of(' ');
        if (!text.empty()) text += ", ";
        text += std::string(entry.substr(first, entry.find(' ', first) - first));
    }
    return text;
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
        } else if (w == "--blank-test") {
            o.blankTest = true;
        } else if (w == "--auto-erase") {
            o.autoErase = true;
        } else if (w == "--turbo") {
            o.turbo = true;
        } else if (w == "--data-eeprom" || w == "--no-data-eeprom") {
            const bool on = w == "--data-eeprom";
            if (o.dataEeprom && *o.dataEeprom != on)
                fail("--data-eeprom and --no-data-eeprom exclude each other");
            else
                o.dataEeprom = on;
        } else if (w == "--icsp") {
            o.icspDelay = std::string(session::IcspDelays.front());
        } else if (w.starts_with("--icsp=")) {
            const std::string ms(w.substr(7));
            o.icspDelay = IcspEntry(ms);
            if (o.icspDelay->empty()) fail("--icsp=" + ms + ": the delay is one of " + IcspChoices() + " ms");
        } else if (w == "--sound") {
            o.sound = true;
        } else if (w == "--yes") {
            o.yes = true;
        } else if (w == "--progress") {
            o.progress = true;
        } else if (w == "--help") {
            o.help = true;
        } else if (w == "--version") {
            o.version = true;
        } else if (w == "--verbose") {
            o.verbose = true;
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
                       "The window's options for this run (not saved; unset, each is off as in the window):\n"
                       "  --blank-test          \"blank test\": blank-test the part before programming\n"
                       "  --auto-erase          \"Auto Erase\": erase erasable parts first (with --blank-test)\n"
                       "  --turbo               \"Turbo Mode\": no over-programming of OTP parts (prototype\n"
                       "                        mode only)\n"
                       "  --data-eeprom         \"Write EE Data\": write the file's data EEPROM. Without either\n"
                       "  --no-data-eeprom      switch /W writes it when the loaded file holds data-EEPROM\n"
                       "                        content (a byte other than FFh)\n"
                       "  --icsp[=MS]           \"ICSP\" with the delay MS (0, 50, 100, 150, 200, 300, 400 or\n"
                       "                        500; default 0)\n"
                       "  --sound               \"Sound\": play ok.wav after a programmed part\n"
                       "  --yes                 answer Yes to the questions of the run: the code-protection\n"
                       "                        question, \"PIC not erased, continue?\", a chip that answers as\n"
                       "                        another part or does not answer (a window left open\n"
                       "                        afterwards asks again)\n"
                       "  --progress            print each operation's step and percentage on standard error\n"
                       "                        (also with /Q; on a terminal as one line rewritten in place)\n"
                       "\n"
                       "Options:\n"
                       "  --help                print this help and exit\n"
                       "  --version             print the version and exit\n"
                       "  --verbose             with --version: also print the programmer board's waits in\n"
                       "                        force and the board.ini they came from\n"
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
        if (parsed.options.verbose) out << BoardWaitsReport(ProgramFolder(parsed.options));
        return session::ExitSuccess;
    }
    return std::nullopt;
}

} // namespace vexor::app
