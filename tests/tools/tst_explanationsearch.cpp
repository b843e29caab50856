/*
 * Checks the 反查 explanation search against a dictionary that initTestCase builds in a temporary
 * folder from FixtureSources and writes encrypted with kKey. Two connections open the same main
 * file. m_main is used as configured, while m_search also goes through ExplanationSearch::setUp.
 * Each search case must list the same rows in the same order on both connections before its
 * characters are compared as a set. The traditional-forms map is read from the dictionary's fanti
 * table and then extended by hand, and both pattern and listed depend on it, so initTestCase must
 * run first.
 */
#include "Connection.h"
#include "DictionaryBuilder.h"
#include "DictionarySchema.h"
#include "DictionaryWriter.h"
#include "ExplanationSearch.h"
#include "FixtureSources.h"
#include "Query.h"
#include "SearchStatements.h"

#include <QTemporaryDir>
#include <QtTest>

using SearchStatements::Mode;

namespace {
// Used by DictionaryWriter and again as each connection's EncryptionKey option, so the same string
// has to reach both.
const QString kKey = QStringLiteral("explanation-search-test-key");
}

// Mode 反查 on a dictionary built from the miniature sources: the English explanations as before,
// the 國語小字典 text without its zhuyin, and a simplified query in that traditional text; the
// same rows in the same order on the search's own connection as with the engine's own matching.
class TestExplanationSearch : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void pattern_data();
    void pattern();
    void search_data();
    void search();

private:
    // Runs the Explanation statement that forMode builds for the text on the given connection, and
    // returns column 2 of every row in result order.
    QStringList listed(Connection& dictionary, const QString& text);

    QTemporaryDir m_dir;
    Connection m_main;
    Connection m_search;
    // Maps a character to the string of its traditional forms; it is filled in initTestCase and
    // read by both traditionalPattern and forMode.
    SearchStatements::TraditionalForms m_forms;
};

void TestExplanationSearch::initTestCase() {
    const SourcePaths sources = FixtureSources::write(m_dir.path() + QStringLiteral("/sources"));
    const QString out = m_dir.path() + QStringLiteral("/dist");
    // The main file's name comes from DictionarySchema::kMainFile, under the dist folder the
    // writer fills.
    DictionaryWriter(out, kKey).write(DictionaryBuilder(sources).build());
    m_main.setDatabase(out + QLatin1Char('/') + QString::fromLatin1(DictionarySchema::kMainFile));
    m_main.setSpecificOption(QStringLiteral("EncryptionAlgorithm"), QStringLiteral("leAES256"));
    m_main.setSpecificOption(QStringLiteral("EncryptionKey"), kKey);
    // m_search opens the very file m_main names, but with its own options and the
    // ExplanationSearch setup, so the search cases can hold it against m_main.
    m_search.setDatabase(m_main.database());
    m_search.setSpecificOption(QStringLiteral("EncryptionAlgorithm"), QStringLiteral("leAES256"));
    m_search.setSpecificOption(QStringLiteral("EncryptionKey"), kKey);
    ExplanationSearch::setUp(m_search);
    Query forms(&m_main);
    forms.setSql(QStringLiteral("select zi, fanti from fanti"));
    forms.open();
    // Copies every fanti row, mapping zi (column 0) to fanti (column 1); the check below confirms
    // that the sources give 说 the form 說.
    for (int row = 0; row < forms.recordCount(); ++row)
        m_forms.insert(forms.valueText(row, 0), forms.valueText(row, 1));
    QCOMPARE(m_forms.value(QStringLiteral("说")), QStringLiteral("說"));
    // Forms as Unihan lists them, for the pattern's cases beyond the miniature sources.
    m_forms.insert(QStringLiteral("干"), QStringLiteral("乾干幹"));
    // Both characters lie outside the basic plane, so the pattern has to treat each surrogate pair
    // as one character.
    m_forms.insert(QStringLiteral("𬌗"), QStringLiteral("𧒽"));
}

