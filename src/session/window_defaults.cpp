// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/window_defaults.h"

#include <string>

namespace vexor::session {

namespace {

void Set(Element& element, std::string caption, std::string toolTip = {}, bool enabled = true) {
    element.caption = std::move(caption);
    element.toolTip = std::move(toolTip);
    element.enabled = enabled;
}

void SetOption(OnOffOption& option, std::string label, std::string toolTip, std::string on = "ON",
               std::string off = "OFF") {
    Set(option.frame, std::move(label), std::move(toolTip));
    Set(option.on, std::move(on));
    Set(option.off, std::move(off));
    option.frame.visible = false; // shown by device selection when the device has the option
}

void Menus(WindowModel& w) {
    // File menu: the calibration files are enabled by device selection (the 14000 only).
    Set(w.mnuOpen, "&Load Hex");
    Set(w.mnuSave, "&Save Hex");
    Set(w.mnuLoadCal, "Load Calibration Data", {}, false);
    Set(w.mnuSaveCal, "Save Calibration Data", {}, false);
    Set(w.mnuExit, "E&xit");
    // Config menu
    Set(w.mnuProt, "Prototype mode");
    Set(w.mnuProd, "Production mode");
    Set(w.mnuLpt1, "LPT1 on 378h");
    Set(w.mnuLpt2, "LPT2 on 278h");
    Set(w.mnuLpt, "LPT? on ", {}, false); // enabled once an address is known
    Set(w.mnuchangeadd, "Change Address");
    Set(w.mnuSQTP, "SQTP", {}, false);
    // Help menu
    Set(w.mnuHelp2, "Help");
    Set(w.mnuAbout, "About");
    // The program uses no network; new versions come with the system's packages.
    Set(w.mnuCheck, "Check new version",
        "Vexor does not use the network: new versions come with your system's packages", false);
}

void Buttons(WindowModel& w) {
    Set(w.cmdOpen, "Open HEX file", "Open");
    Set(w.cmdSave, "Save HEX file", "Save");
    Set(w.cmdWrite, "Write PIC", "Write");
    Set(w.cmdRead, "Read PIC", "Read");
    Set(w.cmdCompare, "Compare", "Compare");
    Set(w.cmdBlank, "Blank Test", "Blank test");
    Set(w.cmdFill, "Erase PIC", "Erase");
    Set(w.cmdWriteFuse, "Write Fuses Only", "Write Fuses");
    Set(w.cmdBuff, "Clear Buffer", "Erase Buffer");
    // Switches the program list between the words and the cycle counts of the last program run;
    // shown for the pulse-programmed parts, the only ones whose cycles are counted.
    Set(w.cmdStat, "Cycle Counts",
        "Show how many cycles were needed to program each address (again: the program words)");
    Set(w.cmdHex16to8, "HEX16 to 8");
    w.cmdHex16to8.visible = false; // shown for serial EEPROMs only
    Set(w.cmdAjuste, "Test", "Test");
    Set(w.cmdCfg, "Config Ports", "Change LPT");
    Set(w.cmdHelp, "Help", "Help");
    Set(w.cmdFim, "Exit", "End");
    // Reads a PIC18 part's program memory alone; shown for PIC18 parts only.
    Set(w.Command1, "Read Program Only", "Read the program memory alone, without IDs, configuration or data");
    w.Command1.visible = false;
    // Enabled while a device operation runs: it ends the operation at the next word or page.
    Set(w.cmdStop, "Stop", "Stop the running operation at the next word or page (Esc)", false);
}

void TickBoxes(WindowModel& w) {
    Set(w.chkTestBlank, "blank test");
    Set(w.chkErase, "Auto Erase");
    Set(w.chkTurbo, "Turbo Mode");
    Set(w.opEEdata, "Write EE Data");
    Set(w.chkSound, "Sound");
    Set(w.chkICSP, "ICSP");
    w.cmbICSP.visible = false; // shown while chkICSP is ticked
}

void FusePanel(WindowModel& w) {
    SetOption(w.WDTE, "WDTE", "Watchdog");
    SetOption(w.PWRTE, "PWRTE", "Power-up timer");
    SetOption(w.MCLRE, "RESET", {}, "EXT", "INT");
    SetOption(w.CP0, "CP0", "Code protection");
    SetOption(w.CP1, "CP1", "Code protection");
    SetOption(w.BODEN, "BODEN", "Brown out");
    SetOption(w.MPEEN, "MPEEN", "Memory parity");
    SetOption(w.DEBUG, "DEBUG", "In-circuit debug mode");
    SetOption(w.CPD, "CPD", "Data EE memory code protection");
    SetOption(w.LVP, "LVP", "Low voltage programming enable bit");
    Set(w.frameBodenV, "BODEN V");
    w.frameBodenV.visible = false;
    Set(w.op25, "2.5");
    Set(w.op27, "2.7");
    Set(w.op42, "4.2");
    Set(w.op45, "4.5");
    Set(w.frameWRT, "WRT", "Flash program memory write enable");
    w.frameWRT.visible = false;
    w.cmbWRT.enabled = false; // display only
    Set(w.frameOSC1, "OSC", "Oscillator type");
    Set(w.frameID, "ID");
    w.frameID.top = 600; // below the oscillator frame until a device places it
    Set(w.txtFuses, "", "Fuses value");
    // The calibration panel shows once a device with a revision or calibration value is applied.
    Set(w.txtCal, "", "Oscillator calibration value");
    w.txtCal.visible = false;
}

void Panels(WindowModel& w) {
    w.MList3.visible = false;  // opened by a click on the device panel
    w.frame18.visible = false; // shown for PIC18 devices
    // Shown by device selection for a part whose document limits VPP below the programmer's 13 V.
    w.lblVppNote.visible = false;
    // Shown by device selection for a part whose pins fit no socket.
    w.lblIcspNote.visible = false;
    // Supply limits: enabled and coloured by the operating mode.
    Set(w.panelMin, " VDD Min             V", {}, false);
    Set(w.ledMin, "2.5", {}, false);
    Set(w.panelMax, " VDD Max            V", {}, false);
    Set(w.ledMax, "5.0", {}, false);
    w.ledMin.textColor = Grey;
    w.ledMax.textColor = Grey;
    // Serialization: off until a serial file is found or SQTP is ticked.
    Set(w.ledSQTP, "");
    w.ledSQTP.textColor = Grey;
    Set(w.Label4, "Serialized Quick Turn Programming", "click to edit");
    // Buffer views: a click on a value opens the editor.
    Set(w.MList1, "", "Click to edit");
    // Progress and the running step are shown while an operation runs.
    w.Barra.visible = false;
    w.txtStatus.visible = false;
    w.StatusNote.visible = false;
}

} // namespace

WindowModel InitialWindowModel() {
    WindowModel w;
    Menus(w);
    Buttons(w);
    TickBoxes(w);
    FusePanel(w);
    Panels(w);
    return w;
}

} // namespace vexor::session
