// The variant links shared by the entry pages and the add-on: one relation per pair, both ways.

#include "CharBlocks.h"
#include "DictionaryBuilder.h"
#include "FixtureSources.h"
#include "RadicalTable.h"
#include "UnihanData.h"
#include "VariantGraph.h"
#include "VariantTable.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// Unihan 15.0's statements about these characters, cut down to the fields the graph reads.
const char kVariants[] =
    // 门 門: simplified/traditional, and also semantic and specialized semantic variants.
    "U+95E8\tkSemanticVariant\tU+9580<kMeyerWempe\nU+95E8\tkSpecializedSemanticVariant\tU+9580<kFenn\n"
    "U+95E8\tkTraditionalVariant\tU+9580\n"
    "U+9580\tkSemanticVariant\tU+95E8<kMeyerWempe\nU+9580\tkSimplifiedVariant\tU+95E8\n"
    "U+9580\tkSpecializedSemanticVariant\tU+95E8<kFenn\n"
    // 为 為 爲: 爲 is a variant of the traditional form only.
    "U+4E3A\tkTraditionalVariant\tU+70BA\n"
    "U+70BA\tkSemanticVariant\tU+7232<kHKGlyph\nU+70BA\tkSimplifiedVariant\tU+4E3A\n"
    "U+7232\tkSemanticVariant\tU+70BA<kHKGlyph\n"
    // 污 汙 汚: two semantic steps.
    "U+6C61\tkSemanticVariant\tU+6C59<kLau\n"
    "U+6C59\tkSemanticVariant\tU+6C61<kLau U+6C5A<kMatthews\n"
    "U+6C5A\tkSemanticVariant\tU+6C59<kMatthews\n"
    // 里 裡 裏: the traditional form in Unihan is 裡; 裏 is its semantic variant.
    "U+91CC\tkSimplifiedVariant\tU+91CC\nU+91CC\tkTraditionalVariant\tU+88E1 U+91CC\n"
    "U+88E1\tkSemanticVariant\tU+88CF<kHKGlyph\nU+88E1\tkSimplifiedVariant\tU+88E1 U+91CC\n"
    "U+88E1\tkTraditionalVariant\tU+88E1\n"
    "U+88CF\tkSemanticVariant\tU+88E1<kHKGlyph\n"
    // 钟 锺 share the traditional form 鍾.
    "U+949F\tkTraditionalVariant\tU+9418 U+937E\nU+953A\tkTraditionalVariant\tU+937E\n"
    "U+937E\tkSimplifiedVariant\tU+949F U+953A\nU+9418\tkSimplifiedVariant\tU+949F\n"
    // 衆 𬑔 𠂝 帀: a chain that drifts to another character after two steps.
    "U+8846\tkSemanticVariant\tU+2C454<kFennIndex\nU+2C454\tkZVariant\tU+2009D\n"
    "U+2009D\tkSemanticVariant\tU+5E00<kLau\n"
    // 说 說: a shape variant of the traditional form outside the indexed characters.
    "U+8BF4\tkTraditionalVariant\tU+8AAA\nU+8AAA\tkZVariant\tU+8AAC\n";

// The characters the graph is built over. The last two have no Unihan lines at all and are linked
// only by the pair passed to the constructor. U+8AAC, the shape variant named on 說's line, is
// absent, so the 说 row shows nothing beyond 說.
const char32_t kIndexed[] = {0x95E8,  0x9580,  0x4E3A, 0x70BA, 0x7232, 0x6C61, 0x6C59, 0x6C5A,
                             0x91CC,  0x88E1,  0x88CF, 0x949F, 0x953A, 0x937E, 0x9418, 0x8846,
                             0x2C454, 0x2009D, 0x5E00, 0x8BF4, 0x8AAA, 0x7FA3, 0x7FA4};

// The test rows give characters as text, and this turns each one into the code point the graph
// takes.
char32_t cp(const QString& character) {
    return CharBlocks::singleCodePoint(character);
}

} // namespace

// Runs VariantGraph on the fixture statements. It checks each character's labelled links, that
// every link has its reverse, and that both VariantTable and the whole DictionaryBuilder output
// agree with the graph. Every test reads m_unihan and m_graph, which initTestCase builds once.
class TestVariantGraph : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void labels_data();
    void labels();
    void everyLinkGoesBothWays();
    void addOnEntriesCarryTheSameLinks();
    void entryPagesShowTheAddOnsLinks();

