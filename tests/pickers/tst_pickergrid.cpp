/*
 * Checks PickerGrid on its own: how it lays out stroke-count groups as header and item buttons
 * with pixel positions, the size of the area that holds them, and which item an arrow key moves
 * to. layout takes entries of stroke count and caption in table order, plus kRadicals or
 * kComponents, and returns buttons with each header before its group's items; extent and neighbour
 * work on that result. The expected numbers show headers at x 10 and items from x 42 in 30 × 24
 * cells. Radicals sit 20 to a row at a 32-pixel step, components 30 to a row at a 30-pixel step.
 * Rows are 24 apart, and each new group starts 23 below the last row.
 */
#include "PickerGrid.h"

#include <QtTest>

using PickerGrid::Entry;
// Position in the list of buttons (headers before their group's items) -> description.
using Expected = QMap<int, QString>;

namespace {
// "H 10,5 1" for a header, "I 42,5 一" for an item: kind, left, top, caption.
QString describe(const PickerGrid::Button& b) {
    return QStringLiteral("%1 %2,%3 %4")
        .arg(b.header ? QLatin1Char('H') : QLatin1Char('I'))
        .arg(b.geometry.left())
        .arg(b.geometry.top())
        .arg(b.caption);
}

// `count` entries of one stroke count, captioned strokes + "." + index.
QVector<Entry> group(const QString& strokes, int count) {
    QVector<Entry> entries;
    for (int i = 0; i < count; ++i)
        entries.append({strokes, strokes + QLatin1Char('.') + QString::number(i)});
    return entries;
}
} // namespace

class TestPickerGrid : public QObject {
    Q_OBJECT
private slots:
    void layout_data();
    void layout();
    void everyButtonHasTheSameSize();
    void extentHoldsEveryButton();
    void arrowKeys_data();
    void arrowKeys();
};

void TestPickerGrid::layout_data() {
    QTest::addColumn<QVector<Entry>>("entries");
    QTest::addColumn<bool>("components");
    QTest::addColumn<int>("headers");
    QTest::addColumn<int>("items");
    QTest::addColumn<Expected>("expected");

    // 21 radicals need two rows: index 20 (1.19) ends the first row at x 650 = 42 + 19 × 32, and
    // 1.20 opens the second at y 29 = 5 + 24; header 2 is 23 lower, at 52.
    QTest::newRow("group of 21 radicals")
        << group("1", 21) + group("2", 1) << false << 2 << 22
        << Expected{{0, "H 10,5 1"},      {1, "I 42,5 1.0"}, {20, "I 650,5 1.19"},
                    {21, "I 42,29 1.20"}, {22, "H 10,52 2"}, {23, "I 42,52 2.0"}};
    // Components fit 30 to a row, so 3.29 is at 912 = 42 + 29 × 30, and 4.1 is one 30-pixel step
    // right of 42.
    QTest::newRow("group of 31 components") << group("3", 31) + group("4", 2) << true << 2 << 33
                                            << Expected{{0, "H 10,5 3"},
                                                        {30, "I 912,5 3.29"},
                                                        {31, "I 42,29 3.30"},
                                                        {32, "H 10,52 4"},
                                                        {34, "I 72,52 4.1"}};
    // A row filled exactly by 20 opens no empty second row, so header 2 stands 23 below the first,
    // at 28.
    QTest::newRow("group of exactly 20 radicals") << group("1", 20) + group("2", 1) << false << 2 << 21
                                                  << Expected{{20, "I 650,5 1.19"}, {21, "H 10,28 2"}};
    // Entries with an empty stroke count get no header and come first, at y 6; the numbered groups
    // then begin at 29.
    QTest::newRow("empty stroke counts first")
        << group("", 2) + group("1", 1) + group("2", 1) << false << 2 << 4
        << Expected{
               {0, "I 42,6 .0"}, {1, "I 74,6 .1"}, {2, "H 10,29 1"}, {3, "I 42,29 1.0"}, {4, "H 10,52 2"}};
    QVector<Entry> seventeen;
    Expected headers;
    // Each group holds one item, so header k (counting from 1) is button 2(k − 1) at top 5 + 23(k
    // − 1); for 17 strokes that is button 32 at 373.
    for (int strokes = 1; strokes <= 17; ++strokes) {
        seventeen += group(QString::number(strokes), 1);
        // Past 12 strokes too, each header says its own count.
        headers.insert(2 * (strokes - 1),
                       QStringLiteral("H 10,%1 %2").arg(5 + 23 * (strokes - 1)).arg(strokes));
    }
    QTest::newRow("stroke counts 1 to 17") << seventeen << false << 17 << 17 << headers;
    // A table that skips counts: the thirteenth header says its count.
    QVector<Entry> sparse;
    for (int strokes = 2; strokes <= 28; strokes += 2)
        sparse += group(QString::number(strokes), 1);
    // 14 groups of even counts: header 12 is button 22 at 5 + 23 × 11 = 258 and says 24, and
    // header 13 is button 24 at 281 and says 26.
    QTest::newRow("thirteenth header of a sparse table")
        << sparse << false << 14 << 14 << Expected{{22, "H 10,258 24"}, {24, "H 10,281 26"}};

    QVector<Entry> manyGroups;
    for (int strokes = 1; strokes <= 30; ++strokes)
        manyGroups += group(QString::number(strokes), 2);
    // Only 27 of the 30 groups are laid out, giving 27 headers and 54 items; the 27th header is
    // button 3 × 26 = 78, at 5 + 23 × 26 = 603.
    QTest::newRow("more groups than headers")
        << manyGroups << true << 27 << 54 << Expected{{78, "H 10,603 27"}, {80, "I 72,603 27.1"}};
    // Radical items stop at 412. Group 1 keeps all 400 in 20 rows, its last row at 5 + 24 × 19 =
    // 461. Header 2 is button 401 at 484, followed by 12 of its 20 items, the last one (2.11) at
    // 42 + 11 × 32 = 394.
    QTest::newRow("more radicals than buttons") << group("1", 400) + group("2", 20) << false << 2 << 412
                                                << Expected{{401, "H 10,484 2"}, {413, "I 394,484 2.11"}};
    // Component items stop at 812, all taken by group 1, so group 2 gets no header; 1.811 is in
    // row 27, column 1 (811 = 27 × 30 + 1), at 5 + 24 × 27 = 653.
    QTest::newRow("more components than buttons")
        << group("1", 812) + group("2", 1) << true << 1 << 812 << Expected{{812, "I 72,653 1.811"}};
    QTest::newRow("empty table") << QVector<Entry>{} << false << 0 << 0 << Expected{};
}

