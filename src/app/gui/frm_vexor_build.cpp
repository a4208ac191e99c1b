// SPDX-License-Identifier: GPL-3.0-or-later
// Construction of the main window's widgets: menus, the command column, the buffer lists,
// the configuration column, the device column and the status line.

#include "app/gui/clickable_panel.h"
#include "app/gui/fixed_font.h"
#include "app/gui/frm_vexor.h"
#include "app/gui/line_list_model.h"
#include "app/gui/on_off_frame.h"
#include "app/gui/socket_view.h"
#include "app/gui/status_line.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QStatusBar>
#include <QStyle>
#include <QVBoxLayout>

namespace vexor::gui {

namespace {

// Width of the configuration column and design heights of its frames, in twips.
constexpr int ConfigColumnWidth = 3900;
constexpr int OnOffFrameHeight = 320;
constexpr int WrtFrameHeight = 340;
constexpr int OscFrameHeight = 540;
constexpr int IdFrameHeight = 540;
constexpr int Pic18FrameHeight = 6900;

QFrame* newFrame(QWidget* parent, const char* name) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(QString::fromLatin1(name));
    frame->setFrameStyle(QFrame::StyledPanel | QFrame::Plain);
    return frame;
}

QLabel* frameLabel(QWidget* parent, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setMinimumWidth(64);
    return label;
}

} // namespace

QAction* frmVexor::addMenuItem(QMenu* menu, const char* name, const WindowCommands::Handler& handler, bool checkable) {
    auto* action = menu->addAction(QString());
    action->setObjectName(QString::fromLatin1(name));
    action->setCheckable(checkable);
    if (handler) connect(action, &QAction::triggered, this, [this, handler] { run(handler); });
    return action;
}

void frmVexor::buildMenus() {
    auto& m = model_;
    QMenuBar* bar = menuBar();

    mnuFile_ = bar->addMenu(QStringLiteral("&File"));
    mnuFile_->setObjectName(QStringLiteral("mnuFile"));
    QAction* open = addMenuItem(mnuFile_, "mnuOpen", commands_.mnuOpen_Click, false);
    open->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    QAction* save = addMenuItem(mnuFile_, "mnuSave", commands_.mnuSave_Click, false);
    save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    QAction* loadCal = addMenuItem(mnuFile_, "mnuLoadCal", commands_.mnuLoadCal_Click, false);
    QAction* saveCal = addMenuItem(mnuFile_, "mnuSaveCal", commands_.mnuSaveCal_Click, false);
    mnuFile_->addSeparator();
    QAction* exitItem = addMenuItem(mnuFile_, "mnuExit", commands_.mnuExit_Click, false);
    exitItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
    menuItems_.push_back({&m.mnuOpen, open, bool(commands_.mnuOpen_Click)});
    menuItems_.push_back({&m.mnuSave, save, bool(commands_.mnuSave_Click)});
    menuItems_.push_back({&m.mnuLoadCal, loadCal, bool(commands_.mnuLoadCal_Click)});
    menuItems_.push_back({&m.mnuSaveCal, saveCal, bool(commands_.mnuSaveCal_Click)});
    menuItems_.push_back({&m.mnuExit, exitItem, bool(commands_.mnuExit_Click)});

    // Two top-level items with blank captions stand between the menus as spacers.
    const QString blank(4, QLatin1Char(' '));
    QMenu* spacer1 = bar->addMenu(blank);
    spacer1->setObjectName(QStringLiteral("mnuSpacer1"));

    mnuConfig_ = bar->addMenu(QStringLiteral("&Config"));
    mnuConfig_->setObjectName(QStringLiteral("mnuConfig"));
    QAction* prot = addMenuItem(mnuConfig_, "mnuProt", commands_.mnuProt_Click, true);
    QAction* prod = addMenuItem(mnuConfig_, "mnuProd", commands_.mnuProd_Click, true);
    mnuConfig_->addSeparator();
    QAction* lpt1 = addMenuItem(mnuConfig_, "mnuLpt1", commands_.mnuLpt1_Click, true);
    QAction* lpt2 = addMenuItem(mnuConfig_, "mnuLpt2", commands_.mnuLpt2_Click, true);
    QAction* lpt = addMenuItem(mnuConfig_, "mnuLpt", commands_.mnuLpt_Click, true);
    QAction* changeAdd = addMenuItem(mnuConfig_, "mnuchangeadd", commands_.mnuchangeadd_Click, false);
    changeAddress_ = changeAdd;
    mnuConfig_->addSeparator();
    QAction* sqtp = addMenuItem(mnuConfig_, "mnuSQTP", commands_.mnuSQTP_Click, true);
    menuItems_.push_back({&m.mnuProt, prot, bool(commands_.mnuProt_Click)});
    menuItems_.push_back({&m.mnuProd, prod, bool(commands_.mnuProd_Click)});
    menuItems_.push_back({&m.mnuLpt1, lpt1, bool(commands_.mnuLpt1_Click)});
    menuItems_.push_back({&m.mnuLpt2, lpt2, bool(commands_.mnuLpt2_Click)});
    menuItems_.push_back({&m.mnuLpt, lpt, bool(commands_.mnuLpt_Click)});
    menuItems_.push_back({&m.mnuchangeadd, changeAdd, bool(commands_.mnuchangeadd_Click)});
    menuItems_.push_back({&m.mnuSQTP, sqtp, bool(commands_.mnuSQTP_Click)});

    QMenu* spacer2 = bar->addMenu(blank);
    spacer2->setObjectName(QStringLiteral("mnuSpacer2"));

    mnuHelp_ = bar->addMenu(QStringLiteral("Help"));
    mnuHelp_->setObjectName(QStringLiteral("mnuHelp"));
    QAction* help2 = addMenuItem(mnuHelp_, "mnuHelp2", commands_.mnuHelp2_Click, false);
    QAction* about = addMenuItem(mnuHelp_, "mnuAbout", commands_.mnuAbout_Click, false);
    QAction* check = addMenuItem(mnuHelp_, "mnuCheck", commands_.mnuCheck_Click, false);
    menuItems_.push_back({&m.mnuHelp2, help2, bool(commands_.mnuHelp2_Click)});
    menuItems_.push_back({&m.mnuAbout, about, bool(commands_.mnuAbout_Click)});
    menuItems_.push_back({&m.mnuCheck, check, bool(commands_.mnuCheck_Click)});
}

