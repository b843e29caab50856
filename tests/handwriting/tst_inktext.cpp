// The text form of a drawn character, as the command-line program reads it, and the frame the
// recogniser places every character in.
#include "InkFrame.h"
#include "InkText.h"

#include <QtTest>

// Each test parses or formats in memory. QTEST_APPLESS_MAIN below runs them without an application
// object.
class TestInkText : public QObject {
    Q_OBJECT
private slots:
    void parsesGoodLines_data();
    void parsesGoodLines();
    void refusesBadLines_data();
    void refusesBadLines();
    void formatReadsBack();
    void frameCentresAndScales_data();
    void frameCentresAndScales();
};

// Each row gives a line and the value, canvas size and per-stroke point counts that parsing it
// should give.
void TestInkText::parsesGoodLines_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QSizeF>("canvas");
    QTest::addColumn<QVector<int>>("pointsPerStroke");
    QTest::newRow("full")
        << "(character (value 永) (width 1000) (height 1000) (strokes ((1 2) (3 4)) ((5 6))))"
        << "永" << QSizeF(1000, 1000) << QVector<int>{2, 1};
    // Without a (value …) part, parsing leaves value empty while the rest still parses.
    QTest::newRow("no value") << "(character (width 300) (height 200) (strokes ((10 20) (30 40) (50 60))))"
                              << "" << QSizeF(300, 200) << QVector<int>{3};
    // The parts may come in any order. Spaces and tabs are allowed around and between the
    // parentheses, including before the head and after the final parenthesis.
    QTest::newRow("parts in another order, spaces and tabs")
        << "  ( character\t(strokes ( (1 1)(2 2) ) )  (height 50)(width 60) (value 一) )  "
        << "一" << QSizeF(60, 50) << QVector<int>{2};
    // Negative coordinates parse even though they fall outside the 10 by 10 canvas.
    QTest::newRow("negative coordinates") << "(character (width 10) (height 10) (strokes ((-1 -2) (3 4))))"
                                          << "" << QSizeF(10, 10) << QVector<int>{2};
}

void TestInkText::parsesGoodLines() {
    QFETCH(QString, line);
    QFETCH(QString, value);
    QFETCH(QSizeF, canvas);
    QFETCH(QVector<int>, pointsPerStroke);
    InkText::Parsed parsed;
    QString error;
    QVERIFY2(InkText::parse(line, &parsed, &error), qPrintable(error));
    QCOMPARE(parsed.value, value);
    QCOMPARE(parsed.ink.canvas, canvas);
    // Only the point count of each stroke is compared, in order, which checks how the points were
    // grouped without checking their coordinates.
    QVector<int> counts;
    for (const auto& stroke : parsed.ink.strokes)
        counts.append(stroke.size());
    QCOMPARE(counts, pointsPerStroke);
}

// Each row's message only needs to appear somewhere in the error, not match it whole.
void TestInkText::refusesBadLines_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("message"); // a part of the one-sentence error
    QTest::newRow("empty") << "   "
                           << "empty";
    QTest::newRow("not a list") << "永"
                                << "expected \"(character\"";
    QTest::newRow("another head") << "(char (width 1) (height 1) (strokes ((1 1))))"
                                  << "does not start";
    QTest::newRow("unclosed") << "(character (width 10) (height 10) (strokes ((1 1)"
                              << "ends before";
    QTest::newRow("extra closing") << "(character (width 10) (height 10) (strokes ((1 1)))))"
                                   << "after the closing";
    QTest::newRow("no strokes") << "(character (width 10) (height 10))"
                                << "no (strokes …)";
    QTest::newRow("no size") << "(character (strokes ((1 1))))"
                             << "no (width …), (height …)";
    QTest::newRow("stroke without points") << "(character (width 10) (height 10) (strokes ()))"
                                           << "stroke 1";
    QTest::newRow("point of three numbers") << "(character (width 10) (height 10) (strokes ((1 2 3))))"
                                            << "is not (x y)";
    // Offsets count from zero. In this line the y is character 47, after "(character " (0 to 10),
    // "(width 10) " (11 to 21), "(height 10) " (22 to 33), "(strokes " (34 to 42) and "((1 " (43
    // to 46).
    QTest::newRow("letters for a number") << "(character (width 10) (height 10) (strokes ((1 y))))"
                                          << "y at offset 47 is not an integer";
    QTest::newRow("zero width") << "(character (width 0) (height 10) (strokes ((1 1))))"
                                << "must be positive";
    // Offset 11 is where "(colour" opens, just after "(character ".
    QTest::newRow("unknown part") << "(character (colour red) (width 1) (height 1) (strokes ((1 1))))"
                                  << "unknown part at offset 11";
    // (value …) must hold a single atom, so two atoms are refused.
    QTest::newRow("value of two atoms") << "(character (value a b) (width 1) (height 1) (strokes ((1 1))))"
                                        << "(value …)";
    // The nesting is refused with its own message instead of being parsed.
    QTest::newRow("deep nesting") << "(character (strokes ((((((((((1 1))))))))))))"
                                  << "nested too deeply";
}

