// The 手写 window driven as a reader drives it: strokes drawn with the mouse, candidates after
// every stroke, choosing by click and by number key, 撤销, 清除 and Esc.
#include "HandwritingCanvas.h"
#include "HandwritingWindow.h"
#include "StrokeMedians.h"

#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

namespace {
const QString kMedians = QStringLiteral(QW_SOURCES_DIR "/hanzi-writer-data");

// Builds one synthetic mouse event on the canvas and delivers it at once with sendEvent, so the
// canvas has handled it before send returns. A move names no button as its cause and reports the
// held ones in `buttons`; a press or release names the left button as the one that changed.
void send(QWidget* canvas, QEvent::Type type, const QPointF& at, Qt::MouseButtons buttons) {
    QMouseEvent event(type, at, canvas->mapToGlobal(at),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(canvas, &event);
}

// Draws one stroke: press on its first point, move through the others, release on the last.
void drawStroke(QWidget* canvas, const QVector<QPointF>& points) {
    // A one-point stroke still gets a press and a release at the same place, with no move between
    // them.
    send(canvas, QEvent::MouseButtonPress, points.first(), Qt::LeftButton);
    for (int i = 1; i < points.size(); ++i)
        send(canvas, QEvent::MouseMove, points[i], Qt::LeftButton);
    send(canvas, QEvent::MouseButtonRelease, points.last(), Qt::NoButton);
}

// The character's medians scaled onto the canvas.
QVector<QVector<QPointF>> strokesOf(const QString& character, const QSize& canvas) {
    const Ink ink = StrokeMedians::read(kMedians, character);
    QVector<QVector<QPointF>> strokes;
    for (const auto& stroke : ink.strokes) {
        QVector<QPointF> scaled;
        for (const QPointF& p : stroke)
            scaled.append(QPointF(p.x() * canvas.width() / ink.canvas.width(),
                                  p.y() * canvas.height() / ink.canvas.height()));
        strokes.append(scaled);
    }
    return strokes;
}
} // namespace

// init builds a fresh window and cleanup destroys it, so no strokes, candidates or position carry
// over from one test to the next.
class TestHandwritingWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void candidatesFollowEveryStroke();
    void clickOrNumberKeyChoosesAndKeepsTheWindow();
    void undoAndClear();
    void keysUndoAndClear();
    void anyStrokeOrder_data();
    void anyStrokeOrder();
    void escapeHidesAndTheWindowKeepsItsPlace();

private:
    // Draws every stroke of the character in the order the median data lists them, scaled to the
    // canvas's current size.
    void draw(const QString& character);

    std::unique_ptr<HandwritingWindow> m_window;
};

void TestHandwritingWindow::initTestCase() {
    // If this check fails, the test framework skips every test in the class. The message names the
    // directory that is missing.
    QVERIFY2(QFile::exists(kMedians + QStringLiteral("/永.json")),
             qPrintable(kMedians +
                        QStringLiteral(" is missing: scripts/fetch-sources.sh build/sources fetches it")));
}

void TestHandwritingWindow::init() {
    // QW_HANDWRITING_MODEL is a build-time path handed to the window; the model may finish opening
    // after the window shows.
    m_window = std::make_unique<HandwritingWindow>(QStringLiteral(QW_HANDWRITING_MODEL));
    m_window->show();
    // The window must be exposed before strokes are sent, so that mapToGlobal in send has a real
    // on-screen position to work from.
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QCOMPARE(m_window->windowTitle(), QStringLiteral("手写"));
    // strokesOf scales x and y separately, so every test below relies on this square canvas to
    // keep the characters' proportions.
    QCOMPARE(m_window->canvas()->width(), m_window->canvas()->height());
}

void TestHandwritingWindow::cleanup() {
    m_window.reset();
}

void TestHandwritingWindow::draw(const QString& character) {
    for (const auto& stroke : strokesOf(character, m_window->canvas()->size()))
        drawStroke(m_window->canvas(), stroke);
}