QPushButton* frmVexor::addButton(const char* name, const WindowCommands::Handler& handler) {
    auto* button = new QPushButton(this);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    button->installEventFilter(this); // Enter clicks the focused button
    if (handler) connect(button, &QPushButton::clicked, this, [this, handler] { run(handler); });
    return button;
}

QCheckBox* frmVexor::addTick(const char* name, session::Check& tick, const WindowCommands::Handler& handler) {
    auto* box = new QCheckBox(this);
    box->setObjectName(QString::fromLatin1(name));
    connect(box, &QCheckBox::clicked, this, [this, &tick, handler](bool checked) {
        tick.checked = checked;
        if (handler)
            run(handler);
        else
            render();
    });
    ticks_.push_back({&tick, box});
    return box;
}

QWidget* frmVexor::buildCommandColumn() {
    auto& m = model_;
    const auto& c = commands_;
    auto* column = new QWidget(this);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(3);

    struct Row {
        const char* name;
        session::Element* element;
        const WindowCommands::Handler* handler;
        QStyle::StandardPixmap icon;
    };
    const QStyle::StandardPixmap none = QStyle::SP_CustomBase;
    const Row rows[] = {
        {"cmdOpen", &m.cmdOpen, &c.cmdOpen_Click, QStyle::SP_DialogOpenButton},
        {"cmdSave", &m.cmdSave, &c.cmdSave_Click, QStyle::SP_DialogSaveButton},
        {"cmdWrite", &m.cmdWrite, &c.cmdWrite_Click, QStyle::SP_ArrowDown},
        {"cmdRead", &m.cmdRead, &c.cmdRead_Click, QStyle::SP_ArrowUp},
        {"cmdCompare", &m.cmdCompare, &c.cmdCompare_Click, QStyle::SP_FileDialogContentsView},
        {"cmdBlank", &m.cmdBlank, &c.cmdBlank_Click, QStyle::SP_FileIcon},
        {"cmdFill", &m.cmdFill, &c.cmdFill_Click, QStyle::SP_TrashIcon},
        {"cmdWriteFuse", &m.cmdWriteFuse, &c.cmdWriteFuse_Click, QStyle::SP_DriveFDIcon},
        {"cmdBuff", &m.cmdBuff, &c.cmdBuff_Click, QStyle::SP_DialogResetButton},
        {"cmdStat", &m.cmdStat, &c.cmdStat_Click, QStyle::SP_FileDialogDetailedView},
        {"cmdHex16to8", &m.cmdHex16to8, &c.cmdHex16to8_Click, none},
        {"cmdAjuste", &m.cmdAjuste, &c.cmdAjuste_Click, QStyle::SP_ComputerIcon},
        {"cmdCfg", &m.cmdCfg, &c.cmdCfg_Click, QStyle::SP_FileDialogListView},
        {"cmdHelp", &m.cmdHelp, &c.cmdHelp_Click, QStyle::SP_DialogHelpButton},
        {"cmdFim", &m.cmdFim, &c.cmdFim_Click, QStyle::SP_DialogCloseButton},
        {"Command1", &m.Command1, &c.Command1_Click, none},
    };
    for (const Row& row : rows) {
        QPushButton* button = addButton(row.name, *row.handler);
        if (row.icon != none) button->setIcon(style()->standardIcon(row.icon));
        button->setMinimumWidth(px(2100));
        button->setStyleSheet(QStringLiteral("text-align: left; padding: 3px 6px;"));
        layout->addWidget(button);
        buttons_.push_back({row.element, button, bool(*row.handler)});
    }
    layout->addSpacing(8);
    layout->addWidget(addTick("chkTestBlank", m.chkTestBlank, {}));
    layout->addWidget(addTick("chkErase", m.chkErase, {}));
    layout->addWidget(addTick("chkTurbo", m.chkTurbo, {}));
    layout->addWidget(addTick("opEEdata", m.opEEdata, {}));
    layout->addWidget(addTick("chkSound", m.chkSound, {}));
    auto* icspRow = new QHBoxLayout;
    icspRow->setSpacing(6);
    icspRow->addWidget(addTick("chkICSP", m.chkICSP, c.chkICSP_Click));
    cmbICSP_ = new QComboBox(this);
    cmbICSP_->setObjectName(QStringLiteral("cmbICSP"));
    cmbICSP_->setFont(listFont());
    cmbICSP_->installEventFilter(this); // Enter opens the list
    connect(cmbICSP_, &QComboBox::activated, this, [this](int index) {
        model_.cmbICSP.selected = index;
        model_.cmbICSP.text = cmbICSP_->itemText(index).toStdString();
        if (commands_.cmbICSP_Click)
            run(commands_.cmbICSP_Click);
        else
            render();
    });
    icspRow->addWidget(cmbICSP_);
    icspRow->addStretch(1);
    layout->addLayout(icspRow);
    layout->addStretch(1);
    return column;
}

