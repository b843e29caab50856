// What one character may cost: long strokes are reduced, the command-line recogniser answers a
// looping stroke and ten thousand random points in bounded memory, refuses a NUL byte, an
// overlong line and one not UTF-8 and goes on, and the pad recognises off its thread.
#include "BackgroundRecognition.h"
#include "HandwritingCanvas.h"
#include "HandwritingWindow.h"
#include "InkBounds.h"
#include "InkText.h"

#include <QMouseEvent>
#include <QProcess>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QtMath>
#include <QtTest>
#include <sys/resource.h>

namespace {
const QString kModel = QStringLiteral(QW_HANDWRITING_MODEL);
const QString kTool = QStringLiteral(QW_HANDWRITING_TOOL);

// `loops` times round a circle, 60 points a turn.
QVector<QPointF> loopingStroke(int loops) {
    QVector<QPointF> points;
    for (int i = 0; i < loops * 60; ++i) {
        const double a = 2 * M_PI * i / 60;
        points.append(QPointF(500 + 300 * std::cos(a), 500 + 300 * std::sin(a)));
    }
    return points;
}

QVector<QPointF> randomStroke(int count) {
    QRandomGenerator random(7);
    QVector<QPointF> points;
    for (int i = 0; i < count; ++i)
        points.append(QPointF(random.bounded(1000), random.bounded(1000)));
    return points;
}

Ink inkOf(const QVector<QVector<QPointF>>& strokes) {
    Ink ink;
    ink.canvas = QSizeF(1000, 1000);
    ink.strokes = strokes;
    return ink;
}

const QString kGoodLine =
    QStringLiteral("(character (width 1000) (height 1000) (strokes ((100 500) (900 500))))");
} // namespace

class TestHandwritingBounds : public QObject {
    Q_OBJECT
private slots:
    void longStrokesAreReduced_data();
    void longStrokesAreReduced();
    void toolAnswersEveryLineInBoundedMemory();
    void padRecognisesOffItsThread();
    void padAnswersFortyLoopsInOneStroke();
};

void TestHandwritingBounds::longStrokesAreReduced_data() {
    QTest::addColumn<QVector<QVector<QPointF>>>("strokes");
    QTest::addColumn<bool>("unchanged");
    QTest::newRow("a short stroke passes as drawn")
        << QVector<QVector<QPointF>>{{{100, 100}, {200, 150}, {300, 300}}} << true;
    QTest::newRow("twenty loops") << QVector<QVector<QPointF>>{loopingStroke(20)} << false;
    QTest::newRow("ten thousand random points") << QVector<QVector<QPointF>>{randomStroke(10000)} << false;
    QTest::newRow("a thousand points on one spot")
        << QVector<QVector<QPointF>>{QVector<QPointF>(1000, QPointF(5, 5))} << false;
    QTest::newRow("two hundred strokes")
        << QVector<QVector<QPointF>>(200, QVector<QPointF>{{1, 1}, {9, 9}}) << false;
}

void TestHandwritingBounds::longStrokesAreReduced() {
    QFETCH(QVector<QVector<QPointF>>, strokes);
    QFETCH(bool, unchanged);
    const Ink bounded = InkBounds::bounded(inkOf(strokes));
    QCOMPARE(bounded.strokes.size(), std::min<int>(strokes.size(), InkBounds::kMaxStrokes));
    if (unchanged)
        QCOMPARE(bounded.strokes, strokes);
    for (int s = 0; s < bounded.strokes.size(); ++s) {
        const QVector<QPointF>& kept = bounded.strokes[s];
        QVERIFY(kept.size() >= std::min<int>(2, strokes[s].size()));
        QVERIFY(kept.size() <= InkBounds::kMaxPoints);
        // Where the stroke began and ended stays where it was.
        QCOMPARE(kept.first(), strokes[s].first());
        QCOMPARE(kept.last(), strokes[s].last());
    }
}

