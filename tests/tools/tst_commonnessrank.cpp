/*
 * Checks that CommonnessRank orders characters by commonness from a frequency list and Unihan
 * lines. Each row feeds both texts through addFrequencyList and addUnihanText and asks ranks for
 * the characters given in id order. It then expects one 1-based rank per character, places each
 * character at the slot its rank names, and compares the rebuilt string with the most-common-first
 * order.
 */
#include "CommonnessRank.h"

#include <QtTest>

// The commonness rank: the frequency list first, then kFrequency, then the general-standard
// level, then the rest, each group in id order.
class TestCommonnessRank : public QObject {
    Q_OBJECT
private slots:
    void ranks_data();
    void ranks();
};

namespace {
std::vector<char32_t> codePoints(const QString& text) {
    std::vector<char32_t> out;
    for (char32_t cp : text.toUcs4())
        out.push_back(cp);
    return out;
}
} // namespace

void TestCommonnessRank::ranks_data() {
    QTest::addColumn<QString>("list");     // lines of the frequency list
    QTest::addColumn<QString>("unihan");   // Unihan lines
    QTest::addColumn<QString>("idOrder");  // the indexed characters in id order
    QTest::addColumn<QString>("expected"); // the same characters, most common first
    const QString none;
    // 的, 一 and 江 sit at places 1, 2 and 577, so 的 comes first although id order puts 一 first.
    QTest::newRow("the list's own order, not the id order")
        << "1\t的\t7922684\n2\t一\t3050722\n577\t江\t56035\n"
        << none << "一的江"
        << "的一江";
    // 匠 is only in the list, 江 has a kFrequency value, 一 a kTGH level and 丁 nothing, so the groups
    // give 匠江一丁 against the id order 丁一江匠.
    QTest::newRow("the list before kFrequency before the level before the rest")
        << "1\t匠\t10\n"
        << "U+6C5F\tkFrequency\t3\nU+4E00\tkTGH\t2013:1\n"
        << "丁一江匠"
        << "匠江一丁";
    QTest::newRow("kFrequency by its value") << none << "U+6C5F\tkFrequency\t3\nU+6C34\tkFrequency\t1\n"
                                             << "江水"
                                             << "水江";
    // The level follows the number after the colon: 七 (3500) and 万 (2) both fall in level 1 and
    // keep id order, then 一 (3501), then 丁 (6501).
    QTest::newRow("levels: 3500 is level 1, 3501 level 2, 6501 level 3; by id within one")
        << none
        << "U+4E01\tkTGH\t2013:6501\nU+4E00\tkTGH\t2013:3501\nU+4E03\tkTGH\t2013:3500\n"
           "U+4E07\tkTGH\t2013:2\n"
        << "一丁七万"
        << "七万一丁";
    // 江 appears at places 1 and 3; keeping place 1 puts it before 河 at 2, where place 3 would put
    // it after.
    QTest::newRow("a character listed twice keeps its first place") << "1\t江\t9\n2\t河\t8\n3\t江\t7\n"
                                                                    << none << "江河"
                                                                    << "江河";
    // The two-character entry 江河, the comment and the blank line are skipped, so 河 takes its place
    // from the next line; kCangjie gives 江 no rank, leaving it among the rest.
    QTest::newRow("lines that are not the list's are skipped") << "# comment\n\n1\t江河\t9\n2\t河\t8\n"
                                                               << "U+6C5F\tkCangjie\tEM\nbroken line\n"
                                                               << "江河"
                                                               << "河江";
}

void TestCommonnessRank::ranks() {
    QFETCH(QString, list);
    QFETCH(QString, unihan);
    QFETCH(QString, idOrder);
    QFETCH(QString, expected);
    CommonnessRank rank;
    rank.addFrequencyList(list);
    rank.addUnihanText(unihan);
    const std::vector<char32_t> order = codePoints(idOrder);
    const QVector<int> ranks = rank.ranks(order);
    QCOMPARE(ranks.size(), int(order.size()));
    QList<char32_t> sorted(ranks.size());
    for (int i = 0; i < ranks.size(); ++i) {
        // Two characters sharing a rank would leave one slot of sorted at zero, which fails the
        // final comparison, so the ranks must be a permutation of 1..n.
        QVERIFY(ranks.at(i) >= 1 && ranks.at(i) <= ranks.size());
        sorted[ranks.at(i) - 1] = order.at(i);
    }
    QCOMPARE(QString::fromUcs4(sorted.constData(), sorted.size()), expected);
}

QTEST_MAIN(TestCommonnessRank)
#include "tst_commonnessrank.moc"