QWidget* frmVexor::buildListColumn() {
    auto* column = new QWidget(this);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);

    lblArq_ = new QLabel(this);
    lblArq_->setObjectName(QStringLiteral("lblArq"));
    lblArq_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    lblArq_->setTextFormat(Qt::PlainText);
    lblArq_->setMinimumHeight(22);
    // The checksum stands beside the file name, so the two are read together.
    lblChecksum_ = new QLabel(this);
    lblChecksum_->setObjectName(QStringLiteral("lblChecksum"));
    lblChecksum_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    lblChecksum_->setTextFormat(Qt::PlainText);
    lblChecksum_->setMinimumHeight(22);
    auto* fileRow = new QHBoxLayout;
    fileRow->setSpacing(4);
    fileRow->addWidget(lblArq_, 1);
    fileRow->addWidget(lblChecksum_, 0);
    layout->addLayout(fileRow);

    const QFont font = listFont();
    const int lineWidth = QFontMetrics(font).horizontalAdvance(QString(47, QLatin1Char('0')));
    auto makeList = [&](const char* name, session::ListBox& list, LineListModel*& listModel) {
        auto* view = new QListView(this);
        view->setObjectName(QString::fromLatin1(name));
        view->setFont(font);
        view->setUniformItemSizes(true);
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        view->setSelectionMode(QAbstractItemView::SingleSelection);
        view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        listModel = new LineListModel(list, view);
        view->setModel(listModel);
        view->setMinimumWidth(lineWidth + view->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 12);
        view->viewport()->installEventFilter(this); // clicks
        view->installEventFilter(this);             // Enter
        return view;
    };
    MList1_ = makeList("MList1", model_.MList1, MList1Model_);
    MList2_ = makeList("MList2", model_.MList2, MList2Model_);
    MList2_->setFixedHeight(QFontMetrics(font).lineSpacing() * 8 + 8);
    layout->addWidget(MList1_, 1);
    layout->addWidget(MList2_);
    return column;
}