void TestPickerGrid::layout() {
    QFETCH(QVector<Entry>, entries);
    QFETCH(bool, components);
    QFETCH(int, headers);
    QFETCH(int, items);
    QFETCH(Expected, expected);
    const auto buttons =
        PickerGrid::layout(entries, components ? PickerGrid::kComponents : PickerGrid::kRadicals);
    int h = 0;
    for (const auto& b : buttons)
        h += b.header ? 1 : 0;
    QCOMPARE(h, headers);
    // Items are counted as all buttons less the headers.
    QCOMPARE(buttons.size() - h, items);
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        // Checked first, so an index past the end fails with the expected description instead of
        // reaching at().
        QVERIFY2(it.key() < buttons.size(), qPrintable(it.value()));
        QCOMPARE(describe(buttons.at(it.key())), it.value());
    }
}

void TestPickerGrid::everyButtonHasTheSameSize() {
    // Headers are the same 30 × 24 as items.
    const auto buttons = PickerGrid::layout(group("1", 45) + group("2", 3), PickerGrid::kComponents);
    for (const auto& b : buttons)
        QCOMPARE(b.geometry.size(), QSize(30, 24));
}

void TestPickerGrid::extentHoldsEveryButton() {
    const auto buttons = PickerGrid::layout(group("1", 45) + group("2", 3), PickerGrid::kComponents);
    // Two rows of the first group (5 to 52), then the second group from 52 to 76; 30 columns end at 942.
    QCOMPARE(PickerGrid::extent(buttons), QSize(942, 76));
    // An empty layout gives a default-constructed QSize.
    QCOMPARE(PickerGrid::extent({}), QSize());
}

// The layout used by arrowKeys puts 1.0 to 1.19 in the row at y 5 and 1.20 to 1.22 at y 29, at x
// 42, 74 and 106. Header 2 is at 52, with 2.0 and 2.1 beside it.
void TestPickerGrid::arrowKeys_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("direction");
    QTest::addColumn<QString>("to");
    using D = PickerGrid::Direction;
    // Radicals: a group "1" of 23 (a full row of 20 and a row of 3), then "2" of 2.
    QTest::newRow("right within a row") << "1.0" << int(D::Right) << "1.1";
    QTest::newRow("right off a row's end") << "1.19" << int(D::Right) << "1.20";
    QTest::newRow("right into the next group") << "1.22" << int(D::Right) << "2.0";
    // At either end of the list the move stays put.
    QTest::newRow("right at the very end stays") << "2.1" << int(D::Right) << "2.1";
    QTest::newRow("left at the very start stays") << "1.0" << int(D::Left) << "1.0";
    QTest::newRow("left back a row") << "1.20" << int(D::Left) << "1.19";
    QTest::newRow("down to the same column") << "1.1" << int(D::Down) << "1.21";
    // From 1.15 at x 522, the short row below has nothing in that column, so the move lands on
    // that row's nearest item, 1.22 at 106.
    QTest::newRow("down into a short row: its nearest") << "1.15" << int(D::Down) << "1.22";
    // 1.21 at x 74 goes to 2.1, also at 74.
    QTest::newRow("down into the next group") << "1.21" << int(D::Down) << "2.1";
    QTest::newRow("down at the bottom stays") << "2.0" << int(D::Down) << "2.0";
    QTest::newRow("up from the next group") << "2.1" << int(D::Up) << "1.21";
    // 1.22 at x 106 goes up to 1.2, which also stands at 106.
    QTest::newRow("up from a short row") << "1.22" << int(D::Up) << "1.2";
    QTest::newRow("up at the top stays") << "1.5" << int(D::Up) << "1.5";
}

void TestPickerGrid::arrowKeys() {
    QFETCH(QString, from);
    QFETCH(int, direction);
    QFETCH(QString, to);
    const auto buttons = PickerGrid::layout(group("1", 23) + group("2", 2), PickerGrid::kRadicals);
    // Only item rects are passed, so neighbour's indices count items alone; captions keeps the
    // same order so each index can be named.
    QVector<QRect> items;
    QStringList captions;
    for (const auto& b : buttons) {
        if (b.header)
            continue;
        items.append(b.geometry);
        captions.append(b.caption);
    }
    const int next =
        PickerGrid::neighbour(items, int(captions.indexOf(from)), PickerGrid::Direction(direction));
    // value() yields an empty string for an index outside the list, so an out-of-range answer
    // fails the comparison rather than crashing.
    QCOMPARE(captions.value(next), to);
}

QTEST_GUILESS_MAIN(TestPickerGrid)
#include "tst_pickergrid.moc"
