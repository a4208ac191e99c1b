// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/trace_check_command.h"

#include <algorithm>
#include <ostream>

#include "files/input_file.h"
#include "session/exit_status.h"
#include "wire/board_timings.h"
#include "wire/channel_map.h"
#include "wire/memory_listing.h"
#include "wire/part_rules.h"
#include "wire/socket_lines.h"
#include "wire/vcd_reader.h"
#include "wire/wire_checks.h"

namespace vexor::app {

namespace {

// The part's row; the catalogue's "PIC" prefix may be given or not.
const wire::PartRules* Rules(const std::string& device) {
    if (const auto* rules = wire::FindPartRules(device)) return rules;
    if (device.size() > 3 && device.starts_with("PIC")) return wire::FindPartRules(device.substr(3));
    return nullptr;
}

std::string KnownParts() {
    std::string names;
    for (const auto& r : wire::AllPartRules()) names += (names.empty() ? "" : ", ") + r.name;
    return names;
}

bool Has(const std::vector<std::string>& names, const char* name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

} // namespace

int RunTraceCheck(const session::Options& options, std::ostream& out, std::ostream& err) {
    const std::string& path = *options.checkTrace;
    if (!options.device || options.device->empty()) {
        err << "vexor: --check-trace needs /D:PART, the part the trace was recorded with\n";
        return session::ExitUsage;
    }
    const wire::PartRules* part = Rules(*options.device);
    if (!part) {
        err << "vexor: --check-trace has no rules for " << *options.device << "; it knows " << KnownParts() << '\n';
        return session::ExitUsage;
    }
    wire::ChannelMap map;
    if (options.traceChannels) {
        std::string error;
        if (!wire::ParseChannelMap(*options.traceChannels, map, error)) {
            err << "vexor: --trace-channels: " << error << '\n';
            return session::ExitUsage;
        }
    }

    const files::InputFile file = files::ReadInputFile(path, wire::Trace::MaxFileBytes);
    if (file.status != files::InputStatus::Read) {
        err << "vexor: " << files::InputProblem(path, file) << '\n';
        return session::ExitFileNotFound;
    }
    const wire::SocketTrace socket = wire::ToSocket(wire::ReadVcd(file.contents), map);
    if (!socket.error.empty()) {
        err << "vexor: " << path << ": " << socket.error << '\n';
        return session::ExitFileNotFound;
    }
    const bool serial = part->family == wire::Family::Eeprom24;
    // A part entered by its low-voltage key never has VPP on: a capture of its MCLR pin is
    // checked when given, and its lack is listed with the other lines taken as defaults.
    const bool needsVpp = !serial && part->family != wire::Family::KeyEntry14;
    if (needsVpp && Has(socket.defaulted, "vpp1") && Has(socket.defaulted, "vpp2") && Has(socket.defaulted, "vpp3")) {
        err << "vexor: " << path << ": the trace has no VPP wire; name it with --trace-channels vpp1=WIRE\n";
        return session::ExitFileNotFound;
    }

    // Which operation the trace holds is not known: the rules every operation keeps.
    const wire::WireReport report = wire::CheckWire(socket.lines, *part, wire::Operation::Read, false);
    if (serial ? report.cycles == 0 && report.reads.empty() : report.commandsSeen.empty()) {
        err << "vexor: " << path << ": the trace holds no command of the " << part->name
            << "'s protocol; nothing was checked\n";
        return session::ExitFileNotFound;
    }

    out << "Trace " << path << " checked against the " << part->name << " (" << part->document << ")\n";
    if (!socket.defaulted.empty()) {
        out << "Not in the trace, taken as their defaults:";
        for (const auto& name : socket.defaulted) out << ' ' << name;
        out << '\n';
    }
    if (report.findings.empty()) {
        out << "Rules broken: none\n";
    } else {
        out << "Rules broken: " << report.findings.size() << '\n' << wire::Describe(report.findings, 100);
    }
    out << "Memory the run wrote:\n" << wire::DescribeWrittenMemory(report, *part);
    out << "Board timings:\n" << wire::DescribeBoard(wire::MeasureBoard(socket.lines));
    return report.findings.empty() ? session::ExitSuccess : session::ExitTraceRuleBroken;
}

} // namespace vexor::app