QWidget* frmVexor::buildConfigColumn() {
    auto& m = model_;
    const auto& c = commands_;
    auto* column = new QWidget(this);
    column->setObjectName(QStringLiteral("configPanel"));
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);

    configArea_ = new QWidget(column);
    configArea_->setObjectName(QStringLiteral("configArea"));
    configArea_->setFixedWidth(px(ConfigColumnWidth));
    const int width = px(ConfigColumnWidth);
    // A stacked frame is one pixel shorter than its step, so that frames whose tops are
    // rounded to pixels touch without covering each other.
    auto stepHeight = [this](int step) { return px(step) - 1; };

    // The on/off options
    struct Row {
        session::OnOffOption* option;
        const char *frame, *on, *off;
    };
    const Row rows[FuseOptionCount] = {
        {&m.WDTE, "frameWDTE", "WDT_ON", "WDT_OFF"},        {&m.PWRTE, "framePWRTE", "PWRTE_ON", "PWRTE_OFF"},
        {&m.MCLRE, "frameMCLRE", "MCLRE_EXT", "MCLRE_INT"}, {&m.CP0, "frameCP0", "CP0_ON", "CP0_OFF"},
        {&m.CP1, "frameCP1", "CP1_ON", "CP1_OFF"},          {&m.BODEN, "frameBoden", "BODEN_ON", "BODEN_OFF"},
        {&m.MPEEN, "frameMPEEN", "MPEEN_ON", "MPEEN_OFF"},  {&m.DEBUG, "frameDebug", "DEBUG_ON", "DEBUG_OFF"},
        {&m.CPD, "frameCPD", "CPD_ON", "CPD_OFF"},          {&m.LVP, "frameLVP", "LVP_ON", "LVP_OFF"},
    };
    for (int i = 0; i < FuseOptionCount; ++i) {
        const Row& row = rows[i];
        auto* frame = new OnOffFrame(QString::fromLatin1(row.frame), QString::fromLatin1(row.on),
                                     QString::fromLatin1(row.off), configArea_);
        frame->resize(width, stepHeight(i == static_cast<int>(FuseOption::DEBUG) ? 330 : OnOffFrameHeight));
        options_[static_cast<std::size_t>(i)] = {row.option, frame};
        const auto option = static_cast<FuseOption>(i);
        if (c.option_Click) {
            auto click = [this, row, option](bool on) {
                row.option->on.checked = on;
                row.option->off.checked = !on;
                run([this, option, on] { commands_.option_Click(option, on); });
            };
            connect(frame->onButton(), &QRadioButton::clicked, this, [click] { click(true); });
            connect(frame->offButton(), &QRadioButton::clicked, this, [click] { click(false); });
        }
    }

    // Brown-out voltage
    frameBodenV_ = newFrame(configArea_, "frameBodenV");
    frameBodenV_->resize(width, stepHeight(OnOffFrameHeight));
    {
        auto* row = new QHBoxLayout(frameBodenV_);
        row->setContentsMargins(4, 0, 4, 0);
        row->setSpacing(4);
        row->addWidget(frameLabel(frameBodenV_, "lblBodenV"));
        auto* group = new QButtonGroup(frameBodenV_);
        const char* names[4] = {"op25", "op27", "op42", "op45"};
        for (std::size_t i = 0; i < 4; ++i) {
            auto* button = new QRadioButton(frameBodenV_);
            button->setObjectName(QString::fromLatin1(names[i]));
            group->addButton(button);
            row->addWidget(button);
            brownOut_[i] = button;
            if (c.brownOut_Click) {
                const auto which = static_cast<BrownOutButton>(i);
                connect(button, &QRadioButton::clicked, this, [this, which] {
                    session::Check* checks[4] = {&model_.op25, &model_.op27, &model_.op42, &model_.op45};
                    for (std::size_t k = 0; k < 4; ++k) checks[k]->checked = k == static_cast<std::size_t>(which);
                    run([this, which] { commands_.brownOut_Click(which); });
                });
            }
        }
        row->addStretch(1);
    }

    // Write protection (a display)
    frameWRT_ = newFrame(configArea_, "frameWRT");
    frameWRT_->resize(width, stepHeight(WrtFrameHeight));
    {
        auto* row = new QHBoxLayout(frameWRT_);
        row->setContentsMargins(4, 0, 4, 0);
        row->addWidget(frameLabel(frameWRT_, "lblWRT"));
        cmbWRT_ = new QComboBox(frameWRT_);
        cmbWRT_->setObjectName(QStringLiteral("cmbWRT"));
        cmbWRT_->installEventFilter(this);
        connect(cmbWRT_, &QComboBox::activated, this, [this](int index) {
            model_.cmbWRT.selected = index;
            model_.cmbWRT.text = cmbWRT_->itemText(index).toStdString();
            render();
        });
        row->addWidget(cmbWRT_, 1);
    }

    // Oscillator
    frameOSC1_ = newFrame(configArea_, "frameOSC1");
    frameOSC1_->resize(width, px(OscFrameHeight));
    {
        auto* row = new QHBoxLayout(frameOSC1_);
        row->setContentsMargins(4, 2, 4, 2);
        row->addWidget(frameLabel(frameOSC1_, "lblOSC"));
        cmbOSC_ = new QComboBox(frameOSC1_);
        cmbOSC_->setObjectName(QStringLiteral("cmbOSC"));
        cmbOSC_->installEventFilter(this);
        if (c.cmbOSC_Click) {
            connect(cmbOSC_, &QComboBox::activated, this, [this](int index) {
                model_.cmbOSC.selected = index;
                model_.cmbOSC.text = cmbOSC_->itemText(index).toStdString();
                run(commands_.cmbOSC_Click);
            });
        }
        row->addWidget(cmbOSC_, 1);
    }

    // ID words
    frameID_ = newFrame(configArea_, "frameID");
    frameID_->resize(width, px(IdFrameHeight));
    {
        auto* row = new QHBoxLayout(frameID_);
        row->setContentsMargins(4, 2, 4, 2);
        row->setSpacing(2);
        auto* label = frameLabel(frameID_, "lblID");
        label->setMinimumWidth(24);
        row->addWidget(label);
        for (std::size_t i = 0; i < 4; ++i) {
            auto* box = new QLineEdit(frameID_);
            box->setObjectName(QStringLiteral("txtID%1").arg(i));
            box->setFont(listFont());
            // Hexadecimal digits only, as many as the widest ID word has; the handler checks the width.
            box->setValidator(
                new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9A-Fa-f]{0,4}")), box));
            box->setMaxLength(4);
            box->setFixedWidth(QFontMetrics(box->font()).horizontalAdvance(QStringLiteral("0000")) + 10);
            box->installEventFilter(this);
            txtID_[i] = box;
            row->addWidget(box);
            row->addWidget(new QLabel(QStringLiteral("h"), frameID_));
            row->addSpacing(3);
        }
        row->addStretch(1);
    }

    // The PIC18 frame: one list per configuration setting of the part (the renderer makes
    // them); they scroll within the frame.
    frame18_ = new QGroupBox(configArea_);
    frame18_->setObjectName(QStringLiteral("frame18"));
    {
        auto* inFrame = new QVBoxLayout(frame18_);
        inFrame->setContentsMargins(2, 2, 2, 2);
        auto* scroll = new QScrollArea(frame18_);
        scroll->setObjectName(QStringLiteral("scroll18"));
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        grid18_ = new QWidget(scroll);
        grid18_->setObjectName(QStringLiteral("grid18"));
        auto* grid = new QGridLayout(grid18_);
        grid->setContentsMargins(2, 2, 2, 2);
        grid->setVerticalSpacing(1);
        grid->setColumnStretch(0, 1);
        scroll->setWidget(grid18_);
        inFrame->addWidget(scroll);
        frame18_->resize(width, px(Pic18FrameHeight));
    }

    layout->addWidget(configArea_);

    txtFuses_ = new QLabel(column);
    txtFuses_->setObjectName(QStringLiteral("txtFuses"));
    txtFuses_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    txtFuses_->setFont(listFont());
    txtFuses_->setMinimumHeight(22);
    // A PIC18 part's fourteen bytes wrap within the column instead of widening it.
    txtFuses_->setWordWrap(true);
    txtFuses_->setFixedWidth(px(ConfigColumnWidth));
    layout->addWidget(txtFuses_);

    txtCal_ = new QLabel(column);
    txtCal_->setObjectName(QStringLiteral("txtCal"));
    txtCal_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    txtCal_->setFont(listFont());
    txtCal_->setMinimumHeight(22);
    layout->addWidget(txtCal_);
    layout->addStretch(1);
    return column;
}

