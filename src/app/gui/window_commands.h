// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The handlers the main window forwards its clicks to, one per element and event. An
// element whose handler is empty has no command yet and is shown disabled. A window that
// shows a tick, option button, list choice or text sets its model value first and then calls
// the handler.

#include <functional>

namespace vexor::gui {

// The on/off options of the fuse panel, in the order of the window model.
enum class FuseOption { WDTE, PWRTE, MCLRE, CP0, CP1, BODEN, MPEEN, DEBUG, CPD, LVP };
inline constexpr int FuseOptionCount = 10;

// The brown-out voltage buttons.
enum class BrownOutButton { op25, op27, op42, op45 };

struct WindowCommands {
    using Handler = std::function<void()>;

    // Window events. Form_QueryUnload runs before the close box closes the window; false keeps
    // it open.
    Handler Form_Activate, Form_Unload;
    std::function<bool()> Form_QueryUnload;
    // F1 anywhere in the program
    Handler showHelp;

    // File menu
    Handler mnuOpen_Click, mnuSave_Click, mnuLoadCal_Click, mnuSaveCal_Click, mnuExit_Click;
    // Config menu
    Handler mnuProt_Click, mnuProd_Click, mnuLpt1_Click, mnuLpt2_Click, mnuLpt_Click, mnuchangeadd_Click, mnuSQTP_Click;
    // The kernel port item `index` of the model's mnuParport
    std::function<void(int index)> mnuParport_Click;
    // Help menu
    Handler mnuHelp2_Click, mnuAbout_Click, mnuCheck_Click;

    // Buttons
    Handler cmdOpen_Click, cmdSave_Click, cmdWrite_Click, cmdRead_Click, cmdCompare_Click, cmdBlank_Click,
        cmdFill_Click, cmdWriteFuse_Click, cmdBuff_Click, cmdStat_Click, cmdHex16to8_Click, cmdAjuste_Click,
        cmdCfg_Click, cmdHelp_Click, cmdFim_Click, Command1_Click;

    // Tick boxes: the model's tick is set before; only the ICSP box has a handler. The ICSP
    // delay list: its model selection and text are set before.
    Handler chkICSP_Click, cmbICSP_Click;

    // Device panel and list (the list's model selection is set before)
    Handler panelDevice_Click, MList3_Click;

    // Fuse panel
    std::function<void(FuseOption, bool on)> option_Click;
    std::function<void(BrownOutButton)> brownOut_Click;
    Handler cmbOSC_Click;
    // A PIC18 list slot (its model selection is set before)
    std::function<void(int slot)> cmb18_Click;
    // Leaving ID box 0..3 (its model text is set before)
    std::function<void(int box)> txtID_LostFocus;

    // Supply limits
    Handler panelMin_Click, ledMin_Click, panelMax_Click, ledMax_Click;
    // Serialization indicator and its label
    Handler ledSQTP_Click, Label4_Click;

    // Buffer lists: mouse button (1 left, 2 right, 4 middle), Shift held, position in twips
    // inside the list (the list's model selection is set to the line under the mouse first).
    std::function<void(int button, int shift, int x, int y)> MList1_MouseDown, MList2_MouseDown;
};

} // namespace vexor::gui