void TestHandwritingWindow::candidatesFollowEveryStroke() {
    QVERIFY(m_window->candidates().isEmpty());
    const auto strokes = strokesOf(QStringLiteral("永"), m_window->canvas()->size());
    // The median data gives 永 five strokes; the loop and the undo tests (5 to 4) depend on that
    // count.
    QCOMPARE(strokes.size(), 5);
    // The first stroke may arrive before the model is open: its candidates come when it is.
    drawStroke(m_window->canvas(), strokes[0]);
    // QTRY_COMPARE keeps the event loop running until the list fills or the default timeout
    // passes, which gives the model time to open.
    QTRY_COMPARE(m_window->candidates().size(), HandwritingWindow::kCandidateCount);
    QStringList previous = m_window->candidates();
    // From the second stroke on, each stroke must raise the stroke count to i + 1 and replace the
    // candidate list. A list that stayed the same would mean no new answer arrived.
    for (int i = 1; i < strokes.size(); ++i) {
        drawStroke(m_window->canvas(), strokes[i]);
        QCOMPARE(m_window->canvas()->strokeCount(), i + 1);
        // Recognition runs off the window's thread: the answer follows.
        QTRY_VERIFY2(m_window->candidates() != previous, qPrintable(m_window->candidates().join(' ')));
        QCOMPARE(m_window->candidates().size(), HandwritingWindow::kCandidateCount);
        previous = m_window->candidates();
    }
    // The top candidate only has to be right once all five strokes are in.
    QCOMPARE(m_window->candidates().first(), QStringLiteral("永"));
    QVERIFY(m_window->candidateButton(0)->isEnabled());
}

void TestHandwritingWindow::clickOrNumberKeyChoosesAndKeepsTheWindow() {
    draw(QStringLiteral("永"));
    // value(0) gives an empty string while the list is still empty, so this poll never indexes
    // past the end.
    QTRY_COMPARE(m_window->candidates().value(0), QStringLiteral("永"));
    // The spy is attached after drawing, so it counts only the choices made in this test.
    QSignalSpy chosen(m_window.get(), &HandwritingWindow::characterChosen);
    QTest::mouseClick(m_window->candidateButton(0), Qt::LeftButton);
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(chosen.last().first().toString(), QStringLiteral("永"));
    QVERIFY(m_window->isVisible());
    // The pad is empty, ready for the next character.
    QCOMPARE(m_window->canvas()->strokeCount(), 0);
    QVERIFY(m_window->candidates().isEmpty());
    // Key_1 on an empty pad has nothing to choose, so the count stays at 1.
    QTest::keyClick(m_window.get(), Qt::Key_1);
    QCOMPARE(chosen.count(), 1);

    // Key_2 picks shown[1] and Key_0 picks shown[9], so the digits 1 to 9 map to indexes 0 to 8
    // and 0 maps to index 9. This needs at least ten candidates. Each choice must also empty the
    // pad.
    for (Qt::Key key : {Qt::Key_2, Qt::Key_0}) {
        draw(QStringLiteral("永"));
        QTRY_COMPARE(m_window->candidates().size(), HandwritingWindow::kCandidateCount);
        const QStringList shown = m_window->candidates();
        QTest::keyClick(m_window.get(), key);
        QCOMPARE(chosen.last().first().toString(), shown[key == Qt::Key_0 ? 9 : 1]);
        QCOMPARE(m_window->canvas()->strokeCount(), 0);
    }
    // One click and two number keys make three choices, and the window stays open through all of
    // them.
    QCOMPARE(chosen.count(), 3);
    QVERIFY(m_window->isVisible());
}