private:
    QString linksText(char32_t character) const;

    UnihanData m_unihan;
    std::unique_ptr<VariantGraph> m_graph;
};

void TestVariantGraph::initTestCase() {
    // The statements are added first, then the graph is built from m_unihan.
    m_unihan.addText(QString::fromUtf8(kVariants));
    // 羣 is described as a variant of 群 by the explanation only.
    m_graph = std::make_unique<VariantGraph>(m_unihan,
                                             std::vector<char32_t>(std::begin(kIndexed), std::end(kIndexed)),
                                             QVector<QPair<char32_t, char32_t>>{{0x7FA3, 0x7FA4}});
}

// Each link becomes its label followed by the character, in the order links() returns, with spaces
// between. So the expected strings pin that order too: for 为, the direct 繁体 link comes before the
// 异体 link reached through 為.
QString TestVariantGraph::linksText(char32_t character) const {
    QStringList out;
    for (const VariantGraph::Link& l : m_graph->links(character))
        out.append(VariantEntry::relationLabel(l.relation) + CharBlocks::characterText(l.codePoint));
    return out.join(QLatin1Char(' '));
}

void TestVariantGraph::labels_data() {
    QTest::addColumn<QString>("character");
    QTest::addColumn<QString>("links");
    // Unihan also gives 门 and 門 semantic and specialized semantic links to each other. Since a
    // pair keeps one relation, only the simplified/traditional one is expected.
    QTest::newRow("门: 繁体 and nothing else") << "门"
                                               << "繁体門";
    QTest::newRow("門: 简体 and nothing else") << "門"
                                               << "简体门";
    // 为 has no statement about 爲. 爲 is reached through 為's semantic line and is labelled 异体, while
    // 為 stays 繁体.
    QTest::newRow("为 takes in its traditional form's variant") << "为"
                                                                << "繁体為 异体爲";
    QTest::newRow("爲 back to 为") << "爲"
                                   << "异体為 异体为";
    QTest::newRow("污: two semantic steps") << "污"
                                            << "异体汙 异体汚";
    QTest::newRow("汚") << "汚"
                        << "异体汙 异体污";
    // 里's lines list 里 itself as both its simplified and its traditional form; that self-reference
    // gives no link.
    QTest::newRow("里: Unihan's traditional form, and 裏 beside it") << "里"
                                                                     << "繁体裡 异体裏";
    QTest::newRow("裏") << "裏"
                        << "异体裡 异体里";
    // 鍾 is the traditional form of both 钟 and 锺, yet sharing it does not link the two simplified
    // forms to each other.
    QTest::newRow("钟: no link to 锺 through 鍾") << "钟"
                                                  << "繁体鐘 繁体鍾";
    QTest::newRow("锺") << "锺"
                        << "繁体鍾";
    QTest::newRow("鍾: two simplified forms") << "鍾"
                                              << "简体钟 简体锺";
    // The chain runs 衆 to 𬑔 to 𠂝 to 帀. From 衆, 𠂝 is two steps away and 帀 three, so 帀 is dropped.
    QTest::newRow("衆: two steps, not three") << "衆"
                                              << "异体𬑔 异体𠂝";
    // 𠂝's direct kZVariant tie to 𬑔 keeps the shape label, while 衆, two steps away, is labelled
    // 异体.
    QTest::newRow("𠂝") << "𠂝"
                        << "异体帀 异体衆 字形变体𬑔";
    QTest::newRow("帀 does not reach 衆") << "帀"
                                          << "异体𠂝 异体𬑔";
    QTest::newRow("说: 說's shape variant is not indexed") << "说"
                                                           << "繁体說";
    // These two rows come only from the constructor's third argument, and they show up both ways
    // as 异体.
    QTest::newRow("羣 from the explanation") << "羣"
                                             << "异体群";
    QTest::newRow("群 back") << "群"
                             << "异体羣";
}

void TestVariantGraph::labels() {
    QFETCH(QString, character);
    QTEST(linksText(cp(character)), "links");
}

