// SPDX-License-Identifier: GPL-3.0-or-later
// Rendering: copies the window model into the widgets. Every setter is skipped when the
// widget already shows the value, and a list is rebuilt only when its revision changed, so
// rendering after every command and during long operations stays cheap.

#include "app/gui/clickable_panel.h"
#include "app/gui/frm_vexor.h"
#include "app/gui/line_list_model.h"
#include "app/gui/on_off_frame.h"
#include "app/gui/socket_view.h"
#include "app/gui/status_line.h"
#include "app/gui/twips.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

#include <algorithm>

namespace vexor::gui {

namespace {

// The left of the option-frame column, in twips: frames placed there stand at the
// configuration column's left edge.
constexpr int OptionColumnLeft = 5640;

QString q(const std::string& s) {
    return QString::fromStdString(s);
}

void setFlags(QWidget* widget, const session::Element& element, bool enabled) {
    const QString tip = q(element.toolTip);
    if (widget->toolTip() != tip) widget->setToolTip(tip);
    if (widget->isHidden() == element.visible) widget->setHidden(!element.visible);
    // The widget's own state: isEnabled() also reflects a disabled parent.
    if (widget->testAttribute(Qt::WA_Disabled) == enabled) widget->setEnabled(enabled);
}

void setText(QLabel* label, const std::string& text) {
    const QString t = q(text);
    if (label->text() != t) label->setText(t);
}

void setText(QAbstractButton* button, const std::string& text) {
    const QString t = q(text);
    if (button->text() != t) button->setText(t);
}

// Sets an option button without its group forcing one button of the group on.
void setRadio(QAbstractButton* button, bool checked) {
    if (button->isChecked() == checked) return;
    QButtonGroup* group = button->group();
    const bool exclusive = group != nullptr && group->exclusive();
    if (exclusive) group->setExclusive(false);
    button->setChecked(checked);
    if (exclusive) group->setExclusive(true);
}

void setCombo(QComboBox* box, const session::ComboBox& combo) {
    QStringList items;
    items.reserve(static_cast<qsizetype>(combo.items.size()));
    for (const auto& item : combo.items) items << q(item);
    bool same = box->count() == items.size();
    for (int i = 0; same && i < box->count(); ++i) same = box->itemText(i) == items[i];
    if (!same) {
        box->clear();
        box->addItems(items);
    }
    int index = combo.selected;
    if (!combo.text.empty()) {
        const int byText = box->findText(q(combo.text));
        if (byText >= 0) index = byText;
    }
    if (index >= box->count()) index = -1;
    if (box->currentIndex() != index) box->setCurrentIndex(index);
}

void setLed(QLabel* led, const session::Rgb& color) {
    const QColor text(color.r, color.g, color.b);
    QPalette palette = led->palette();
    if (palette.color(QPalette::Active, QPalette::WindowText) == text) return;
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::WindowText, text);
        palette.setColor(group, QPalette::Window, Qt::black);
    }
    led->setPalette(palette);
}

void place(QWidget* widget, int x, int y) {
    if (widget->pos() != QPoint(x, y)) widget->move(x, y);
}

void renderList(QListView* view, LineListModel* listModel, const session::ListBox& list, bool enabled) {
    listModel->refresh();
    const int current = view->currentIndex().isValid() ? view->currentIndex().row() : -1;
    if (current != list.selected || view->selectionModel()->hasSelection() != (list.selected >= 0)) {
        if (list.selected >= 0 && list.selected < listModel->rowCount()) {
            view->setCurrentIndex(listModel->index(list.selected));
        } else {
            view->selectionModel()->clear();
        }
    }
    setFlags(view, list, enabled);
}

} // namespace

int frmVexor::px(int twips) const {
    const QScreen* s = screen();
    return twipsToPixels(twips, s != nullptr ? s->logicalDotsPerInch() : 96.0);
}

void frmVexor::render() {
    const QString caption = q(model_.caption);
    if (windowTitle() != caption) setWindowTitle(caption);
    if (model_.minimized != lastMinimized_) {
        lastMinimized_ = model_.minimized;
        if (isVisible() && model_.minimized) showMinimized();
    }
    renderMenus();
    renderCommands();
    renderConfiguration();
    renderLists();
    renderIndicators();
}

void frmVexor::renderMenus() {
    for (const MenuItem& item : menuItems_) {
        const QString text = q(item.model->caption);
        if (item.action->text() != text) item.action->setText(text);
        if (item.action->toolTip() != q(item.model->toolTip) && !item.model->toolTip.empty())
            item.action->setToolTip(q(item.model->toolTip));
        if (item.action->isVisible() != item.model->visible) item.action->setVisible(item.model->visible);
        const bool enabled = item.bound && item.model->enabled && commandsAllowed();
        if (item.action->isEnabled() != enabled) item.action->setEnabled(enabled);
        if (item.action->isCheckable() && item.action->isChecked() != item.model->checked)
            item.action->setChecked(item.model->checked);
    }
    renderKernelPorts();
}