QStringList TestExplanationSearch::listed(Connection& dictionary, const QString& text) {
    const SearchStatements::Statement st = SearchStatements::forMode(Mode::Explanation, text, m_forms);
    Query q(&dictionary);
    q.setSql(st.sql);
    // Parameters are bound exactly as forMode produced them for this SQL.
    q.setBindValues(st.params);
    q.open();
    QStringList out;
    for (int row = 0; row < q.recordCount(); ++row)
        out.append(q.valueText(row, 2));
    return out;
}

void TestExplanationSearch::pattern_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVariant>("pattern");
    // A null QVariant means traditionalPattern makes no pattern; English text and text that is
    // already traditional both give none.
    QTest::newRow("English: none") << "river" << QVariant();
    QTest::newRow("traditional text: none") << "說明" << QVariant();
    QTest::newRow("simplified") << "说明" << QVariant(QStringLiteral("*說明*"));
    // Worked: in 说%明_, 说 becomes 說, % becomes * and _ becomes ?, and the result is wrapped in * to
    // match anywhere: *說*明?*.
    QTest::newRow("wildcards keep their meaning") << "说%明_" << QVariant(QStringLiteral("*說*明?*"));
    // Glob metacharacters typed by the user are bracketed so that they match literally: * gives
    // [*], ? gives [?] and [ gives [[].
    QTest::newRow("glob characters match themselves") << "说*?[" << QVariant(QStringLiteral("*說[*][?][[]*"));
    // A letter becomes a class of both its cases, X giving [xX], so the glob ignores case.
    QTest::newRow("letters in either case") << "X说" << QVariant(QStringLiteral("*[xX]說*"));
    // All listed forms go into one bracket class, 干 giving [乾干幹], so a match on any of them
    // counts.
    QTest::newRow("several forms, the character among them")
        << "干" << QVariant(QStringLiteral("*[乾干幹]*"));
    QTest::newRow("a form outside the basic plane") << "𬌗" << QVariant(QStringLiteral("*𧒽*"));
}

void TestExplanationSearch::pattern() {
    QFETCH(QString, text);
    QFETCH(QVariant, pattern);
    const QVariant made = SearchStatements::traditionalPattern(text, m_forms);
    // The null states must agree; the strings are compared only when a pattern is expected.
    QCOMPARE(made.isNull(), pattern.isNull());
    if (!pattern.isNull())
        QCOMPARE(made.toString(), pattern.toString());
}

void TestExplanationSearch::search_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("characters");
    QTest::newRow("Chinese text, without its zhuyin") << "河流" << QStringList{"水", "江"};
    QTest::newRow("one sense's words") << "大的河流" << QStringList{"江"};
    QTest::newRow("traditional query") << "說明" << QStringList{"說", "说"};
    // The simplified query must reach the same two characters as the traditional one, through the
    // traditional text.
    QTest::newRow("simplified query finds the traditional text") << "说明" << QStringList{"說", "说"};
    QTest::newRow("zhuyin is not searched") << "ㄐㄧㄤ" << QStringList{};
    QTest::newRow("English as before") << "river" << QStringList{"水", "江"};
    QTest::newRow("English in capitals") << "RIVER" << QStringList{"水", "江"};
    QTest::newRow("English classifier in the entry's script") << "量词：条" << QStringList{"江"};
    QTest::newRow("quote finds nothing") << "'" << QStringList{};
    // Here _ stands for one character and % for any run, as the pattern cases show, so 大_河% still
    // finds 江.
    QTest::newRow("wildcards as typed") << "大_河%" << QStringList{"江"};
}

void TestExplanationSearch::search() {
    QFETCH(QString, text);
    QFETCH(QStringList, characters);
    QStringList found = listed(m_search, text);
    // The two connections must first agree row by row and in order; only then are both lists
    // sorted, so the expected list need not follow the query's order.
    QCOMPARE(found, listed(m_main, text));
    found.sort();
    characters.sort();
    QCOMPARE(found, characters);
}

QTEST_GUILESS_MAIN(TestExplanationSearch)
#include "tst_explanationsearch.moc"