QWidget* frmVexor::buildDeviceColumn() {
    const auto& c = commands_;
    auto* column = new QWidget(this);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);

    panelDevice_ = new ClickablePanel(column);
    panelDevice_->setObjectName(QStringLiteral("panelDevice"));
    panelDevice_->setAlignment(Qt::AlignCenter);
    QFont big = panelDevice_->font();
    big.setPointSizeF(big.pointSizeF() * 1.5);
    big.setBold(true);
    panelDevice_->setFont(big);
    panelDevice_->setMinimumHeight(34);
    panelDevice_->installEventFilter(this); // the device list follows the panel; Enter opens it
    // In the Tab order, with a visible focus: Enter, Space or Ctrl+D opens the device list.
    panelDevice_->setFocusPolicy(Qt::StrongFocus);
    panelDevice_->setStyleSheet(QStringLiteral("#panelDevice:focus { border: 2px solid palette(highlight); }"));
    if (c.panelDevice_Click)
        connect(panelDevice_, &ClickablePanel::clicked, this, [this] { run(commands_.panelDevice_Click); });
    layout->addWidget(panelDevice_);

    lblVppNote_ = new QLabel(column);
    lblVppNote_->setObjectName(QStringLiteral("lblVppNote"));
    lblVppNote_->setWordWrap(true);
    lblVppNote_->setAlignment(Qt::AlignCenter);
    lblVppNote_->setStyleSheet(QStringLiteral("color: #a04000;"));
    lblVppNote_->setMaximumWidth(px(2850));
    layout->addWidget(lblVppNote_);

    lblIcspNote_ = new QLabel(column);
    lblIcspNote_->setObjectName(QStringLiteral("lblIcspNote"));
    lblIcspNote_->setWordWrap(true);
    lblIcspNote_->setAlignment(Qt::AlignCenter);
    lblIcspNote_->setStyleSheet(QStringLiteral("color: #1d4a7a; font-weight: bold;"));
    lblIcspNote_->setMaximumWidth(px(2850));
    layout->addWidget(lblIcspNote_);

    Image1_ = new SocketView(column);
    Image1_->setObjectName(QStringLiteral("Image1"));
    Image1_->setFixedSize(px(2850), px(5415)); // the pictures' 200 x 380 proportion
    layout->addWidget(Image1_);

    // The supply-limit panels: the caption with its indicator in the blanks
    auto vddPanel = [&](const char* panelName, const char* ledName, ClickablePanel*& panel, ClickablePanel*& led,
                        const WindowCommands::Handler& panelClick, const WindowCommands::Handler& ledClick) {
        panel = new ClickablePanel(column);
        panel->setObjectName(QString::fromLatin1(panelName));
        panel->setMinimumHeight(26);
        panel->setIndent(4);
        led = new ClickablePanel(panel);
        led->setObjectName(QString::fromLatin1(ledName));
        led->setAlignment(Qt::AlignCenter);
        led->setFont(listFont());
        led->setAutoFillBackground(true);
        if (panelClick) connect(panel, &ClickablePanel::clicked, this, [this, panelClick] { run(panelClick); });
        if (ledClick) connect(led, &ClickablePanel::clicked, this, [this, ledClick] { run(ledClick); });
        layout->addWidget(panel);
    };
    vddPanel("panelMin", "ledMin", panelMin_, ledMin_, c.panelMin_Click, c.ledMin_Click);
    vddPanel("panelMax", "ledMax", panelMax_, ledMax_, c.panelMax_Click, c.ledMax_Click);

    // Serialization
    auto* sqtpRow = new QHBoxLayout;
    ledSQTP_ = new ClickablePanel(column);
    ledSQTP_->setObjectName(QStringLiteral("ledSQTP"));
    ledSQTP_->setFont(listFont());
    ledSQTP_->setAutoFillBackground(true);
    ledSQTP_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ledSQTP_->setMinimumHeight(24);
    if (c.ledSQTP_Click) connect(ledSQTP_, &ClickablePanel::clicked, this, [this] { run(commands_.ledSQTP_Click); });
    sqtpRow->addWidget(ledSQTP_, 1);
    layout->addLayout(sqtpRow);
    Label4_ = new ClickablePanel(column);
    Label4_->setObjectName(QStringLiteral("Label4"));
    Label4_->setFrameStyle(QFrame::NoFrame);
    Label4_->setWordWrap(true);
    if (c.Label4_Click) connect(Label4_, &ClickablePanel::clicked, this, [this] { run(commands_.Label4_Click); });
    layout->addWidget(Label4_);
    layout->addStretch(1);
    return column;
}

