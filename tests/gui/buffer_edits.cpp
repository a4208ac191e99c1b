// SPDX-License-Identifier: GPL-3.0-or-later
// Edits on the real window: every kind of change to the buffer (a program word, a data byte,
// an ID word, an option of the configuration, a PIC18 configuration list) marks the file label
// with " *" and makes Clear Buffer ask first; and a PIC18 part shows its data EEPROM and its
// four ID words, which take edits like the others.

#include "app/gui/frm_vexor.h"
#include "app/gui/twips.h"
#include "image/memory_editor.h"
#include "session/buffer_views.h"
#include "session/fuse_panel_view.h"
#include "session/scripted_frontend.h"
#include "started_window.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>

#include <algorithm>
#include <functional>

using namespace vexor;

namespace {

// The word editor stores the value it is given instead of showing its dialog.
struct EditingFrontend : session::ScriptedFrontend {
    std::string typed;
    void editMemory(image::MemoryEditor& editor) override {
        editor.dataText = typed;
        (void)editor.enter();
    }
};

struct Started : gui::test::StartedWindow<EditingFrontend> {
    explicit Started(const QByteArray& device) : StartedWindow("LPT1378\r\nPROT\r\n" + device + "\r\n") {}
    template <class T> T* find(const char* name) { return window->findChild<T*>(QLatin1String(name)); }
    session::Context& context() { return application->context(); }
    QString label() { return find<QLabel>("lblArq")->text(); }

    // A click on the first value of line `row` of a list (its values start at `first` twips).
    void clickFirstValue(const char* listName, int row, int first) {
        auto* list = find<QListView>(listName);
        const QRect line = list->visualRect(list->model()->index(row, 0));
        const int x = gui::twipsToPixels(first + 100, window->screen()->logicalDotsPerInch());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(x, line.center().y()));
    }
    void typeId(const char* box, const QString& text) {
        auto* id = find<QLineEdit>(box);
        id->setFocus();
        id->selectAll();
        QTest::keyClicks(id, text);
        find<QPushButton>("cmdWrite")->setFocus(); // leaving the box takes its value
    }
    int discardQuestions() {
        return static_cast<int>(std::count(frontend.events.begin(), frontend.events.end(),
                                           std::string("message:") + session::DiscardEditsQuestion));
    }
};

} // namespace

class BufferEditsTest : public QObject {
    Q_OBJECT
private slots:
    void everyKindOfEditMarksTheBuffer_data();
    void everyKindOfEditMarksTheBuffer();
    void aPic18PartShowsItsDataEepromAndIdWords();
};

void BufferEditsTest::everyKindOfEditMarksTheBuffer_data() {
    QTest::addColumn<QByteArray>("device");
    QTest::addColumn<int>("kind");
    const char* kinds[] = {"program word",         "data byte",           "ID word",
                           "configuration option", "PIC18 configuration", "PIC18 ID word"};
    for (int kind = 0; kind < 6; ++kind)
        QTest::newRow(kinds[kind]) << QByteArray(kind < 4 ? "16F628A" : "18F452") << kind;
}

void BufferEditsTest::everyKindOfEditMarksTheBuffer() {
    QFETCH(QByteArray, device);
    QFETCH(int, kind);
    Started s(device);
    QVERIFY(!s.label().endsWith(QLatin1String(" *")));
    const std::function<void()> edits[] = {
        [&] {
            s.frontend.typed = "1234";
            s.clickFirstValue("MList1", 1, 640);
        },
        [&] {
            s.frontend.typed = "5A";
            s.clickFirstValue("MList2", 0, 450);
        },
        [&] { s.typeId("txtID1", QStringLiteral("12")); },
        [&] { s.find<QRadioButton>("CP0_ON")->click(); },
        [&] {
            auto* oscillator = s.find<QComboBox>("cmb18_0");
            const int hs = oscillator->findText(QStringLiteral("HS"));
            QVERIFY(hs >= 0);
            oscillator->setCurrentIndex(hs);
            emit oscillator->activated(hs);
        },
        [&] { s.typeId("txtID3", QStringLiteral("BEEF")); },
    };
    edits[kind]();
    QCOMPARE(s.label(), QStringLiteral("(edited) *"));

    // Clear Buffer asks before the edit is lost: No keeps it, Yes clears it.
    s.frontend.answers = {session::Answer::No, session::Answer::Yes};
    s.find<QPushButton>("cmdBuff")->click();
    QCOMPARE(s.discardQuestions(), 1);
    QCOMPARE(s.label(), QStringLiteral("(edited) *"));
    s.find<QPushButton>("cmdBuff")->click();
    QCOMPARE(s.discardQuestions(), 2);
    QVERIFY(!s.label().endsWith(QLatin1String(" *")));
}

void BufferEditsTest::aPic18PartShowsItsDataEepromAndIdWords() {
    Started s("18F452");
    auto& image = s.context().MemoryImage.Pic18;
    // The data list: the part's 256 bytes, eight a line, and the ID frame with its four words.
    auto* data = s.find<QListView>("MList2");
    QVERIFY(data->isVisible());
    QCOMPARE(data->model()->rowCount(), 32);
    QCOMPARE(data->model()->index(31, 0).data().toString(), QStringLiteral("F8: FF FF FF FF FF FF FF FF "));
    QVERIFY(s.find<QWidget>("frameID")->isVisible());
    QVERIFY(s.find<QWidget>("frame18")->isVisible());
    QVERIFY(s.find<QWidget>("frameID")->geometry().bottom() < s.find<QWidget>("frame18")->geometry().top());
    QCOMPARE(s.find<QLineEdit>("txtID0")->text(), QStringLiteral("FFFF"));

    // What the image holds is shown: data bytes and ID words, low byte first.
    image.Data[9] = 0x42;
    image.Ids[2] = 0x34;
    image.Ids[3] = 0x12;
    session::RefreshDataView(s.context());
    session::ShowConfigWord(s.context());
    s.window->render();
    QCOMPARE(data->model()->index(1, 0).data().toString(), QStringLiteral("08: FF 42 FF FF FF FF FF FF "));
    QCOMPARE(s.find<QLineEdit>("txtID1")->text(), QStringLiteral("1234"));

    // Both take edits into the PIC18 memories: the editor writes the data byte clicked, and an
    // ID box its two ID bytes.
    s.frontend.typed = "A5";
    s.clickFirstValue("MList2", 2, 450);
    QCOMPARE(int(image.Data[0x10]), 0xA5);
    QCOMPARE(data->model()->index(2, 0).data().toString().left(6), QStringLiteral("10: A5"));
    s.typeId("txtID0", QStringLiteral("c0de"));
    QCOMPARE(int(image.Ids[0]), 0xDE);
    QCOMPARE(int(image.Ids[1]), 0xC0);
    QCOMPARE(s.find<QLineEdit>("txtID0")->text(), QStringLiteral("C0DE"));
}

QTEST_MAIN(BufferEditsTest)
#include "buffer_edits.moc"