void TestInkText::refusesBadLines() {
    QFETCH(QString, line);
    QFETCH(QString, message);
    InkText::Parsed parsed;
    QString error;
    QVERIFY(!InkText::parse(line, &parsed, &error));
    QVERIFY2(error.contains(message), qPrintable(error));
    // The error must be one sentence on one line.
    QVERIFY(!error.contains(QLatin1Char('\n')));
}

void TestInkText::formatReadsBack() {
    Ink ink;
    ink.canvas = QSizeF(320, 320);
    // format writes whole numbers, so 10.4 becomes 10 and 20.6 becomes 21. The parts come out in
    // the order value, width, height, strokes.
    ink.strokes = {{QPointF(10.4, 20.6), QPointF(30, 40)}, {QPointF(5, 5)}};
    InkText::Parsed parsed;
    QString error;
    QCOMPARE(InkText::format(ink, QStringLiteral("永")),
             QStringLiteral(
                 "(character (value 永) (width 320) (height 320) (strokes ((10 21) (30 40)) ((5 5))))"));
    // Without a value argument, format leaves out the value part, and the line it writes still
    // parses back.
    QVERIFY2(InkText::parse(InkText::format(ink), &parsed, &error), qPrintable(error));
    QCOMPARE(parsed.value, QString());
    QCOMPARE(parsed.ink.strokes.size(), 2);
    QCOMPARE(parsed.ink.strokes[0][1], QPointF(30, 40));
}

void TestInkText::frameCentresAndScales_data() {
    QTest::addColumn<QVector<QPointF>>("points");
    QTest::addColumn<QRectF>("bounds");
    // lo and hi bound a centred square of side s * f inside the s by s frame: lo = s(1 − f)/2 and
    // hi = s − lo.
    const double s = InkFrame::kSide, f = InkFrame::kFill;
    const double lo = s * (1 - f) / 2, hi = s - lo;
    // The frame is fitted to the points' own bounding box, not to the 400 canvas. So a 10 by 10
    // square in the corner still fills lo to hi on both axes.
    QTest::newRow("small square in a corner")
        << QVector<QPointF>{{0, 0}, {10, 10}} << QRectF(QPointF(lo, lo), QPointF(hi, hi));
    // The longer side fills lo to hi, and a line with no height sits at s/2.
    QTest::newRow("wide line keeps its proportions")
        << QVector<QPointF>{{100, 50}, {300, 50}} << QRectF(QPointF(lo, s / 2), QPointF(hi, s / 2));
    // The shape is 50 wide and 200 tall. Height fills s * f, and width scales by the same factor
    // to 50/200 · s * f = s * f/4, which is s * f/8 on each side of the centre.
    QTest::newRow("tall shape") << QVector<QPointF>{{0, 0}, {50, 200}}
                                << QRectF(QPointF(s / 2 - s * f / 8, lo), QPointF(s / 2 + s * f / 8, hi));
    // A single point has no extent to scale, so it lands exactly at the centre.
    QTest::newRow("a dot stays a dot in the middle")
        << QVector<QPointF>{{7, 7}} << QRectF(QPointF(s / 2, s / 2), QPointF(s / 2, s / 2));
}

void TestInkText::frameCentresAndScales() {
    QFETCH(QVector<QPointF>, points);
    QFETCH(QRectF, bounds);
    Ink ink;
    ink.canvas = QSizeF(400, 400);
    ink.strokes = {points};
    const Ink framed = InkFrame::framed(ink);
    QCOMPARE(framed.canvas, QSizeF(InkFrame::kSide, InkFrame::kSide));
    // Scans every framed point for the smallest and largest x and y, which together give its
    // bounding box.
    QPointF low = framed.strokes[0][0], high = low;
    for (const QPointF& p : framed.strokes[0]) {
        low = QPointF(std::min(low.x(), p.x()), std::min(low.y(), p.y()));
        high = QPointF(std::max(high.x(), p.x()), std::max(high.y(), p.y()));
    }
    QCOMPARE(low, bounds.topLeft());
    QCOMPARE(high, bounds.bottomRight());
}

QTEST_APPLESS_MAIN(TestInkText)
#include "tst_inktext.moc"