void frmVexor::renderKernelPorts() {
    const auto& ports = model_.mnuParport;
    while (portItems_.size() > ports.size()) {
        delete portItems_.back();
        portItems_.pop_back();
    }
    while (portItems_.size() < ports.size()) {
        const int index = static_cast<int>(portItems_.size());
        auto* action = new QAction(mnuConfig_);
        action->setObjectName(QStringLiteral("mnuParport%1").arg(index));
        action->setCheckable(true);
        mnuConfig_->insertAction(changeAddress_, action);
        connect(action, &QAction::triggered, this,
                [this, index] { run([this, index] { commands_.mnuParport_Click(index); }); });
        portItems_.push_back(action);
    }
    for (std::size_t i = 0; i < ports.size(); ++i) {
        QAction* action = portItems_[i];
        if (action->text() != q(ports[i].caption)) action->setText(q(ports[i].caption));
        const bool enabled = bool(commands_.mnuParport_Click) && ports[i].enabled && commandsAllowed();
        if (action->isEnabled() != enabled) action->setEnabled(enabled);
        if (action->isChecked() != ports[i].checked) action->setChecked(ports[i].checked);
    }
}

void frmVexor::renderCommands() {
    for (const Button& b : buttons_) {
        setText(b.button, b.model->caption);
        setFlags(b.button, *b.model, b.bound && b.model->enabled && commandsAllowed());
    }
    for (const Tick& t : ticks_) {
        setText(t.box, t.model->caption);
        if (t.box->isChecked() != t.model->checked) t.box->setChecked(t.model->checked);
        setFlags(t.box, *t.model, t.model->enabled && commandsAllowed());
    }
    setCombo(cmbICSP_, model_.cmbICSP);
    setFlags(cmbICSP_, model_.cmbICSP, model_.cmbICSP.enabled && commandsAllowed());
}

void frmVexor::renderConfiguration() {
    auto& m = model_;
    const bool allowed = commandsAllowed();
    int bottom = px(1200);
    auto placeFrame = [&](QWidget* frame, const session::Frame& f, int top) {
        setFlags(frame, f, f.enabled && allowed);
        const int x = std::max(0, px(f.left - OptionColumnLeft));
        const int y = px(top);
        place(frame, x, y);
        if (f.visible) bottom = std::max(bottom, y + frame->height());
    };

    for (const OptionWidgets& o : options_) {
        placeFrame(o.frame, o.model->frame, o.model->frame.top);
        setText(o.frame->label(), o.model->frame.caption);
        const bool bound = bool(commands_.option_Click);
        for (auto [button, check] :
             {std::pair{o.frame->onButton(), &o.model->on}, std::pair{o.frame->offButton(), &o.model->off}}) {
            setText(button, check->caption);
            setRadio(button, check->checked);
            setFlags(button, *check, bound && check->enabled && allowed);
        }
    }

    placeFrame(frameBodenV_, m.frameBodenV, m.frameBodenV.top);
    setText(frameBodenV_->findChild<QLabel*>(QStringLiteral("lblBodenV")), m.frameBodenV.caption);
    const session::Check* volts[4] = {&m.op25, &m.op27, &m.op42, &m.op45};
    for (std::size_t i = 0; i < 4; ++i) {
        setText(brownOut_[i], volts[i]->caption);
        setRadio(brownOut_[i], volts[i]->checked);
        setFlags(brownOut_[i], *volts[i], bool(commands_.brownOut_Click) && volts[i]->enabled && allowed);
    }

    placeFrame(frameWRT_, m.frameWRT, m.frameWRT.top);
    setText(frameWRT_->findChild<QLabel*>(QStringLiteral("lblWRT")), m.frameWRT.caption);
    setCombo(cmbWRT_, m.cmbWRT);
    setFlags(cmbWRT_, m.cmbWRT, m.cmbWRT.enabled && allowed);

    placeFrame(frameOSC1_, m.frameOSC1, m.frameOSC1.top);
    setText(frameOSC1_->findChild<QLabel*>(QStringLiteral("lblOSC")), m.frameOSC1.caption);
    setCombo(cmbOSC_, m.cmbOSC);
    setFlags(cmbOSC_, m.cmbOSC, bool(commands_.cmbOSC_Click) && m.cmbOSC.enabled && allowed);

    placeFrame(frameID_, m.frameID, m.frameID.top);
    setText(frameID_->findChild<QLabel*>(QStringLiteral("lblID")), m.frameID.caption);
    const session::TextBox* ids[4] = {&m.txtID0, &m.txtID1, &m.txtID2, &m.txtID3};
    for (std::size_t i = 0; i < 4; ++i) {
        QLineEdit* box = txtID_[i];
        // A box being typed in keeps its text until the user leaves it.
        if (!box->hasFocus() && box->text() != q(ids[i]->text)) box->setText(q(ids[i]->text));
        setFlags(box, *ids[i], bool(commands_.txtID_LostFocus) && ids[i]->enabled && allowed);
    }

    placeFrame(frame18_, m.frame18, m.frame18.top);
    if (frame18_->title() != q(m.frame18.caption)) frame18_->setTitle(q(m.frame18.caption));
    renderPic18Lists(allowed);

    if (configArea_->height() != bottom) configArea_->setFixedHeight(bottom);

    setText(txtFuses_, m.txtFuses.caption);
    setFlags(txtFuses_, m.txtFuses, m.txtFuses.enabled);
    setText(txtCal_, m.txtCal.caption);
    setFlags(txtCal_, m.txtCal, m.txtCal.enabled);
}

