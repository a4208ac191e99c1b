// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/application.h"

#include <iostream>
#include <string>
#include <unistd.h>

#include "app/about_text.h"
#include "app/board_setup.h"
#include "app/command_line_steps.h"
#include "app/device_start.h"
#include "app/no_port_message.h"
#include "app/operating_mode.h"
#include "app/port_menu.h"
#include "app/program_folder.h"
#include "app/settings_reader.h"
#include "app/simulated_board.h"
#include "app/switchable_clock.h"
#include "files/replace_file.h"
#include "hardware/steady_clock.h"
#include "hardware/vdd_entry.h"
#include "session/buffer_views.h"
#include "session/error_log.h"
#include "session/exit_status.h"
#include "session/program_end.h"
#include "session/settings_file.h"
#include "session/window_defaults.h"

namespace vexor::app {

namespace {

// The back-end before start-up opens the real one: every call fails.
class ClosedPort : public hardware::Port {
public:
    bool open() override { return false; }
    bool close() override { return false; }
    bool write(std::uint16_t, std::uint8_t) override { return false; }
    bool read(std::uint16_t, std::uint8_t&) override { return false; }
    std::string reason() const override { return "the port has not been opened"; }
};

std::unique_ptr<hardware::Clock> DefaultClock(std::unique_ptr<hardware::Clock> given) {
    if (given) return given;
    return std::make_unique<hardware::SteadyClock>();
}

} // namespace

Application::Application(session::Options options, session::Frontend& frontend, Platform platform)
    : openPort_(std::move(platform.openPort)), err_(platform.err ? platform.err : &std::cerr),
      offerSimulation_(platform.offerSimulation) {
    folders_ = platform.programFolder.empty() ? ChooseFolders(CurrentPlace(options))
                                              : ProgramFolders{platform.programFolder, platform.dataFolder};
    kernelPorts_ = hardware::ListKernelPorts(platform.portPaths);
    if (!openPort_) {
        openPort_ = [paths = platform.portPaths](std::uint32_t base) {
            hardware::PortOptions portOptions;
            portOptions.paths = paths;
            return hardware::OpenPort(base, portOptions);
        };
    }
    std::unique_ptr<hardware::Clock> clock;
    if (options.simulate) {
        auto simClock = std::make_unique<sim::SimClock>();
        simClock_ = simClock.get();
        clock = std::move(simClock);
    } else {
        // The simulated programmer may take over the session when the port cannot be opened.
        auto switchable = std::make_unique<SwitchableClock>(DefaultClock(std::move(platform.clock)));
        switchable_ = switchable.get();
        clock = std::move(switchable);
    }
    session::Frontend& used = RunFrontend(frontend, options);
    context_ = std::make_unique<session::Context>(folders_.program, used, std::make_unique<ClosedPort>(),
                                                  std::move(clock), std::move(options));
    context_->CatalogueFile = ShippedFile(folders_, session::CatalogueFileName);
    if (progressFrontend_) {
        ProgressFrontend* progress = progressFrontend_.get();
        session::Context* c = context_.get();
        progress->watch(c->window);
        c->commandStarted = [progress, c](std::string_view operation) {
            progress->begin([c, name = std::string(operation)] { return ProgressHeader(*c, name); });
        };
        c->commandEnded = [progress] { progress->end(); };
    }
    // Notes a quiet run gives without stopping (the programming voltage above a part's
    // document) go to standard error.
    context_->note = [err = err_](const std::string& text) { *err << "vexor: " << text << '\n' << std::flush; };
}

session::Frontend& Application::RunFrontend(session::Frontend& given, const session::Options& options) {
    session::Frontend* used = &given;
    if (options.yes) {
        yesFrontend_ = std::make_unique<YesFrontend>(*used, *err_);
        yesFrontend_->answer(false);
        used = yesFrontend_.get();
    }
    if (options.progress) {
        const bool terminal = err_ == &std::cerr && ::isatty(STDERR_FILENO) == 1;
        progressFrontend_ = std::make_unique<ProgressFrontend>(*used, *err_, terminal);
        used = progressFrontend_.get();
    }
    return *used;
}

Application::~Application() = default;

// --- Port -------------------------------------------------------------------------------------

void Application::openSimulatedBoard(const session::Options& options) {
    auto& c = *context_;
    std::string error;
    auto board = SimulatedBoard::create(options, *simClock_, error);
    if (!board) {
        c.portProblem = "the simulated programmer could not be set up: " + error;
        return;
    }
    SimulatedBoard* raw = board.get();
    c.replacePort(std::move(board));
    portOpened_ = true;
    c.deviceSelected = [&c, raw](const std::string& name) {
        const std::string problem = raw->deviceSelected(name);
        if (!problem.empty())
            c.frontend.message("The chip file could not be read: " + problem, "Vexor 2 error", session::Icon::Critical);
    };
    c.afterDeviceOperation = [&c, raw] {
        const std::string problem = raw->saveChip();
        if (problem.empty()) return;
        c.afterOperationWriteFailed = true;
        c.frontend.message("The chip file could not be written: " + problem, "Vexor 2 error", session::Icon::Critical);
    };
}

void Application::reopenPort() {
    auto& c = *context_;
    if (simClock_) {
        // The board answers at any address: it is set up once.
        if (!chosenBase_) openSimulatedBoard(c.options);
        chosenBase_ = c.lines.PortBase();
        return;
    }
    const std::uint32_t base = c.lines.PortBase();
    if (chosenBase_ == base) return;
    if (portOpened_) c.port().close();
    hardware::PortChoice choice = openPort_(base);
    portOpened_ = choice.opened;
    chosenBase_ = base;
    c.portProblem = choice.opened ? std::string() : choice.reason;
    if (choice.port) c.replacePort(std::move(choice.port));
}

void Application::tellPortProblem() {
    auto& c = *context_;
    std::string reason = c.portProblem;
    if (reason.empty())
        reason = "the parallel port at " + session::LastFourHex(c.lines.PortBase()) + "h did not accept a write";
    c.window.Statusbar.caption = reason;
    *err_ << "vexor: " << reason << '\n' << std::flush;
    const std::string text = NoPortMessage(c.lines.PortBase(), reason);
    // An unattended run is told and goes on; a window offers the simulated programmer.
    if (c.QuietMode || !offerSimulation_ || switchable_ == nullptr) {
        c.frontend.message(text, NoPortTitle, session::Icon::Critical, session::Buttons::Ok);
        return;
    }
    if (c.frontend.message(text + "\n\n" + SimulationOffer, NoPortTitle, session::Icon::Critical,
                           session::Buttons::YesNo) == session::Answer::Yes)
        useSimulatedProgrammer();
}

void Application::useSimulatedProgrammer() {
    auto& c = *context_;
    simClock_ = &switchable_->useSimulated();
    // A bare --simulate: the board puts a blank chip of each device selected in its socket.
    session::Options simulated = c.options;
    simulated.simulate = true;
    simulated.simulateChip.clear();
    openSimulatedBoard(simulated);
    if (!portOpened_) return;
    chosenBase_ = c.lines.PortBase();
    c.portProblem.clear();
    // The busy-wait unit of the board's virtual time, and the board's lines idle.
    c.lines.CalibrateTiming();
    c.lines.InitLines();
    c.lines.Vdd(false);
    c.lines.VppOn(false);
    c.window.Statusbar.caption = SimulatedSessionStatus;
}

// --- Start and stop -------------------------------------------------------------------------------

void Application::Form_Load() {
    auto& c = *context_;
    auto& w = c.window;
    // Temporary files that a killed copy left beside the settings file and the error log.
    files::RemoveStaleTemporaries(c.programFolder.empty() ? "/" : c.programFolder);
    // 1. The port back-end for the address in use; a failure is told at first activation.
    reopenPort();
    // 2. Splash, or the minimised window of quiet mode.
    c.QuietMode = c.options.quiet;
    if (c.QuietMode) {
        w.minimized = true;
    } else {
        c.frontend.showSplash();
        c.frontend.processEvents();
    }
    // 3. Timing.
    c.lines.CalibrateTiming();
    c.frontend.processEvents();
    // 4. Help file.
    c.HelpFile = ShippedFile(folders_, session::HelpFileName);
    // 5. ICSP delay list.
    w.cmbICSP.items.assign(session::IcspDelays.begin(), session::IcspDelays.end());
    w.cmbICSP.selected = 0;
    w.cmbICSP.text = std::string(session::IcspDelays.front());
    c.lines.setIcsp(w.chkICSP.checked, w.cmbICSP.text);
    // 6. Version and caption.
    c.AppVersion = AppVersionText();
    w.caption = MainCaption(c.AppVersion);
    // The programmer board's waits, before anything waits on them.
    LoadBoardFile(c);
    // 7. Settings and the saved mode (the port follows the saved address first).
    ReadSettings(c, [this] { reopenPort(); });
    ShowKernelPorts(c, kernelPorts_);
    // 8. Idle lines once more.
    c.lines.InitLines();
    c.lines.Vdd(false);
    c.lines.VppOn(false);
    // 9. Splash closed.
    if (!c.QuietMode) c.frontend.closeSplash();
    // 10. Layout.
    w.MList3.height = session::DeviceListHeight;
    w.LVP.frame.left = session::OptionFrameLeft;
    w.frameBodenV.left = session::OptionFrameLeft;
}

void Application::Form_Activate() {
    auto& c = *context_;
    c.SoundFile = ShippedFile(folders_, session::SoundFileName);
    if (c.Activated) return;
    c.window.frame18.left = session::OptionFrameLeft;
    c.Activated = true;
    if (c.lines.LastPortResult() == 0) tellPortProblem();
    DeviceStart(c);
    {
        // --yes answers the questions of the command-line steps, and only theirs.
        struct Answering {
            YesFrontend* yes;
            explicit Answering(YesFrontend* f) : yes(f) {
                if (yes) yes->answer(true);
            }
            ~Answering() {
                if (yes) yes->answer(false);
            }
        } answering(yesFrontend_.get());
        CommandLineSteps(c, *err_);
    }
    if (c.QuietMode) {
        // Every step passed: a failure an earlier run left in the error log is no longer this
        // line's state.
        const std::string problem = session::EmptyErrorLog(c);
        if (!problem.empty())
            *err_ << "vexor: the error log " << c.file(session::ErrorLogFileName)
                  << " could not be emptied: " << problem << '\n';
        throw session::ProgramEnd(c.afterOperationWriteFailed ? session::ExitFileWriteError
                                  : c.recordWriteFailed       ? session::ExitRecordWriteError
                                                              : session::ExitSuccess);
    }
}

void Application::Form_Unload() {
    auto& c = *context_;
    if (closedDown_) return; // the Exit button already closed down; the window closing follows
    closedDown_ = true;
    c.lines.Vdd(false);
    c.lines.VppOn(false);
    if (portOpened_) c.port().close();
    portOpened_ = false;
}

bool Application::Form_QueryUnload() {
    return closedDown_ || session::DiscardEditsAllowed(*context_);
}

void Application::cmdFim_Click() {
    if (!session::DiscardEditsAllowed(*context_)) return;
    Form_Unload();
    throw session::ProgramEnd(session::ExitSuccess);
}

void Application::mnuExit_Click() {
    if (!session::DiscardEditsAllowed(*context_)) return;
    throw session::ProgramEnd(session::ExitSuccess);
}

// --- Help menu and small commands --------------------------------------------------------------------

void Application::cmdHelp_Click() {
    context_->frontend.showHelp(context_->HelpFile);
}

void Application::mnuHelp2_Click() {
    cmdHelp_Click();
}

void Application::mnuAbout_Click() {
    context_->frontend.showAbout();
}

void Application::chkICSP_Click() {
    auto& w = context_->window;
    w.cmbICSP.visible = w.chkICSP.checked;
    context_->lines.setIcsp(w.chkICSP.checked, w.cmbICSP.text);
}

void Application::cmbICSP_Click() {
    const auto& w = context_->window;
    context_->lines.setIcsp(w.chkICSP.checked, w.cmbICSP.text);
}

// --- Config menu ------------------------------------------------------------------------------------

void Application::portChanged(bool changed) {
    if (changed) reopenPort();
    ShowKernelPorts(*context_, kernelPorts_);
}

void Application::mnuLpt1_Click() {
    portChanged(app::mnuLpt1_Click(*context_));
}

void Application::mnuLpt2_Click() {
    portChanged(app::mnuLpt2_Click(*context_));
}

void Application::mnuLpt_Click() {
    portChanged(app::mnuLpt_Click(*context_));
}

void Application::mnuchangeadd_Click() {
    portChanged(app::mnuchangeadd_Click(*context_));
}

void Application::mnuParport_Click(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= kernelPorts_.size()) return;
    portChanged(app::mnuParport_Click(*context_, kernelPorts_[static_cast<std::size_t>(index)]));
}

void Application::mnuProd_Click() {
    app::mnuProd_Click(*context_);
}

void Application::mnuProt_Click() {
    app::mnuProt_Click(*context_);
}

void Application::cmdCfg_Click() {
    context_->frontend.openConfigMenu();
}

// --- Supply limits -------------------------------------------------------------------------------------

void Application::vddEntry(bool max) {
    auto& c = *context_;
    session::Indicator& shown = max ? c.window.ledMax : c.window.ledMin;
    if (!shown.enabled) return; // prototype mode: the limits are not in use
    const auto text = c.frontend.input(max ? "Enter the new VDD Max" : "Enter the new VDD Min");
    const hardware::VddEntry entry = hardware::ParseVddEntry(text.value_or(""));
    if (!entry.accepted) {
        c.frontend.message(entry.error, DefaultTitle, session::Icon::Critical);
        return;
    }
    shown.caption = entry.shown;
    (max ? c.VddMax : c.VddMin) = entry.volts;
    session::WriteSettings(c);
}

void Application::panelMin_Click() {
    vddEntry(false);
}

void Application::panelMax_Click() {
    vddEntry(true);
}

} // namespace vexor::app