void frmVexor::buildStatusLine() {
    // A long status text is cut at the window's edge instead of widening the window; its tool
    // tip holds the whole text.
    Statusbar_ = new StatusLine(this);
    Statusbar_->setObjectName(QStringLiteral("Statusbar"));
    Statusbar_->setMinimumWidth(100);
    txtStatus_ = new QLabel(this);
    txtStatus_->setObjectName(QStringLiteral("txtStatus"));
    txtStatus_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    txtStatus_->setMinimumWidth(220);
    Barra_ = new QProgressBar(this);
    Barra_->setObjectName(QStringLiteral("Barra"));
    Barra_->setRange(0, 100);
    Barra_->setMinimumWidth(260);
    txtMode_ = new QLabel(this);
    txtMode_->setObjectName(QStringLiteral("txtMode"));
    txtMode_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    txtMode_->setToolTip(QStringLiteral("Operating mode (Config menu)"));
    // Stop: the one command enabled while a device operation runs.
    cmdStop_ = new QPushButton(this);
    cmdStop_->setObjectName(QStringLiteral("cmdStop"));
    cmdStop_->setAutoDefault(false);
    cmdStop_->setIcon(style()->standardIcon(QStyle::SP_BrowserStop));
    cmdStop_->installEventFilter(this);
    connect(cmdStop_, &QPushButton::clicked, this, &frmVexor::requestStop);
    StatusNote_ = new QLabel(this);
    StatusNote_->setObjectName(QStringLiteral("StatusNote"));
    StatusNote_->setTextFormat(Qt::PlainText);
    StatusNote_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    StatusNote_->setStyleSheet(QStringLiteral("color: #a04000;"));
    statusBar()->addWidget(Statusbar_, 1);
    statusBar()->addWidget(StatusNote_, 2);
    statusBar()->addPermanentWidget(txtMode_);
    statusBar()->addPermanentWidget(txtStatus_);
    statusBar()->addPermanentWidget(Barra_);
    statusBar()->addPermanentWidget(cmdStop_);
}

} // namespace vexor::gui
