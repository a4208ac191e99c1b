// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/gui/frm_vexor.h"

#include "app/gui/clickable_panel.h"
#include "app/gui/fixed_font.h"
#include "app/gui/help_key.h"
#include "app/gui/line_list_model.h"
#include "app/gui/program_icon.h"
#include "session/program_end.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QListView>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>

// The socket pictures live in a static library; their resource must be named once.
static void initSocketPictures() {
    Q_INIT_RESOURCE(sockets);
}

namespace vexor::gui {

frmVexor::frmVexor(session::WindowModel& window, WindowCommands commands, QWidget* parent)
    : QMainWindow(parent), model_(window), commands_(std::move(commands)) {
    initSocketPictures();
    setObjectName(QStringLiteral("frmVexor"));
    setWindowIcon(ProgramIcon());
    buildMenus();

    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("central"));
    auto* row = new QHBoxLayout(central);
    row->setContentsMargins(8, 6, 8, 4);
    row->setSpacing(10);
    row->addWidget(buildCommandColumn());
    row->addWidget(buildListColumn(), 1);
    row->addWidget(buildConfigColumn());
    row->addWidget(buildDeviceColumn());
    setCentralWidget(central);

    // The device list opens over the window below the device panel.
    MList3_ = new QListView(central);
    MList3_->setObjectName(QStringLiteral("MList3"));
    MList3_->setUniformItemSizes(true);
    MList3_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MList3_->setFont(listFont());
    MList3Model_ = new LineListModel(model_.MList3, MList3_);
    MList3_->setModel(MList3Model_);
    MList3_->hide();
    MList3_->installEventFilter(this); // arrows, type-ahead and Return
    // The keyboard moves the list's current entry; the model follows, as it does for a click.
    connect(MList3_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& current) {
        if (current.isValid()) model_.MList3.selected = current.row();
    });
    if (commands_.MList3_Click) {
        connect(MList3_, &QListView::clicked, this, [this](const QModelIndex& index) {
            if (!index.isValid()) return;
            model_.MList3.selected = index.row();
            run(commands_.MList3_Click);
        });
    }

    buildStatusLine();
    buildKeys();
    if (commands_.showHelp) new HelpKey([this] { run(commands_.showHelp); }, this);
    render();
    fitScreen();
    // "Write PIC" is the window's command for Enter: the window opens with it focused.
    if (auto* write = findChild<QPushButton*>(QStringLiteral("cmdWrite"))) write->setFocus(Qt::OtherFocusReason);
}

frmVexor::~frmVexor() = default;

void frmVexor::fitScreen() {
    // The design size (16800 x 11400 twips), never smaller than the layout needs.
    QSize wanted = QSize(px(16800), px(11400)).expandedTo(minimumSizeHint());
    if (const QScreen* s = screen()) {
        // Room for a title bar and the frame's borders.
        const QSize frame(12, 36);
        wanted = wanted.boundedTo(s->availableGeometry().size() - frame);
    }
    resize(wanted);
}

void frmVexor::run(const WindowCommands::Handler& handler) {
    if (endStatus_) return;
    try {
        if (handler) handler();
    } catch (const session::ProgramEnd& end) {
        endProgram(end.status());
        return;
    }
    render();
}

void frmVexor::endProgram(int status) {
    endStatus_ = status;
    // Leaves every running event loop, the main one included.
    QCoreApplication::exit(status);
}

void frmVexor::activateWhenIdle() {
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (activations_ == 0) {
                ++activations_;
                run(commands_.Form_Activate);
            }
        },
        Qt::QueuedConnection);
}

void frmVexor::openConfigMenu() {
    if (mnuConfig_ == nullptr || !mnuConfig_->menuAction()->isEnabled()) return;
    menuBar()->setActiveAction(mnuConfig_->menuAction());
}

} // namespace vexor::gui
