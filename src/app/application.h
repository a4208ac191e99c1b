// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The application shell without its window: start-up (Form_Load), first activation
// (Form_Activate), the three ways out, the port and mode commands of the Config menu, and
// the small Help commands. The Qt window renders context().window and calls these handlers;
// tests call them with a scripted frontend.
//
// Handlers that end the program (cmdFim_Click, mnuExit_Click, every quiet-mode failure and
// the end of a quiet run at first activation) throw session::ProgramEnd carrying the exit
// status (session/exit_status.h). The caller of every handler catches it and ends the
// process with that status.
//
// A window that shows a check box or option button sets its model value first (for example
// window.chkICSP.checked) and then calls the handler.

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/program_folder.h"
#include "app/progress_report.h"
#include "app/yes_frontend.h"
#include "hardware/clock.h"
#include "hardware/open_port.h"
#include "hardware/port_paths.h"
#include "session/context.h"
#include "session/frontend.h"
#include "session/options.h"
#include "sim/sim_clock.h"

namespace vexor::app {

class SwitchableClock;

// How the application reaches the platform. Every member has a default; tests replace some.
struct Platform {
    // Where the kernel shows its parallel ports (default: /proc/sys/dev/parport and /dev).
    // The Config menu lists the ports found there at start-up.
    hardware::PortPaths portPaths;
    // Opens the port back-end for a base address (default: hardware::OpenPort on portPaths).
    // Not used with --simulate, whose board answers at any address.
    std::function<hardware::PortChoice(std::uint32_t base)> openPort;
    // The millisecond clock (default: the steady clock). With --simulate the simulated board's
    // virtual clock is used whatever is given here.
    std::unique_ptr<hardware::Clock> clock;
    // The program folder and the installed data folder (default: ChooseFolders, see
    // app/program_folder.h). With programFolder given, dataFolder may stay empty.
    std::string programFolder;
    std::string dataFolder;
    // Where start-up problems are told besides the window (default: standard error).
    std::ostream* err = nullptr;
    // A port that cannot be opened is told with the offer of the simulated programmer for the
    // session (the window sets it; quiet runs never ask).
    bool offerSimulation = false;
};

class Application {
public:
    Application(session::Options options, session::Frontend& frontend, Platform platform = {});
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    session::Context& context() { return *context_; }
    session::WindowModel& window() { return context_->window; }

    // --- Start and stop ---------------------------------------------------------------------

    // Start-up sequence: port, splash (not in quiet mode), timing calibration, help file,
    // ICSP list, version and caption, settings and mode, idle lines, layout.
    void Form_Load();
    // Every activation of the main window; the first one also runs the port-driver check, the
    // device start and the command-line steps (in quiet mode it then ends the program with
    // status 0).
    void Form_Activate();
    // The window's close box: supply and programming voltage off, port closed. Does not end
    // the process itself. Runs once: after cmdFim_Click it does nothing.
    void Form_Unload();
    // Before the close box closes the window: false when the buffer holds edits and the user
    // keeps them (the window then stays open).
    bool Form_QueryUnload();
    // The "Exit" button: as Form_Unload, then ends the program (ProgramEnd, status 0). A buffer
    // with edits asks first; a No returns and nothing changes.
    void cmdFim_Click();
    // File > Exit: ends the program at once (ProgramEnd, status 0); no line switched. Asks about
    // edits as the Exit button does.
    void mnuExit_Click();

    // --- Help menu and small commands ---------------------------------------------------------

    void cmdHelp_Click();  // shows the help file through the frontend
    void mnuHelp2_Click(); // the same
    void mnuAbout_Click(); // the About window, modally
    void chkICSP_Click();  // cmbICSP visible while chkICSP is ticked
    void cmbICSP_Click();  // a delay chosen in cmbICSP (its model text set first)

    // --- Config menu ----------------------------------------------------------------------------

    void mnuLpt1_Click();
    void mnuLpt2_Click();
    // The typed-in address; refused (nothing changes) while no usable address is known.
    void mnuLpt_Click();
    void mnuchangeadd_Click();
    // The kernel port shown as item `index` of window.mnuParport.
    void mnuParport_Click(int index);
    void mnuProd_Click();
    void mnuProt_Click();
    void cmdCfg_Click(); // opens the Config menu through the frontend

    // --- Supply limits (production mode) ---------------------------------------------------------

    void panelMin_Click();
    void ledMin_Click() { panelMin_Click(); }
    void panelMax_Click();
    void ledMax_Click() { panelMax_Click(); }

private:
    // The frontend the context talks to: the given one, under --yes and --progress behind the
    // frontends that answer the questions and report the progress.
    session::Frontend& RunFrontend(session::Frontend& given, const session::Options& options);

    void reopenPort();
    void portChanged(bool changed);
    // The box of a port that could not be opened (at first activation); in the window it
    // offers the simulated programmer for the session.
    void tellPortProblem();
    void useSimulatedProgrammer();
    void vddEntry(bool max);

    std::unique_ptr<YesFrontend> yesFrontend_;
    std::unique_ptr<ProgressFrontend> progressFrontend_;
    std::unique_ptr<session::Context> context_;
    std::function<hardware::PortChoice(std::uint32_t)> openPort_;
    ProgramFolders folders_;
    std::vector<hardware::KernelPort> kernelPorts_; // as found at start
    std::ostream* err_;
    void openSimulatedBoard(const session::Options& options);

    sim::SimClock* simClock_ = nullptr;       // with --simulate, or once simulation took over: the clock in use
    SwitchableClock* switchable_ = nullptr;   // without --simulate: the context's clock
    std::optional<std::uint32_t> chosenBase_; // the address the back-end was chosen for
    bool portOpened_ = false;
    bool closedDown_ = false;
    bool offerSimulation_ = false;
};

} // namespace vexor::app