void TestHandwritingWindow::undoAndClear() {
    // The buttons are found by object name, so renaming undoButton or clearButton breaks this
    // test.
    auto* undo = m_window->findChild<QPushButton*>(QStringLiteral("undoButton"));
    auto* clear = m_window->findChild<QPushButton*>(QStringLiteral("clearButton"));
    QVERIFY(undo && clear);
    QCOMPARE(undo->text(), QStringLiteral("撤销"));
    QCOMPARE(clear->text(), QStringLiteral("清除"));
    // Undo starts disabled because the pad has no strokes.
    QVERIFY(!undo->isEnabled());

    draw(QStringLiteral("永"));
    QTRY_COMPARE(m_window->candidates().value(0), QStringLiteral("永"));
    const QStringList whole = m_window->candidates();
    // Undo removes only the last stroke (5 to 4), and the shorter drawing must produce a different
    // list of the same length.
    QTest::mouseClick(undo, Qt::LeftButton);
    QCOMPARE(m_window->canvas()->strokeCount(), 4);
    QTRY_VERIFY(m_window->candidates() != whole);
    QCOMPARE(m_window->candidates().size(), HandwritingWindow::kCandidateCount);
    // The last stroke drawn again brings the character back.
    drawStroke(m_window->canvas(), strokesOf(QStringLiteral("永"), m_window->canvas()->size()).last());
    QTRY_COMPARE(m_window->candidates().value(0), QStringLiteral("永"));

    // Clear has to reset everything at once: strokes, candidates, the first candidate button and
    // undo.
    QTest::mouseClick(clear, Qt::LeftButton);
    QCOMPARE(m_window->canvas()->strokeCount(), 0);
    QVERIFY(m_window->candidates().isEmpty());
    QVERIFY(!m_window->candidateButton(0)->isEnabled());
    QVERIFY(!undo->isEnabled());
}

void TestHandwritingWindow::keysUndoAndClear() {
    draw(QStringLiteral("永"));
    // Backspace and Ctrl+Z each take back one stroke (5 to 4 to 3). Delete then clears the
    // remaining three.
    QTest::keyClick(m_window.get(), Qt::Key_Backspace);
    QCOMPARE(m_window->canvas()->strokeCount(), 4);
    QTest::keyClick(m_window.get(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(m_window->canvas()->strokeCount(), 3);
    // Z alone is not an undo.
    QTest::keyClick(m_window.get(), Qt::Key_Z);
    QCOMPARE(m_window->canvas()->strokeCount(), 3);
    QTest::keyClick(m_window.get(), Qt::Key_Delete);
    QCOMPARE(m_window->canvas()->strokeCount(), 0);
    QVERIFY(m_window->candidates().isEmpty());
    // Nothing left to take back.
    QTest::keyClick(m_window.get(), Qt::Key_Backspace);
    QCOMPARE(m_window->canvas()->strokeCount(), 0);
}

// Each row gives a character and the indexes of its median strokes in the order they are drawn.
void TestHandwritingWindow::anyStrokeOrder_data() {
    QTest::addColumn<QString>("character");
    QTest::addColumn<QVector<int>>("order");
    // 国 closing its box (the bottom stroke, drawn last when taught) before the inside.
    QTest::newRow("国 box first") << QStringLiteral("国") << QVector<int>{0, 1, 7, 2, 3, 4, 5, 6};
    // 我 with 戈 (the long horizontal, the slanting hook, its sweep and dot) first.
    QTest::newRow("我 戈 first") << QStringLiteral("我") << QVector<int>{1, 4, 5, 6, 0, 2, 3};
}

void TestHandwritingWindow::anyStrokeOrder() {
    QFETCH(QString, character);
    QFETCH(QVector<int>, order);
    const auto strokes = strokesOf(character, m_window->canvas()->size());
    // The order only has to match the stroke count in length; a repeated index would draw that
    // stroke twice.
    QCOMPARE(strokes.size(), order.size());
    for (int i : order)
        drawStroke(m_window->canvas(), strokes[i]);
    QTRY_VERIFY(!m_window->candidates().isEmpty());
    const int rank = int(m_window->candidates().indexOf(character));
    // The character must be among the first three candidates. indexOf returns -1 when it is
    // missing, which also fails the check; the message lists what was shown.
    QVERIFY2(rank >= 0 && rank < 3, qPrintable(m_window->candidates().join(' ')));
}

void TestHandwritingWindow::escapeHidesAndTheWindowKeepsItsPlace() {
    // The window is moved before drawing so that the hide–show cycle can be checked for its
    // position.
    m_window->move(137, 91);
    const QPoint place = m_window->pos();
    draw(QStringLiteral("永"));
    QTest::keyClick(m_window.get(), Qt::Key_Escape);
    QVERIFY(!m_window->isVisible());
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QCOMPARE(m_window->pos(), place);
}

QTEST_MAIN(TestHandwritingWindow)
#include "tst_handwritingwindow.moc"