void frmVexor::renderPic18Lists(bool allowed) {
    auto* grid = static_cast<QGridLayout*>(grid18_->layout());
    const auto& lists = model_.cmb18;
    while (cmb18_.size() > lists.size()) {
        delete cmb18_.back();
        delete label18_.back();
        cmb18_.pop_back();
        label18_.pop_back();
    }
    while (cmb18_.size() < lists.size()) {
        const std::size_t slot = cmb18_.size();
        const int row = static_cast<int>(slot);
        auto* label = new QLabel(grid18_);
        label->setObjectName(QStringLiteral("lbl18_%1").arg(row));
        auto* box = new QComboBox(grid18_);
        box->setObjectName(QStringLiteral("cmb18_%1").arg(row));
        // The list is as wide as the frame; its drop-down shows the whole texts.
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        box->setMinimumContentsLength(6);
        box->installEventFilter(this); // Enter opens the list
        label->setBuddy(box);
        if (commands_.cmb18_Click) {
            connect(box, &QComboBox::activated, this, [this, slot, box](int index) {
                if (slot >= model_.cmb18.size()) return;
                model_.cmb18[slot].selected = index;
                model_.cmb18[slot].text = box->itemText(index).toStdString();
                const int chosen = static_cast<int>(slot);
                run([this, chosen] { commands_.cmb18_Click(chosen); });
            });
        }
        // The caption above its list: the list has the frame's whole width for its texts.
        grid->addWidget(label, 2 * row, 0);
        grid->addWidget(box, 2 * row + 1, 0);
        label18_.push_back(label);
        cmb18_.push_back(box);
    }
    for (std::size_t slot = 0; slot < lists.size(); ++slot) {
        const session::ComboBox& list = lists[slot];
        setText(label18_[slot], list.caption);
        if (label18_[slot]->isHidden() == list.visible) label18_[slot]->setHidden(!list.visible);
        setCombo(cmb18_[slot], list);
        setFlags(cmb18_[slot], list, bool(commands_.cmb18_Click) && list.enabled && allowed);
        // The drop-down as wide as its longest entry.
        QAbstractItemView* view = cmb18_[slot]->view();
        const int wanted = view->sizeHintForColumn(0) + 24;
        if (view->minimumWidth() != wanted) view->setMinimumWidth(wanted);
    }
}

void frmVexor::renderLists() {
    auto& m = model_;
    renderList(MList1_, MList1Model_, m.MList1, m.MList1.enabled);
    renderList(MList2_, MList2Model_, m.MList2, m.MList2.enabled);
    const bool wasHidden = MList3_->isHidden();
    const bool listHadFocus = MList3_->hasFocus();
    renderList(MList3_, MList3Model_, m.MList3, m.MList3.enabled && bool(commands_.MList3_Click) && commandsAllowed());
    // A list closed from its own keys gives the focus back to the device panel.
    if (!wasHidden && MList3_->isHidden() && listHadFocus) panelDevice_->setFocus(Qt::OtherFocusReason);
    placeDeviceList();
    if (!MList3_->isHidden()) {
        MList3_->raise();
        if (wasHidden && MList3_->currentIndex().isValid()) MList3_->scrollTo(MList3_->currentIndex());
        if (wasHidden) {
            deviceSearch_.reset();
            MList3_->setFocus(Qt::OtherFocusReason);
        }
    }
    setText(lblArq_, m.lblArq.caption);
    setFlags(lblArq_, m.lblArq, m.lblArq.enabled);
    setText(lblChecksum_, m.lblChecksum.caption);
    lblChecksum_->setVisible(!m.lblChecksum.caption.empty());
}

