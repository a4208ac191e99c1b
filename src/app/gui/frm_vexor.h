// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window. It shows the window model (render) and forwards every click, tick and
// choice to the handlers it was given. It holds no state of the program: everything it
// shows comes from the model, and everything the user changes goes into the model first.

#include "app/device_list_search.h"
#include "app/gui/window_commands.h"
#include "session/window_model.h"

#include <QMainWindow>

#include <array>
#include <functional>
#include <optional>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QKeyEvent;
class QLineEdit;
class QListView;
class QMenu;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace vexor::gui {

class ClickablePanel;
class LineListModel;
class OnOffFrame;
class SocketView;
class StatusLine;

class frmVexor : public QMainWindow {
    Q_OBJECT
public:
    frmVexor(session::WindowModel& window, WindowCommands commands, QWidget* parent = nullptr);
    ~frmVexor() override;

    // Copies the whole window model into the widgets (unchanged lists are skipped).
    void render();

    // Runs a handler, then renders. A handler that ends the program leaves the event loop
    // with its status (see endStatus).
    void run(const WindowCommands::Handler& handler);
    // The status of the program end a handler asked for, if any.
    std::optional<int> endStatus() const { return endStatus_; }

    // Asks for Form_Activate once the event loop runs, for a window that is started minimised
    // or on a display without a window manager, where no activation event may come.
    void activateWhenIdle();

    // Opens the Config menu (the "Config Ports" button).
    void openConfigMenu();

    // The Stop button and Escape during a device operation: the operation ends at its next
    // word or page (operations/stop_request.h).
    void requestStop();

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Enter that no control used runs Write PIC.
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct OptionWidgets {
        session::OnOffOption* model;
        OnOffFrame* frame;
    };

    // Construction (frm_vexor_build.cpp)
    void buildMenus();
    QWidget* buildCommandColumn();
    QWidget* buildListColumn();
    QWidget* buildConfigColumn();
    QWidget* buildDeviceColumn();
    void buildStatusLine();
    void connectCommands();
    // The window at the size its layout asks for, within the screen's free area less the window
    // manager's frame (it fits a 1024 x 768 screen).
    void fitScreen();
    QPushButton* addButton(const char* name, const WindowCommands::Handler& handler);
    QAction* addMenuItem(QMenu* menu, const char* name, const WindowCommands::Handler& handler, bool checkable);
    QCheckBox* addTick(const char* name, session::Check& tick, const WindowCommands::Handler& handler);

    // Rendering (frm_vexor_render.cpp)
    void renderMenus();
    void renderCommands();
    void renderConfiguration();
    void renderLists();
    void renderIndicators();
    void placeDeviceList();
    int px(int twips) const;
    bool commandsAllowed() const { return !model_.operationRunning; }

    // Events (frm_vexor_events.cpp)
    void listMouseDown(QListView* view, session::ListBox& list, const std::function<void(int, int, int, int)>& handler,
                       QMouseEvent* event);
    void endProgram(int status);
    // Leaving ID box i, or Enter in it: its text to the model and the handler.
    void commitIdBox(std::size_t i);

    // Keyboard (frm_vexor_keys.cpp)
    void buildKeys();
    // Enter or Return on a control that uses it: a focused button clicks itself, a list opens
    // the editor on its current line (the device list applies its entry), a drop-down list
    // opens, an ID box takes its value, the device panel opens the device list. False for any
    // other control: the key goes on to the window, which runs Write PIC.
    bool enterOnControl(QObject* watched);
    // A key in the device list; true when it was the list's (Return, Escape, type-ahead).
    bool deviceListKey(QKeyEvent* key);
    // The device list closed from the keyboard without applying a device.
    void closeDeviceList();
    // The device list opened from the keyboard (its shortcut), as a click on the panel does.
    void openDeviceList();

    session::WindowModel& model_;
    const WindowCommands commands_;
    std::optional<int> endStatus_;
    bool lastMinimized_ = false;
    int activations_ = 0;
    app::DeviceListSearch deviceSearch_;

    // Menus
    struct MenuItem {
        session::Check* model;
        QAction* action;
        bool bound;
    };
    std::vector<MenuItem> menuItems_;
    // One item per kernel port (model_.mnuParport), before Change Address.
    void renderKernelPorts();
    std::vector<QAction*> portItems_;
    QAction* changeAddress_ = nullptr;
    QMenu* mnuFile_ = nullptr;
    QMenu* mnuConfig_ = nullptr;
    QMenu* mnuHelp_ = nullptr;

    // Buttons and ticks
    struct Button {
        session::Element* model;
        QPushButton* button;
        bool bound;
    };
    std::vector<Button> buttons_;
    struct Tick {
        session::Check* model;
        QCheckBox* box;
    };
    std::vector<Tick> ticks_;
    QComboBox* cmbICSP_ = nullptr;
    QPushButton* cmdStop_ = nullptr;

    // Device panel, list and socket
    ClickablePanel* panelDevice_ = nullptr;
    QLabel* lblVppNote_ = nullptr;  // the part's VPP range below the programmer's 13 V
    QLabel* lblIcspNote_ = nullptr; // the part is wired to the ICSP connector
    QListView* MList3_ = nullptr;
    LineListModel* MList3Model_ = nullptr;
    SocketView* Image1_ = nullptr;

    // Configuration panel
    QWidget* configArea_ = nullptr;
    std::array<OptionWidgets, FuseOptionCount> options_{};
    QFrame* frameBodenV_ = nullptr;
    std::array<QRadioButton*, 4> brownOut_{};
    QFrame* frameWRT_ = nullptr;
    QComboBox* cmbWRT_ = nullptr;
    QFrame* frameOSC1_ = nullptr;
    QComboBox* cmbOSC_ = nullptr;
    QFrame* frameID_ = nullptr;
    std::array<QLineEdit*, 4> txtID_{};
    QGroupBox* frame18_ = nullptr;
    QWidget* grid18_ = nullptr; // inside a scroll area: a part may have forty settings
    std::vector<QLabel*> label18_;
    std::vector<QComboBox*> cmb18_;
    // One label and list per setting of the model's cmb18, made or removed as the part changes.
    void renderPic18Lists(bool allowed);
    QLabel* txtFuses_ = nullptr;
    QLabel* txtCal_ = nullptr;

    // Supply limits and serialization
    ClickablePanel* panelMin_ = nullptr;
    ClickablePanel* ledMin_ = nullptr;
    ClickablePanel* panelMax_ = nullptr;
    ClickablePanel* ledMax_ = nullptr;
    ClickablePanel* ledSQTP_ = nullptr;
    ClickablePanel* Label4_ = nullptr;

    // Buffer lists and file label
    QListView* MList1_ = nullptr;
    LineListModel* MList1Model_ = nullptr;
    QListView* MList2_ = nullptr;
    LineListModel* MList2Model_ = nullptr;
    QLabel* lblArq_ = nullptr;
    QLabel* lblChecksum_ = nullptr;

    // Progress and status
    QProgressBar* Barra_ = nullptr;
    QLabel* txtStatus_ = nullptr;
    StatusLine* Statusbar_ = nullptr;
    QLabel* StatusNote_ = nullptr; // what the last Program left undone that its document asks
    QLabel* txtMode_ = nullptr;
};

} // namespace vexor::gui
