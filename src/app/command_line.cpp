// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/command_line.h"

#include <ostream>
#include <string_view>

#include "app/about_text.h"
#include "app/board_setup.h"
#include "app/program_folder.h"
#include "app/simulated_board.h"
#include "app/trace_check_command.h"
#include "session/exit_status.h"
#include "session/window_defaults.h"
#include "sim/fault_spec.h"
#include "wire/channel_map.h"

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

// A serial number as --serial-number takes it: 0 to 2147483647 in decimal digits only.
std::optional<long long> WholeNumber(const std::string& text) {
    if (text.empty() || text.size() > 10) return std::nullopt;
    long long value = 0;
    for (const char ch : text) {
        if (ch < '0' || ch > '9') return std::nullopt;
        value = value * 10 + (ch - '0');
    }
    if (value > 2147483647LL) return std::nullopt;
    return value;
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
        } else if (w == "--serial") {
            o.serial = true;
        } else if (isLong(w, "--serial-number")) {
            std::optional<std::string> text;
            needValue(w, "--serial-number", text, "a number");
            if (text) {
                o.serialNumber = WholeNumber(*text);
                if (!o.serialNumber)
                    fail("--serial-number " + *text + ": the number is a whole number from 0 to 2147483647");
            }
        } else if (isLong(w, "--record")) {
            needValue(w, "--record", o.record, "a file");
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
        } else if (isLong(w, "--check-trace")) {
            needValue(w, "--check-trace", o.checkTrace, "a trace file");
        } else if (isLong(w, "--trace-channels")) {
            needValue(w, "--trace-channels", o.traceChannels, "a channel map (LINE=WIRE,...)");
            wire::ChannelMap map;
            std::string error;
            if (o.traceChannels && !wire::ParseChannelMap(*o.traceChannels, map, error))
                fail("--trace-channels: " + error);
        } else {
            fail("unknown option '" + std::string(w) + "'");
        }
    }

    void crossChecks() {
        const auto& o = result_.options;
        if (o.serial && !o.write) return fail("--serial needs /W");
        if (o.serialNumber && !o.verify) return fail("--serial-number needs --verify");
        if (o.serialNumber && o.write)
            return fail("--serial-number is for a --verify without /W (after /W the part's own number is compared)");
        if (o.traceChannels && !o.checkTrace) return fail("--trace-channels needs --check-trace");
        if (o.checkTrace) {
            const bool deviceCommand = o.write || o.erase || o.blank || o.fuses || o.verify || o.readFile || o.file ||
                                       o.simulate || o.trace || o.chipFile || !o.simFaults.empty();
            if (deviceCommand) return fail("--check-trace runs alone: it takes /D:PART and --trace-channels only");
        }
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
           std::to_string(VEXOR_VERSION_PATCH) + "\n" + CopyrightLine + "\n" + LicenceLines;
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
                       "  --data-eeprom, --no-data-eeprom\n"
                       "                        \"Write EE Data\" on or off: whether /W writes the file's data\n"
                       "                        EEPROM. Without either, /W writes it when the loaded file holds\n"
                       "                        data-EEPROM content (a byte other than FFh)\n"
                       "  --icsp[=MS]           \"ICSP\" with the delay MS (0, 50, 100, 150, 200, 300, 400 or\n"
                       "                        500; default 0)\n"
                       "  --sound               \"Sound\": play ok.wav after a programmed part\n"
                       "  --yes                 answer Yes to the questions of the run: the code-protection\n"
                       "                        question, \"PIC not erased, continue?\", a chip that answers as\n"
                       "                        another part or does not answer (a window left open\n"
                       "                        afterwards asks again)\n"
                       "  --progress            print each operation's step and percentage on standard error\n"
                       "                        (also with /Q; on a terminal as one line rewritten in place),\n"
                       "                        each operation first naming the device, the file and the\n"
                       "                        serial number\n"
                       "\n"
                       "Serial numbers and the production record:\n"
                       "  --serial              /W must give the part a serial number: a serial file that is\n"
                       "                        missing or cannot be used ends the run before anything is\n"
                       "                        written (status 21). Without it a /Q run with no serial file\n"
                       "                        programs without numbers and says so on standard error\n"
                       "  --serial-number N     --verify (without /W) compares the serial table with the\n"
                       "                        number N the part was given; without it the serial table of\n"
                       "                        a serialized image is left out of the comparison\n"
                       "  --record FILE         append each device operation's line to the CSV file FILE\n"
                       "                        (default: vexor-record.csv in the program folder); a record\n"
                       "                        that cannot be written ends an otherwise good run with 22\n"
                       "\n"
                       "Options:\n"
                       "  --help                print this help and exit\n"
                       "  --version             print the version and exit\n"
                       "  --verbose             with --version: also print the programmer board's waits in\n"
                       "                        force and the board.ini they came from\n"
                       "  --home DIR            use DIR as the program folder (settings, error log, and a\n"
                       "                        catalogue, help or sound of your own) in place of\n"
                       "                        $XDG_CONFIG_HOME/vexor (~/.config/vexor), or of the\n"
                       "                        executable's folder for a copy run from its build folder\n"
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
            "  --check-trace FILE.vcd\n"
            "                        check a recorded trace (--trace, or a logic analyser's capture\n"
            "                        exported as VCD) against the programming document of the /D:\n"
            "                        part: print each rule broken, the memory the run wrote and the\n"
            "                        board's timings, then exit (status 23 when a rule is broken)\n"
            "  --trace-channels LINE=WIRE,...\n"
            "                        the trace's wire of each socket line (data, clock, vdd, vpp1,\n"
            "                        vpp2, vpp3, data_out, step), e.g. data=D0,clock=D1,vdd=D2,vpp1=D3;\n"
            "                        WIRE:low for an active-low line\n"
            "\n"
            "Serial and record files:\n"
            "  PROGRAM.SQT           the serial file beside the program file PROGRAM.HEX (its name with\n"
            "                        the last three characters replaced by SQT): four lines of one\n"
            "                        decimal number each: the number the next part gets, the word\n"
            "                        address of the number's first (least significant) byte, its\n"
            "                        size in bytes (1 to 8), the increment. Each part takes the\n"
            "                        number and moves the file on before it is written; copies of\n"
            "                        the program sharing the file take turns\n"
            "  vexor-record.csv      the production record in the program folder (--record FILE\n"
            "                        names another): one CSV line per device operation, with a\n"
            "                        header line: time,host,port,device,file,checksum,mode,\n"
            "                        operation,serial,result,step,address,status,device_time\n"
            "  vexor2.err            the error log in the program folder: the last failure of a /Q\n"
            "                        run, emptied by a /Q run whose steps all passed\n"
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
    if (parsed.options.checkTrace) return RunTraceCheck(parsed.options, out, err);
    return std::nullopt;
}

} // namespace vexor::app
