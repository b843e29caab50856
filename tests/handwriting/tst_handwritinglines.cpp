// The command-line recogniser's loop: one answer line per character line, one message per bad
// line, and reading goes on after a bad one.
#include "HandwritingLines.h"

#include <QBuffer>
#include <QtTest>

namespace {
// Stands in for the model: answers with the stroke count and the canvas width, so that each
// answer shows which line it belongs to.
Candidates fakeClassify(const Ink& ink, int count) {
    // Each candidate's text shows where it came from: the stroke count scores 1, the canvas width
    // 0.5 and 丨 0.1. The expected lines therefore read count, width, 丨 in that order; for kGood2
    // that is "2 200 丨".
    Candidates c{{QString::number(ink.strokes.size()), 1},
                 {QString::number(ink.canvas.width()), 0.5f},
                 {QStringLiteral("丨"), 0.1f}};
    // mid keeps the first count candidates, or all three when count is three or more;
    // keepsToTheCount passes 2 and gets "1 100".
    return c.mid(0, count);
}

// One stroke on a 100-wide canvas, so its answer starts "1 100"; kGood2 has two strokes on a
// 200-wide canvas, giving "2 200".
const char kGood1[] = "(character (value 一) (width 100) (height 100) (strokes ((10 50) (90 50))))";
const char kGood2[] = "(character (width 200) (height 200) (strokes ((10 10) (90 90)) ((90 10) (10 90))))";
} // namespace

class TestHandwritingLines : public QObject {
    Q_OBJECT
private slots:
    void answersEveryLine_data();
    void answersEveryLine();
    void keepsToTheCount();
};

void TestHandwritingLines::answersEveryLine_data() {
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<QStringList>("errors"); // one part of each message, in order
    const QByteArray g1(kGood1), g2(kGood2);
    QTest::newRow("two good lines") << g1 + "\n" + g2 + "\n"
                                    << QByteArray("1 100 丨\n2 200 丨\n") << QStringList();
    QTest::newRow("last line without a line feed")
        << g1 + "\n" + g2 << QByteArray("1 100 丨\n2 200 丨\n") << QStringList();
    // A bad line still yields an empty answer line, so answer n stays paired with input line n;
    // blank lines, by contrast, yield no answer line at all.
    QTest::newRow("bad line between good ones")
        << g1 + "\n(character (width 10)\n" + g2 + "\n"
        << QByteArray("1 100 丨\n\n2 200 丨\n")
        << QStringList{QStringLiteral("line 2: the line ends before its closing parenthesis")};
    QTest::newRow("blank lines are skipped") << "\n" + g1 + "\n   \n" + g2 + "\n"
                                             << QByteArray("1 100 丨\n2 200 丨\n") << QStringList();
    QTest::newRow("several bad lines, each named")
        << QByteArray("garbage\n") + g1 + "\n(character (width x) (height 1) (strokes ((1 1))))\r\n"
        << QByteArray("\n1 100 丨\n\n")
        << QStringList{QStringLiteral("line 1: expected"), QStringLiteral("line 3: width at offset 18")};
    QTest::newRow("Windows line ends") << g1 + "\r\n" + g2 + "\r\n"
                                       << QByteArray("1 100 丨\n2 200 丨\n") << QStringList();
    QTest::newRow("nothing") << QByteArray() << QByteArray() << QStringList();
}

void TestHandwritingLines::answersEveryLine() {
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, output);
    QFETCH(QStringList, errors);
    QBuffer in(&input), out, err;
    QVERIFY(in.open(QIODevice::ReadOnly) && out.open(QIODevice::WriteOnly) && err.open(QIODevice::WriteOnly));
    // run returns the number of bad lines, which must equal the number of messages written to err.
    const int bad = HandwritingLines(fakeClassify).run(in, out, err);
    QCOMPARE(out.data(), output);
    // Messages are matched in order and by their start only; the rest of each message may say
    // anything.
    const QStringList messages = QString::fromUtf8(err.data()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(bad, errors.size());
    QCOMPARE(messages.size(), errors.size());
    for (int i = 0; i < errors.size(); ++i)
        QVERIFY2(messages[i].startsWith(errors[i]), qPrintable(messages[i]));
}

void TestHandwritingLines::keepsToTheCount() {
    QByteArray input = QByteArray(kGood1) + "\n";
    QBuffer in(&input), out, err;
    QVERIFY(in.open(QIODevice::ReadOnly) && out.open(QIODevice::WriteOnly) && err.open(QIODevice::WriteOnly));
    HandwritingLines(fakeClassify, 2).run(in, out, err);
    QCOMPARE(out.data(), QByteArray("1 100\n"));
}

QTEST_APPLESS_MAIN(TestHandwritingLines)
#include "tst_handwritinglines.moc"
