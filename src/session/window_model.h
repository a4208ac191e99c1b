// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Plain data for every element of the main window. Commands and device operations read
// their options from it and write progress, status and list contents to it; the Qt window
// renders it and forwards clicks to the commands. Tests assert on it without Qt.
//
// Geometry is kept only where the program itself moves an element; it is in twips
// (1/1440 inch; 15 twips per pixel at 96 dpi).

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vexor::session {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

inline constexpr Rgb Green{0, 255, 0};
inline constexpr Rgb Red{255, 0, 0};
inline constexpr Rgb Grey{128, 128, 128};
inline constexpr Rgb Cyan{0, 255, 255};

// A button, label or panel: a caption and the common flags.
struct Element {
    std::string caption;
    std::string toolTip;
    bool visible = true;
    bool enabled = true;
};

// Tick boxes, option buttons and menu items with check marks.
struct Check : Element {
    bool checked = false;
};

// A text box (the user may type in it).
struct TextBox : Element {
    std::string text;
};

// A label or panel whose text colour the program sets.
struct Indicator : Element {
    Rgb textColor{};
};

// A frame of the configuration panel; the program stacks these by their top.
struct Frame : Element {
    int left = 0;
    int top = 0;
};

// A list box. `revision` grows on every change of `items`, so a renderer can skip
// unchanged lists (the program list of a 64 KB image has 8,192 lines).
struct ListBox : Element {
    std::vector<std::string> items;
    int selected = -1;
    int height = 0; // twips; 0 = the renderer's default
    std::uint64_t revision = 0;

    void assign(std::vector<std::string> lines) {
        items = std::move(lines);
        selected = -1;
        ++revision;
    }
    void clear() { assign({}); }
};

// A drop-down list; `text` is what its edit field shows.
struct ComboBox : Element {
    std::vector<std::string> items;
    int selected = -1;
    std::string text;
};

// The flood-percentage progress panel.
struct Progress : Element {
    int percent = 0; // 0..100
};

// What the memory image holds, shown on the file label lblArq: the file it was loaded from or
// saved to, "(read from NAME)" after a Read, nothing after a device change or Clear Buffer.
// `edited` is set by the word editor and cleared whenever the source changes; the label then
// ends in " *".
struct BufferState {
    std::string source;
    bool edited = false;
};

// The socket pictures.
// Icsp: no socket fits the part; it is wired to the ICSP connector.
enum class Socket { Generic, Pin8, Pin14, Pin18, Pin28, Pin40, Pic14000, Eeprom, Icsp };

// An on/off option of the fuse panel: its frame and its two buttons.
struct OnOffOption {
    Frame frame;
    Check on;
    Check off;
};

struct WindowModel {
    std::string caption;
    bool minimized = false; // quiet mode runs minimised
    // While a device operation runs every command is disabled; the renderer honours this
    // flag on top of each element's own `enabled`.
    bool operationRunning = false;

    // File menu
    Check mnuOpen, mnuSave, mnuLoadCal, mnuSaveCal, mnuExit;
    // Config menu
    Check mnuProt, mnuProd, mnuLpt1, mnuLpt2, mnuLpt, mnuchangeadd, mnuSQTP;
    // The kernel's parallel ports, shown between mnuLpt and mnuchangeadd (one item each).
    std::vector<Check> mnuParport;
    // Help menu
    Check mnuHelp2, mnuAbout, mnuCheck;

    // Buttons
    Element cmdOpen, cmdSave, cmdWrite, cmdRead, cmdCompare, cmdBlank, cmdFill, cmdWriteFuse, cmdBuff, cmdStat,
        cmdHex16to8, cmdAjuste, cmdCfg, cmdHelp, cmdFim, Command1;
    // Stop: enabled while a device operation runs (the renderer leaves it enabled then). A click
    // or Escape sets stopRequested, which the operation acts on at its next word or page.
    Element cmdStop;
    bool stopRequested = false;

    // Tick boxes and the ICSP delay list
    Check chkTestBlank, chkErase, chkTurbo, opEEdata, chkSound, chkICSP;
    ComboBox cmbICSP;

    // Device panel and list. Under the panel, the note of a part whose document allows less than
    // the programmer's 13 V on VPP, and the note of a part reached through the ICSP connector
    // only (each hidden for every other part).
    Element panelDevice;
    Element lblVppNote;
    Element lblIcspNote;
    ListBox MList3;
    Socket Image1 = Socket::Generic;

    // Configuration panel
    OnOffOption WDTE, PWRTE, MCLRE, CP0, CP1, BODEN, MPEEN, DEBUG, CPD, LVP;
    Frame frameBodenV;
    Check op25, op27, op42, op45;
    Frame frameWRT;
    ComboBox cmbWRT;
    Frame frameOSC1;
    ComboBox cmbOSC;
    Frame frameID;
    TextBox txtID0, txtID1, txtID2, txtID3;
    Element txtFuses;
    Frame frame18;
    // The PIC18 frame's lists: caption the setting, one list per setting of the part.
    std::vector<ComboBox> cmb18;
    Element txtCal;

    // Supply limits
    Indicator panelMin, ledMin, panelMax, ledMax;

    // Serialization
    Indicator ledSQTP;
    Element Label4;

    // Buffer views
    ListBox MList1, MList2;
    Element lblArq;
    // Beside the file label: "Checksum 1A2Bh", the image's program-memory checksum (empty when
    // the device's document gives none).
    Element lblChecksum;
    BufferState buffer;

    // Progress and status
    Progress Barra;
    Element txtStatus;
    Element Statusbar;
    // Beside the status line: what the document asks that the last Program did not do (a verify
    // at VDD min and max in prototype mode); emptied and hidden as every device operation starts.
    Element StatusNote;
    // "Production" or "Prototype", beside the status line.
    Element txtMode;
};

} // namespace vexor::session
