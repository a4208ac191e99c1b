// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/gui/application_commands.h"

#include "app/adjust_command.h"
#include "app/application.h"
#include "app/buffer_commands.h"
#include "app/device_selection.h"
#include "app/fuse_panel.h"
#include "app/gui/frm_adjust.h"
#include "app/image_utility_commands.h"
#include "app/operation_record.h"
#include "app/program_file_commands.h"
#include "app/sqtp_commands.h"
#include "app/statistics_command.h"
#include "operations/blank_check.h"
#include "operations/compare_command.h"
#include "operations/erase_operation.h"
#include "operations/interrupt_watch.h"
#include "operations/pic18_read.h"
#include "operations/program_command.h"
#include "operations/read_operation.h"
#include "operations/stop_request.h"
#include "operations/write_fuses_command.h"
#include <QApplication>
#include <array>
#include <string_view>

namespace vexor::gui {

namespace {

// The option names of the on/off buttons, in the order of FuseOption.
constexpr std::array<std::string_view, FuseOptionCount> OptionNames{"WDTE",  "PWRTE", "MCLRE", "CP0", "CP1",
                                                                    "BODEN", "MPEEN", "BKB",   "CPD", "LVP"};

catalogue::BrownOutLevel level(BrownOutButton button) {
    switch (button) {
    case BrownOutButton::op27:
        return catalogue::BrownOutLevel::V27;
    case BrownOutButton::op42:
        return catalogue::BrownOutLevel::V42;
    case BrownOutButton::op45:
        return catalogue::BrownOutLevel::V45;
    case BrownOutButton::op25:
        break;
    }
    return catalogue::BrownOutLevel::V25;
}

} // namespace

WindowCommands applicationCommands(app::Application& a) {
    WindowCommands c;
    session::Context& context = a.context();
    // The command line's device commands run at the first activation: Stop ends them too.
    c.Form_Activate = [&a, &context] {
        if (context.Activated)
            a.Form_Activate();
        else
            operations::RunStoppable(context, [&a] { a.Form_Activate(); });
    };
    c.Form_Unload = [&a] { a.Form_Unload(); };
    c.Form_QueryUnload = [&a] { return a.Form_QueryUnload(); };
    c.showHelp = [&a] { a.cmdHelp_Click(); };

    c.mnuExit_Click = [&a] { a.mnuExit_Click(); };

    c.mnuProt_Click = [&a] { a.mnuProt_Click(); };
    c.mnuProd_Click = [&a] { a.mnuProd_Click(); };
    c.mnuLpt1_Click = [&a] { a.mnuLpt1_Click(); };
    c.mnuLpt2_Click = [&a] { a.mnuLpt2_Click(); };
    c.mnuLpt_Click = [&a] { a.mnuLpt_Click(); };
    c.mnuchangeadd_Click = [&a] { a.mnuchangeadd_Click(); };
    c.mnuParport_Click = [&a](int index) { a.mnuParport_Click(index); };

    c.mnuHelp2_Click = [&a] { a.mnuHelp2_Click(); };
    c.mnuAbout_Click = [&a] { a.mnuAbout_Click(); };
    // "Check new version" has no command: the program uses no network.

    c.cmdCfg_Click = [&a] { a.cmdCfg_Click(); };
    c.cmdHelp_Click = [&a] { a.cmdHelp_Click(); };
    c.cmdFim_Click = [&a] { a.cmdFim_Click(); };

    c.chkICSP_Click = [&a] { a.chkICSP_Click(); };
    c.cmbICSP_Click = [&a] { a.cmbICSP_Click(); };

    c.panelMin_Click = [&a] { a.panelMin_Click(); };
    c.ledMin_Click = [&a] { a.ledMin_Click(); };
    c.panelMax_Click = [&a] { a.panelMax_Click(); };
    c.ledMax_Click = [&a] { a.ledMax_Click(); };

    c.panelDevice_Click = [&context] { app::panelDevice_Click(context); };
    c.MList3_Click = [&context] { app::MList3_Click(context); };

    c.option_Click = [&context](FuseOption option, bool on) {
        app::option_Click(context, OptionNames[static_cast<std::size_t>(option)], on);
    };
    c.brownOut_Click = [&context](BrownOutButton button) { app::brownOut_Click(context, level(button)); };
    c.cmbOSC_Click = [&context] { app::cmbOSC_Click(context); };
    c.cmb18_Click = [&context](int slot) { app::cmb18_Click(context, slot); };
    c.txtID_LostFocus = [&context](int box) { app::txtID_LostFocus(context, box); };

    c.cmdBuff_Click = [&context] { app::cmdBuff_Click(context); };
    c.MList1_MouseDown = [&context](int button, int shift, int x, int y) {
        app::MList1_MouseDown(context, button, shift, x, y);
    };
    c.MList2_MouseDown = [&context](int button, int shift, int x, int y) {
        app::MList2_MouseDown(context, button, shift, x, y);
    };

    c.mnuOpen_Click = [&context] { app::mnuOpen_Click(context); };
    c.cmdOpen_Click = [&context] { app::cmdOpen_Click(context); };
    c.mnuSave_Click = [&context] { app::mnuSave_Click(context); };
    c.cmdSave_Click = [&context] { app::cmdSave_Click(context); };
    c.mnuSaveCal_Click = [&context] { app::mnuSaveCal_Click(context); };
    c.mnuLoadCal_Click = [&context] { app::mnuLoadCal_Click(context); };
    c.cmdHex16to8_Click = [&context] { app::cmdHex16to8_Click(context); };

    c.mnuSQTP_Click = [&context] { app::mnuSQTP_Click(context); };
    c.ledSQTP_Click = [&context] { app::ledSQTP_Click(context); };
    c.Label4_Click = [&context] { app::Label4_Click(context); };
    c.cmdStat_Click = [&context] { app::cmdStat_Click(context); };
    // Every device command leaves its line in the production record, and is ended at its next
    // word or page by Stop.
    using app::Operation;
    const auto recorded = [&context](Operation operation, std::function<void()> command) {
        return [&context, operation, command = std::move(command)] {
            app::RunRecorded(context, operation, [&context, &command] { operations::RunStoppable(context, command); });
        };
    };
    c.cmdWrite_Click = recorded(Operation::Program, [&context] { operations::cmdWrite_Click(context); });
    // Read: Shift requests the quick read; Erase: a modifier keeps a family-21 part's
    // calibration word out (3FFFh written).
    c.cmdRead_Click = recorded(
        Operation::Read, [&context] { operations::cmdRead_MouseUp(context, context.frontend.shiftHeld() ? 1 : 0); });
    c.cmdBlank_Click = recorded(Operation::Blank, [&context] { operations::cmdBlank_Click(context); });
    c.cmdFill_Click = recorded(
        Operation::Erase, [&context] { operations::cmdFill_MouseUp(context, context.frontend.shiftHeld() ? 1 : 0); });
    c.cmdAjuste_Click = [&context] {
        app::cmdAjuste_Click(context, [&context](hardware::AdjustDialog& logic) {
            frmAdjust dialog(
                logic, [&context, &logic] { app::AdjustLevel_Click(context, logic); }, QApplication::activeWindow(),
                [] { return operations::InterruptWatch::pending() != 0; });
            dialog.exec();
        });
    };
    c.cmdCompare_Click = recorded(Operation::Verify, [&context] { operations::cmdCompare_Click(context); });
    c.cmdWriteFuse_Click = recorded(Operation::Fuses, [&context] { operations::cmdWriteFuse_Click(context); });
    c.Command1_Click = recorded(Operation::Read, [&context] { operations::Command1_Click(context); });
    return c;
}

} // namespace vexor::gui