// For every character, no target may appear twice, and the target must hold the reverse link.
// Traditional and Simplified swap in that reverse, and every other relation stays the same, so 门's
// 繁体門 requires 門 to carry 简体门.
void TestVariantGraph::everyLinkGoesBothWays() {
    int links = 0;
    for (char32_t a : m_graph->characters()) {
        QSet<char32_t> seen;
        for (const VariantGraph::Link& l : m_graph->links(a)) {
            ++links;
            QVERIFY2(!seen.contains(l.codePoint), "one relation per pair");
            seen.insert(l.codePoint);
            VariantEntry::Relation back = l.relation;
            if (back == VariantEntry::Traditional)
                back = VariantEntry::Simplified;
            else if (back == VariantEntry::Simplified)
                back = VariantEntry::Traditional;
            const QVector<VariantGraph::Link> reverse = m_graph->links(l.codePoint);
            QVERIFY2(std::any_of(
                         reverse.begin(), reverse.end(),
                         [&](const VariantGraph::Link& r) { return r.codePoint == a && r.relation == back; }),
                     qPrintable(CharBlocks::characterText(a) + CharBlocks::characterText(l.codePoint)));
        }
    }
    // The labels_data rows alone list 29 links. The floor therefore also needs links on characters
    // those rows leave out, such as 為, and it stops an empty graph from passing.
    QVERIFY(links > 30);
}

// VariantTable::build must give as many entries as the graph has characters. Each entry's links
// must match the graph's index by index, in relation and in the name VariantEntry::nameOf gives.
void TestVariantGraph::addOnEntriesCarryTheSameLinks() {
    const QVector<VariantEntry> entries = VariantTable::build(m_unihan, RadicalTable(), *m_graph);
    QCOMPARE(entries.size(), static_cast<int>(m_graph->characters().size()));
    for (const VariantEntry& e : entries) {
        const QVector<VariantGraph::Link> links = m_graph->links(cp(e.zi));
        QCOMPARE(e.links.size(), links.size());
        for (int i = 0; i < links.size(); ++i) {
            QCOMPARE(e.links[i].relation, links[i].relation);
            QCOMPARE(e.links[i].name, VariantEntry::nameOf(links[i].codePoint));
        }
    }
}

// Builds the whole dictionary from the fixture sources in a temporary folder. For each record it
// rebuilds the labelled list from the record's five variant lists and compares it with that
// character's add-on entry.
void TestVariantGraph::entryPagesShowTheAddOnsLinks() {
    QTemporaryDir dir;
    const DictionaryContent content =
        DictionaryBuilder(FixtureSources::write(dir.path() + QStringLiteral("/sources"))).build();
    // Maps each add-on character to its labelled links, in the entry's own order.
    QHash<QString, QStringList> addOn;
    for (const VariantEntry& e : content.variants) {
        for (const VariantEntry::Link& l : e.links)
            addOn[e.zi].append(VariantEntry::relationLabel(l.relation) + l.name);
    }
    int withVariants = 0;
    // A record without an add-on entry gets an empty list from value(), so it must show no
    // variants either.
    for (const CharRecord& r : content.records) {
        QStringList shown;
        // Each listed variant goes through cp, so each string in these lists must be a single code
        // point.
        const auto add = [&](VariantEntry::Relation relation, const QStringList& characters) {
            for (const QString& c : characters)
                shown.append(VariantEntry::relationLabel(relation) + VariantEntry::nameOf(cp(c)));
        };
        // The lists are compared in order, so the add-on's links must come in this same relation
        // order: traditional, simplified, semantic, specialized, shape.
        add(VariantEntry::Traditional, r.traditional);
        add(VariantEntry::Simplified, r.simplified);
        add(VariantEntry::Semantic, r.otherVariants);
        add(VariantEntry::SpecializedSemantic, r.specializedVariants);
        add(VariantEntry::Shape, r.shapeVariants);
        withVariants += !shown.isEmpty();
        QCOMPARE(shown, addOn.value(r.zi));
    }
    // 说 說 and 水 氵 in the sample.
    QCOMPARE(withVariants, 4);
}

QTEST_GUILESS_MAIN(TestVariantGraph)
#include "tst_variantgraph.moc"
