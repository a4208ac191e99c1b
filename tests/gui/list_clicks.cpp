// SPDX-License-Identifier: GPL-3.0-or-later
// A click on a value of the real program and data lists opens the editor on that value. The
// lists' columns stand at fixed twips (the program list's first value at 640 twips, one value
// every 530; the data list's at 450, every 320), so the clicks are placed by twips, whatever
// the font.

#include "app/gui/frm_vexor.h"
#include "app/gui/twips.h"
#include "hardware/recording_port.h"
#include "image/memory_editor.h"
#include "session/scripted_frontend.h"
#include "started_window.h"

#include <QFile>
#include <QListView>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <sstream>
#include <vector>

using namespace vexor;

namespace {

// Records where the editor was opened instead of showing it.
struct EditorFrontend : session::ScriptedFrontend {
    std::vector<std::pair<bool, std::int32_t>> opened;
    void editMemory(image::MemoryEditor& editor) override {
        opened.emplace_back(editor.EditingProgram(), editor.EditAddress());
    }
};

struct Started : gui::test::StartedWindow<EditorFrontend> {
    explicit Started(const QByteArray& device) : StartedWindow("LPT1378\r\nPROT\r\n" + device + "\r\n") {}

    // Clicks the middle of value `column` on line `row` of the list, whose first value starts
    // `first` twips from the left and each next one `pitch` twips further.
    void clickValue(const char* listName, int row, int column, int first, int pitch) {
        auto* list = window->findChild<QListView*>(QLatin1String(listName));
        const QModelIndex index = list->model()->index(row, 0);
        list->scrollTo(index);
        const QRect line = list->visualRect(index);
        const double dpi = window->screen()->logicalDotsPerInch();
        const int x = gui::twipsToPixels(first + column * pitch + pitch / 2, dpi);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(x, line.center().y()));
    }
};

} // namespace

class ListClicksTest : public QObject {
    Q_OBJECT
private slots:
    void everyColumnOfBothListsOpensItsValue();
};

void ListClicksTest::everyColumnOfBothListsOpensItsValue() {
    Started s("16F628A");
    for (int column = 0; column < 8; ++column) {
        s.clickValue("MList1", 2, column, 640, 530);
        s.clickValue("MList2", 1, column, 450, 320);
    }
    QCOMPARE(s.frontend.opened.size(), std::size_t(16));
    for (int column = 0; column < 8; ++column) {
        QCOMPARE(s.frontend.opened[std::size_t(2 * column)], std::make_pair(true, 0x10 + column));
        QCOMPARE(s.frontend.opened[std::size_t(2 * column + 1)], std::make_pair(false, 0x08 + column));
    }
    // The clicked line is deselected once the editor has closed.
    QVERIFY(!s.window->findChild<QListView*>(QStringLiteral("MList1"))->selectionModel()->hasSelection());
}

QTEST_MAIN(ListClicksTest)
#include "list_clicks.moc"
