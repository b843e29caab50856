// The literal-run matcher against the engine's own LIKE and GLOB: the same answer for every
// pattern and text, hand-picked and generated, and the same through SQL once installed.
#include "TextMatch.h"

#include <QRandomGenerator>
#include <QtTest>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace {

// A connection of the engine's own, whose like() and glob() are the reference.
class Engine {
public:
    Engine() {
        sqlite3_open(":memory:", &m_db);
        sqlite3_prepare_v2(m_db, "select like(?1, ?2), glob(?1, ?2)", -1, &m_both, nullptr);
    }
    ~Engine() {
        sqlite3_finalize(m_both);
        sqlite3_close(m_db);
    }
    std::pair<bool, bool> match(const std::string& pattern, const std::string& text) {
        sqlite3_reset(m_both);
        sqlite3_bind_text(m_both, 1, pattern.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(m_both, 2, text.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_step(m_both);
        return {sqlite3_column_int(m_both, 0) != 0, sqlite3_column_int(m_both, 1) != 0};
    }
    sqlite3* db() const { return m_db; }

private:
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_both = nullptr;
};

// Patterns that reach each rule: literal runs with and without case, wildcards at either end
// and between, sets with ranges, inversion, "]" and "-" as members, unclosed sets, characters
// of two, three and four bytes.
const char* const kPatterns[] = {
    "",          "%",          "%%",         "_",
    "__",        "*",          "?",          "a",
    "A",         "%a%",        "%A%",        "a%",
    "%a",        "a%b",        "a_b",        "%_%",
    "%__%",      "%water%",    "%WaTeR%",    "water",
    "wa%er",     "%河流%",     "%河%流%",    "河%",
    "%流",       "%头发%",     "_河%",       "%河_",
    "*河流*",    "*頭[發髮]*", "*[发發髮]*", "*[头頭][发發髮]*",
    "[a-c]*",    "*[^a-c]",    "[]]*",       "*[]a]*",
    "[^]]*",     "*[a-]*",     "*[-a]*",     "[z-a]*",
    "*[a-c-e]*", "[",          "*[",         "a[b",
    "*[abc",     "[^",         "*?*",        "?*?",
    "**a**",     "*a*b*c*",    "%a%b%c%",    "a*",
    "*A*",       "*[aA]*",     "%𠀀%",       "*𠀀*",
    "%é%",       "%É%",        "[é-ë]*",     "*[一-鿿]*",
    "%[%",       "*[[]*",      "%]%",        "%*%",
    "*%*",       "%?%",        "*_*",        "%\xe6\xb2\xb3_%",
};

const char* const kTexts[] = {
    "",
    "a",
    "A",
    "b",
    "ab",
    "ba",
    "abc",
    "aXbYc",
    "water",
    "Water",
    "underwater",
    "WATERS",
    "river water",
    "河流",
    "大的河流。",
    "河水流",
    "流河",
    "头发",
    "頭髮",
    "頭發",
    "白頭髮",
    "头頭发",
    "]",
    "]a",
    "-",
    "a-b",
    "[",
    "[a]",
    "%",
    "_",
    "*",
    "?",
    "𠀀",
    "x𠀀y",
    "é",
    "É",
    "ë",
    "中文abc",
    "jiāng　river\r\n江",
    "(1)大的河流。如：「長江」。",
    "aaa",
    "aab",
    "abab",
    "*a*",
    "a%b",
    "z",
    "zebra",
};

QByteArray show(const std::string& s) {
    return QByteArray::fromStdString(s).toPercentEncoding("%*?[]^-_");
}

} // namespace

class TextMatchTest : public QObject {
    Q_OBJECT
private slots:
    void sameAsTheEngineForChosenCases();
    void sameAsTheEngineForGeneratedCases_data();
    void sameAsTheEngineForGeneratedCases();
    void installedOnAConnection();
};

void TextMatchTest::sameAsTheEngineForChosenCases() {
    Engine engine;
    int compared = 0;
    for (const char* pattern : kPatterns) {
        for (const char* text : kTexts) {
            const auto [like, glob] = engine.match(pattern, text);
            if (TextMatch::like(pattern, text) != like || TextMatch::glob(pattern, text) != glob)
                QFAIL(qPrintable(
                    QStringLiteral("pattern \"%1\" text \"%2\": engine like %3 glob %4, ours like %5 glob %6")
                        .arg(QString::fromUtf8(pattern), QString::fromUtf8(text))
                        .arg(like)
                        .arg(glob)
                        .arg(TextMatch::like(pattern, text))
                        .arg(TextMatch::glob(pattern, text))));
            ++compared;
        }
    }
    QVERIFY(compared > 2000);
}

// Patterns and texts over a small alphabet that holds every special character, so that
// wildcards, sets and case meet each other in every order. In long texts the pattern is looked
// for anywhere, as the explanation search does; they are searched sixteen places at a time, and
// their ends one place at a time.
void TextMatchTest::sameAsTheEngineForGeneratedCases_data() {
    QTest::addColumn<int>("longestPattern");
    QTest::addColumn<int>("longestText");
    QTest::addColumn<int>("cases");
    QTest::addColumn<bool>("anywhere");
    QTest::newRow("short texts") << 6 << 7 << 200000 << false;
    QTest::newRow("long texts") << 5 << 90 << 50000 << true;
}

void TextMatchTest::sameAsTheEngineForGeneratedCases() {
    QFETCH(int, longestPattern);
    QFETCH(int, longestText);
    QFETCH(int, cases);
    QFETCH(bool, anywhere);
    const std::vector<std::string> patternAlphabet = {"a", "A", "b", "-", "]",  "^",  "[",
                                                      "%", "_", "*", "?", "河", "頭", "𠀀"};
    const std::vector<std::string> textAlphabet = {"a", "A", "b", "-",  "]",  "^",
                                                   "[", "%", "*", "河", "頭", "𠀀"};
    QRandomGenerator random(21);
    const auto make = [&](const std::vector<std::string>& alphabet, int longest) {
        std::string s;
        const int length = random.bounded(longest + 1);
        for (int i = 0; i < length; ++i)
            s += alphabet[random.bounded(int(alphabet.size()))];
        return s;
    };
    Engine engine;
    int matched = 0;
    for (int i = 0; i < cases; ++i) {
        const std::string pattern = make(patternAlphabet, longestPattern);
        const std::string text = make(textAlphabet, longestText);
        const std::string likePattern = anywhere ? "%" + pattern + "%" : pattern;
        const std::string globPattern = anywhere ? "*" + pattern + "*" : pattern;
        const bool like = engine.match(likePattern, text).first;
        const bool glob = engine.match(globPattern, text).second;
        matched += like + glob;
        if (TextMatch::like(likePattern, text) != like)
            QFAIL(qPrintable("like: pattern " + show(likePattern) + " text " + show(text)));
        if (TextMatch::glob(globPattern, text) != glob)
            QFAIL(qPrintable("glob: pattern " + show(globPattern) + " text " + show(text)));
    }
    // Enough of them match for the comparison to mean something.
    QVERIFY(matched > cases / 20);
}

// Through SQL: the operators reach the new functions, NULL stays NULL, a pattern over the length
// limit is the engine's error, and LIKE with ESCAPE is still the engine's.
void TextMatchTest::installedOnAConnection() {
    Engine engine;
    QCOMPARE(TextMatch::install(engine.db()), SQLITE_OK);
    const auto single = [&](const char* sql, QString* error = nullptr) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(engine.db(), sql, -1, &st, nullptr);
        QString value;
        if (sqlite3_step(st) == SQLITE_ROW)
            value = sqlite3_column_type(st, 0) == SQLITE_NULL
                        ? QStringLiteral("NULL")
                        : QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        else if (error)
            *error = QString::fromUtf8(sqlite3_errmsg(engine.db()));
        sqlite3_finalize(st);
        return value;
    };
    QCOMPARE(single("select 'Underwater' like '%WATER%'"), QStringLiteral("1"));
    QCOMPARE(single("select '頭髮' glob '*頭[發髮]*'"), QStringLiteral("1"));
    QCOMPARE(single("select '头发' glob '*頭[發髮]*'"), QStringLiteral("0"));
    QCOMPARE(single("select 'abc' like null"), QStringLiteral("NULL"));
    QCOMPARE(single("select null glob '*'"), QStringLiteral("NULL"));
    QCOMPARE(single("select 12345 like '%34%'"), QStringLiteral("1"));
    QCOMPARE(single("select 'a%b' like 'a!%b' escape '!'"), QStringLiteral("1"));
    QCOMPARE(single("select 'axb' like 'a!%b' escape '!'"), QStringLiteral("0"));
    // A statement that reads many rows with one pattern keeps the parsed pattern and gives
    // each row its own answer.
    QCOMPARE(single("with t(x) as (values ('river'), ('RIVERS'), ('riv'), ('a river'), (null)) "
                    "select group_concat(coalesce(x like '%river%', 'N'), '') from t"),
             QStringLiteral("1101N"));
    sqlite3_limit(engine.db(), SQLITE_LIMIT_LIKE_PATTERN_LENGTH, 10);
    QString error;
    QCOMPARE(single("select 'a' like '%%%%%%%%%%%a'", &error), QString());
    QCOMPARE(error, QStringLiteral("LIKE or GLOB pattern too complex"));
}

QTEST_GUILESS_MAIN(TextMatchTest)
#include "tst_textmatch.moc"