void TestHandwritingBounds::toolAnswersEveryLineInBoundedMemory() {
    Ink loops = inkOf({loopingStroke(20)});
    Ink random = inkOf({randomStroke(10000)});
    QByteArray input = InkText::format(loops).toUtf8() + '\n' + kGoodLine.toUtf8() + '\n' +
                       InkText::format(random).toUtf8() + '\n' + QByteArray("\0(character", 11) + '\n' +
                       kGoodLine.toUtf8().insert(20, '\0') + '\n' + QByteArray(3 * 1024 * 1024, '(') + '\n' +
                       "\xff\xfe(character\n" + kGoodLine.toUtf8() + '\n';
    QProcess tool;
    tool.start(kTool, {QStringLiteral("--model"), kModel});
    QVERIFY2(tool.waitForStarted(), qPrintable(tool.errorString()));
    tool.write(input);
    tool.closeWriteChannel();
    QVERIFY(tool.waitForFinished(120000));
    QCOMPARE(tool.exitCode(), 1);
    const QStringList answers = QString::fromUtf8(tool.readAllStandardOutput()).split(QLatin1Char('\n'));
    QCOMPARE(answers.size(), 9); // eight answers and the empty text after the last line feed
    for (int i : {0, 1, 2, 7})
        QVERIFY2(!answers[i].isEmpty(), qPrintable(QString::number(i)));
    for (int i : {3, 4, 5, 6})
        QVERIFY2(answers[i].isEmpty(), qPrintable(answers[i]));
    QVERIFY(answers[1].contains(QStringLiteral("一")));
    const QStringList errors =
        QString::fromUtf8(tool.readAllStandardError()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(errors.size(), 4);
    QVERIFY2(errors[0].startsWith(QStringLiteral("line 4: the line holds a NUL byte at byte 0")),
             qPrintable(errors[0]));
    QVERIFY2(errors[1].startsWith(QStringLiteral("line 5: the line holds a NUL byte at byte 20")),
             qPrintable(errors[1]));
    QVERIFY2(errors[2].startsWith(QStringLiteral("line 6: the line is longer than")), qPrintable(errors[2]));
    QVERIFY2(errors[3].startsWith(QStringLiteral("line 7: the line is not UTF-8")), qPrintable(errors[3]));
#ifndef QW_SANITIZED
    // The peak of the only child this test starts, in KiB.
    rusage usage{};
    QCOMPARE(getrusage(RUSAGE_CHILDREN, &usage), 0);
    QVERIFY2(usage.ru_maxrss < 300 * 1024, qPrintable(QString::number(usage.ru_maxrss)));
#endif
}

void TestHandwritingBounds::padRecognisesOffItsThread() {
    // A classifier that holds its thread until released: the caller's thread goes on meanwhile.
    QSemaphore release;
    Qt::HANDLE classifyingThread = nullptr;
    BackgroundRecognition recognition([&](const Ink& ink) {
        classifyingThread = QThread::currentThreadId();
        release.acquire();
        return Candidates{{QString::number(ink.strokes.size()), 1}};
    });
    QSignalSpy answered(&recognition, &BackgroundRecognition::recognised);
    recognition.request(inkOf({{{1, 1}}}));
    QVERIFY(recognition.isBusy());
    // Two more strokes while the first is recognised: only the latest ink is answered next.
    recognition.request(inkOf({{{1, 1}}, {{2, 2}}}));
    recognition.request(inkOf({{{1, 1}}, {{2, 2}}, {{3, 3}}}));
    release.release(2);
    QTRY_COMPARE(answered.count(), 1);
    QTRY_VERIFY(!recognition.isBusy());
    QCOMPARE(answered.first().first().value<Candidates>().first().character, QStringLiteral("3"));
    QVERIFY(classifyingThread != QThread::currentThreadId());

    // Ink cleared while it is recognised gets no answer; the next ink drawn does.
    recognition.request(inkOf({{{1, 1}}}));
    recognition.cancel();
    recognition.request(inkOf({{{1, 1}}, {{2, 2}}}));
    release.release(2);
    QTRY_COMPARE(answered.count(), 2);
    QCOMPARE(answered.last().first().value<Candidates>().first().character, QStringLiteral("2"));
}

// Forty circles in one stroke, ten seconds of drawing: the pad keeps a bounded stroke and
// answers.
void TestHandwritingBounds::padAnswersFortyLoopsInOneStroke() {
    HandwritingWindow window(kModel);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QWidget* canvas = window.canvas();
    const auto send = [canvas](QEvent::Type type, const QPointF& at, Qt::MouseButtons buttons) {
        QMouseEvent event(type, at, canvas->mapToGlobal(at),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(canvas, &event);
    };
    QVector<QPointF> stroke;
    for (const QPointF& p : loopingStroke(40))
        stroke.append(p * canvas->width() / 1000.0);
    send(QEvent::MouseButtonPress, stroke.first(), Qt::LeftButton);
    for (const QPointF& p : stroke)
        send(QEvent::MouseMove, p, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, stroke.last(), Qt::NoButton);
    QCOMPARE(window.canvas()->strokeCount(), 1);
    QVERIFY(window.canvas()->ink().strokes.first().size() <= 2048);
    QTRY_COMPARE_WITH_TIMEOUT(window.candidates().size(), HandwritingWindow::kCandidateCount, 20000);
}

QTEST_MAIN(TestHandwritingBounds)
#include "tst_handwritingbounds.moc"
