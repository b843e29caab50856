/*
 * Checks the order in which ExplanationRanking sorts rows for a search through the explanations.
 * For each case, one ranking is built from the query and a two-entry table of simplified to
 * traditional forms. A key is made for each row from its character, text, frequency rank and
 * position, the keys are sorted, and the characters are read off in their new order. Since every
 * case lists its rows in rank order, the expected strings show which text features outrank
 * commonness. init turns any warning into a failure, so queries that make no valid expression must
 * be handled silently.
 */
#include "ExplanationRanking.h"

#include <QtTest>
#include <algorithm>

// rank grows as a character gets less common, as the ascending ranks in each case show.
// Q_DECLARE_METATYPE lets QVector<Row> be a test column.
struct Row {
    const char* character;
    const char* text;
    int rank;
};
Q_DECLARE_METATYPE(Row)

// The order of mode 反查 on texts shaped as the dictionary's search text: English lines
// "reading　sense", then 國語小字典 entries, one a line, with numbered senses and examples.
class TestExplanationRanking : public QObject {
    Q_OBJECT
private slots:
    // The pattern "." matches any warning message at all.
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral("."))); }
    void order_data();
    void order();
};

void TestExplanationRanking::order_data() {
    QTest::addColumn<QString>("query");
    QTest::addColumn<QVector<Row>>("rows");
    QTest::addColumn<QString>("expected"); // the characters in order
    // Each case lists the rows most common first, so that the rank alone would give that order.
    QTest::newRow("first sense before later ones, whatever the rank")
        << "river"
        << QVector<Row>{{"道", "dào　road\r\ndào　classifier for rivers", 1}, {"河", "hé　river", 50}}
        << "河道";
    // 川's "river; creek" and 江's "river" hold river as a whole gloss between separators, so both
    // come before 派, whose gloss only contains the word.
    QTest::newRow("a whole gloss before a word in a longer one")
        << "river"
        << QVector<Row>{{"派", "pài　tributary of a river", 1},
                        {"川", "chuān　river; creek", 50},
                        {"江", "jiāng　river", 60}}
        << "川江派";
    QTest::newRow("a whole gloss before a word, in a rare character too")
        << "river"
        << QVector<Row>{{"派", "pài　tributary; branch of a river", 532},
                        {"河", "hé　river", 700},
                        {"𬇹", "shěn　river", 50000}}
        << "河𬇹派";
    QTest::newRow("Chinese: the kind a sense names before a mention")
        << "動物"
        << QVector<Row>{{"頭", "(1) 動物脖子以上的部分。", 1},
                        {"牛", "(1) 哺乳類動物。體型大。", 9},
                        {"馬", "(1) 動物名。脊椎動物。", 10}}
        << "牛馬頭";
    // "riverside" holds river only as part of a word, while "a river rising" has it as a word of
    // its own.
    QTest::newRow("a word before part of one")
        << "river" << QVector<Row>{{"滨", "bīn　riverside", 1}, {"涌", "yǒng　a river rising", 2}} << "涌滨";
    QTest::newRow("\"to\" and articles start a gloss")
        << "go up"
        << QVector<Row>{{"起", "qǐ　the will to go up high", 1}, {"上", "shàng　to go up; on top", 2}}
        << "上起";
    // 南's second line starts a new reading, nán, so "south" there counts as a first sense and
    // beats 北's later line.
    QTest::newRow("the first line of each reading is a first sense")
        << "south"
        << QVector<Row>{{"北", "běi　north\r\nběi　south of the north", 1},
                        {"南", "nā　namas (Sanskrit)\r\nnán　south", 2}}
        << "南北";
    // Jiāng on 姜's second line counts as the reading jiāng again, so "surname Jiang" is a later
    // sense, and 江's first line wins.
    QTest::newRow("a name's reading is the same reading")
        << "Jiang"
        << QVector<Row>{{"姜", "jiāng　ginger\r\nJiāng　surname Jiang", 1}, {"江", "jiāng　Jiang river", 2}}
        << "江姜";
    QTest::newRow("Chinese: first numbered sense before later ones")
        << "動物"
        << QVector<Row>{{"物", "(1) 東西。如：「萬物」。 (2) 指動物。", 1},
                        {"馬", "(1) 動物名。如：「馬匹」。 (2) 人馬。", 40}}
        << "馬物";
    QTest::newRow("Chinese: a definition before an example")
        << "動物"
        << QVector<Row>{{"人", "(1) 高等動物。如：「人類」。", 1},
                        {"物", "東西。如：「動物」、「植物」。", 2},
                        {"獸", "(1) 泛指哺乳類。 (2) 野生動物。", 3}}
        << "人獸物";
    QTest::newRow("Chinese: after the quotations, definition again")
        << "鳥" << QVector<Row>{{"分", "(1) 分開。如：「分鳥」。", 1}, {"鴿", "如：「鴿子」。一種鳥類。", 9}}
        << "鴿分";
    QTest::newRow("a simplified query finds the traditional text")
        << "动物" << QVector<Row>{{"物", "(1) 東西。如：「動物」。", 1}, {"马", "(1) 動物名。", 40}}
        << "马物";
    QTest::newRow("the character itself first, and its simplified form")
        << "鳥"
        << QVector<Row>{{"飞", "(1) 鳥類鼓動翅膀。", 1},
                        {"鸟", "長尾飛禽的總稱。", 50},
                        {"鳥", "長尾飛禽的總稱。", 60}}
        << "鸟鳥飞";
    // As in SQL LIKE, "_" matches one character and "%" any run. "r_ver%" therefore matches river
    // in both rows, but only as a later sense in 道.
    QTest::newRow("wildcards as the search reads them")
        << "r_ver%" << QVector<Row>{{"道", "dào　road\r\ndào　river bend", 1}, {"河", "hé　river", 50}}
        << "河道";
    // "%" also spans the CRLF between 道's lines, and that match is put after 路's match within one
    // line.
    QTest::newRow("across lines: found, but last")
        << "road%river"
        << QVector<Row>{{"道", "dào　road\r\ndào　river", 1}, {"路", "lù　road by the river", 50}} << "路道";
    // Texts that make no valid expression rank by the other keys, quietly.
    const QVector<Row> common{{"江", "jiāng　river", 1}, {"鸟", "niǎo　bird", 2}};
    QTest::newRow("a lone surrogate") << QStringLiteral("river") + QChar(0xD800) << common << "江鸟";
    QTest::newRow("too long for an expression") << QStringLiteral("鸟").repeated(20000) << common << "江鸟";
}

void TestExplanationRanking::order() {
    QFETCH(QString, query);
    QFETCH(QVector<Row>, rows);
    QFETCH(QString, expected);
    // Lets a simplified query match traditional text: 动物 finds 動物 and 鸟 finds 鳥.
    const SearchStatements::TraditionalForms forms{{QStringLiteral("动"), QStringLiteral("動")},
                                                   {QStringLiteral("鸟"), QStringLiteral("鳥")}};
    const ExplanationRanking ranking(query, forms);
    std::vector<std::pair<ExplanationRanking::Key, QString>> keys;
    for (int i = 0; i < rows.size(); ++i) {
        const Row& r = rows.at(i);
        keys.push_back({ranking.key(QString::fromUtf8(r.character), QString::fromUtf8(r.text), r.rank, i),
                        QString::fromUtf8(r.character)});
    }
    // std::sort is not stable, so the expected order must come from the keys alone.
    std::sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QString order;
    for (const auto& k : keys)
        order += k.second;
    QCOMPARE(order, expected);
}

QTEST_GUILESS_MAIN(TestExplanationRanking)
#include "tst_explanationranking.moc"