void frmVexor::renderIndicators() {
    auto& m = model_;
    const bool allowed = commandsAllowed();
    setText(panelDevice_, m.panelDevice.caption);
    setFlags(panelDevice_, m.panelDevice, bool(commands_.panelDevice_Click) && m.panelDevice.enabled && allowed);
    setText(lblVppNote_, m.lblVppNote.caption);
    setFlags(lblVppNote_, m.lblVppNote, m.lblVppNote.enabled);
    setText(lblIcspNote_, m.lblIcspNote.caption);
    setFlags(lblIcspNote_, m.lblIcspNote, m.lblIcspNote.enabled);
    Image1_->setSocket(m.Image1);

    struct Vdd {
        ClickablePanel* panel;
        const session::Indicator& panelModel;
        bool panelBound;
        ClickablePanel* led;
        const session::Indicator& ledModel;
        bool ledBound;
    };
    const Vdd vdds[2] = {
        {panelMin_, m.panelMin, bool(commands_.panelMin_Click), ledMin_, m.ledMin, bool(commands_.ledMin_Click)},
        {panelMax_, m.panelMax, bool(commands_.panelMax_Click), ledMax_, m.ledMax, bool(commands_.ledMax_Click)},
    };
    for (const Vdd& v : vdds) {
        setText(v.panel, v.panelModel.caption);
        setFlags(v.panel, v.panelModel, v.panelBound && v.panelModel.enabled && allowed);
        setText(v.led, v.ledModel.caption);
        setFlags(v.led, v.ledModel, v.ledBound && v.ledModel.enabled && allowed);
        setLed(v.led, v.ledModel.textColor);
        // The indicator stands in the run of blanks of the panel's caption.
        const QString text = v.panel->text();
        qsizetype runStart = -1, runLength = 0;
        for (qsizetype i = 0; i < text.size();) {
            if (text[i] != QLatin1Char(' ')) {
                ++i;
                continue;
            }
            qsizetype j = i;
            while (j < text.size() && text[j] == QLatin1Char(' ')) ++j;
            if (j - i > runLength) runStart = i, runLength = j - i;
            i = j;
        }
        const QFontMetrics fm(v.panel->font());
        const QRect inside = v.panel->contentsRect();
        const int textLeft = inside.left() + std::max(0, v.panel->indent());
        int x = textLeft + fm.horizontalAdvance(text.left(runStart)) + 2;
        int w = fm.horizontalAdvance(text.mid(runStart, runLength)) - 4;
        if (runStart < 0 || w < 30) x = inside.right() - 60, w = 56;
        const QRect ledRect(x, inside.top() + 2, w, inside.height() - 4);
        if (v.led->geometry() != ledRect) v.led->setGeometry(ledRect);
    }

    setText(ledSQTP_, m.ledSQTP.caption);
    setFlags(ledSQTP_, m.ledSQTP, bool(commands_.ledSQTP_Click) && m.ledSQTP.enabled && allowed);
    setLed(ledSQTP_, m.ledSQTP.textColor);
    setText(Label4_, m.Label4.caption);
    setFlags(Label4_, m.Label4, bool(commands_.Label4_Click) && m.Label4.enabled && allowed);

    Barra_->setValue(std::clamp(m.Barra.percent, 0, 100));
    setFlags(Barra_, m.Barra, m.Barra.enabled);
    setText(txtStatus_, m.txtStatus.caption);
    setFlags(txtStatus_, m.txtStatus, m.txtStatus.enabled);
    setText(txtMode_, m.txtMode.caption);
    setFlags(txtMode_, m.txtMode, m.txtMode.enabled);
    Statusbar_->setFullText(q(m.Statusbar.caption));
    if (Statusbar_->isHidden() == m.Statusbar.visible) Statusbar_->setHidden(!m.Statusbar.visible);
    setText(StatusNote_, m.StatusNote.caption);
    setFlags(StatusNote_, m.StatusNote, m.StatusNote.enabled);
    // Stop is enabled exactly while an operation runs that has not been asked to stop yet.
    setText(cmdStop_, m.cmdStop.caption);
    setFlags(cmdStop_, m.cmdStop, m.operationRunning && !m.stopRequested);
}

void frmVexor::placeDeviceList() {
    if (MList3_ == nullptr || panelDevice_ == nullptr) return;
    QWidget* central = centralWidget();
    const QPoint below = panelDevice_->mapTo(central, QPoint(0, panelDevice_->height()));
    int height = model_.MList3.height > 0 ? px(model_.MList3.height) : px(5550);
    height = std::min(height, std::max(60, central->height() - below.y()));
    const QRect rect(below.x(), below.y(), panelDevice_->width(), height);
    if (MList3_->geometry() != rect) MList3_->setGeometry(rect);
}

} // namespace vexor::gui
