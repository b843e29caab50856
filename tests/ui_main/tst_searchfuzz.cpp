/*
 * Each data row runs a fixed slice of random texts against a fresh test environment. The seed
 * comes from initTestCase, the row boundaries from randomTextsInEveryMode_data, and each row's own
 * generator from the seed together with the row's first index. Digests of both dictionary files
 * are taken before the window opens and again after it is destroyed. Each text is searched once
 * per mode, and the first error box stops the row. The scratch table is left out of the main
 * digest and instead checked on its own against the component tables, followed by an integrity
 * check.
 */
#include "Connection.h"
#include "MainWindow.h"
#include "Query.h"
#include "WindowTestEnvironment.h"

#include <QCheckBox>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QtTest>
#include <memory>

// Random search texts through every search mode and the component search of the main window:
// no error box, no crash, and nothing in the dictionaries changes but the scratch table, which
// only ever holds values of the component tables.
//
// The run is seeded; QINGWU_FUZZ_SEED repeats a run and QINGWU_FUZZ_TEXTS changes its size.
// It goes in rows of 1,000 texts, each from a generator of its own, so that a failing row can be
// run alone. Every failure names the seed, the row and the text.
class TestSearchFuzz : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void randomTextsInEveryMode_data();
    void randomTextsInEveryMode();

private:
    QString randomText(QRandomGenerator& random) const;

    quint32 m_seed = 0;
    int m_texts = 0;
    // A digest of every row of every table of one file but `except`.
    static QByteArray digest(const QString& file, const QString& key, const QString& except);
};

namespace {

// Fragments with quotes, wildcard, escape, bracket and SQL comment characters, and SQL words,
// dropped whole into a text so that searches meet them unchanged.
const char* const kPieces[] = {
    "'",  "''", "\"",  "`",    "%",      "_",        "\\",          "[",     "]",
    "*",  "?",  "^",   ";",    "--",     "/*",       "' or '1'='1", "%' --", "'); drop table ziindex; --",
    "0x", "-1", "1e9", "NULL", "select", "char(39)", "||",          "=",     "<",
    ">"};
// The last two are outside the Basic Multilingual Plane, so each adds two UTF-16 units.
const char* const kComponents[] = {"木", "口", "一", "水", "工", "中", "江", "𠀀", "𪛖"};

QString describe(const QString& text) {
    QString shown;
    for (const QChar c : text.left(80))
        shown += c.isPrint() && !c.isSurrogate()
                     ? QString(c)
                     : QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
    // Only the first 80 units are shown, so the full length is added for anything longer.
    if (text.size() > 80)
        shown += QStringLiteral("… (%1 units)").arg(text.size());
    return shown;
}

} // namespace

QString TestSearchFuzz::randomText(QRandomGenerator& random) const {
    // Mostly short texts, as typed; now and then a long one, up to 10,000 units.
    const int band = random.bounded(100);
    // The bounds are upper-exclusive. Of 100 draws, 70 give 0 to 16 units, 20 give 17 to 256, 9
    // give 257 to 2,000 and 1 gives 2,001 to 10,000. A length of 0 skips the loop and searches an
    // empty text.
    const int length = band < 70   ? random.bounded(17)
                       : band < 90 ? random.bounded(17, 257)
                       : band < 99 ? random.bounded(257, 2001)
                                   : random.bounded(2001, 10001);
    QString text;
    // Pieces and pairs can run past the length before the loop ends; the longest piece adds a few
    // dozen units, hence the margin.
    text.reserve(length + 32);
    while (text.size() < length) {
        switch (random.bounded(10)) {
        case 0:
            text += QString::fromUtf8(kPieces[random.bounded(int(std::size(kPieces)))]);
            break;
        case 1: { // a character outside the Basic Multilingual Plane, as a pair
            // Either range yields a code point above 0xFFFF, which fromUcs4 turns into a surrogate
            // pair.
            const char32_t c =
                random.bounded(2) ? random.bounded(0x20000, 0x2FA20) : random.bounded(0x1F300, 0x1FAFF);
            text += QString::fromUcs4(&c, 1);
            break;
        }
        case 2: // a lone surrogate, high or low
            text += QChar(char16_t(random.bounded(0xD800, 0xE000)));
            break;
        case 3: { // a control character
            // Two draws in three give a C0 control; the third gives DEL or a C1 control.
            const int c = random.bounded(3) ? random.bounded(0, 0x20) : random.bounded(0x7F, 0xA0);
            text += QChar(char16_t(c));
            break;
        }
        case 4: {
            const char16_t blanks[] = {u' ', u'\t', u'\n', u'\r', 0x3000, 0x00A0, 0x2028, 0xFEFF};
            text += QChar(blanks[random.bounded(int(std::size(blanks)))]);
            break;
        }
        case 5:
        case 6: // CJK, unified and extension A
            text += QChar(char16_t(random.bounded(2) ? random.bounded(0x4E00, 0xA000)
                                                     : random.bounded(0x3400, 0x4DC0)));
            break;
        case 7: // components that the dictionary holds, so that some searches find something
            text += QString::fromUtf8(kComponents[random.bounded(int(std::size(kComponents)))]);
            break;
        default: // printable ASCII: codes, readings, digits
            text += QChar(char16_t(random.bounded(0x21, 0x7F)));
            break;
        }
    }
    // Cuts any overshoot back to the drawn length. The cut can split a final pair or piece,
    // leaving a lone high surrogate at the end.
    text.truncate(length);
    return text;
}

// Hashes each schema entry's name and SQL in name order. Table rows are hashed only for CREATE
// TABLE entries other than `except`, so a change to the excepted table's schema still changes the
// digest while its rows do not. An empty key opens the file without encryption options.
QByteArray TestSearchFuzz::digest(const QString& file, const QString& key, const QString& except) {
    Connection c(file);
    if (!key.isEmpty()) {
        c.setSpecificOption(QStringLiteral("EncryptionAlgorithm"), QStringLiteral("leAES256"));
        c.setSpecificOption(QStringLiteral("EncryptionKey"), key);
    }
    QCryptographicHash hash(QCryptographicHash::Sha256);
    Query tables(&c);
    tables.setSql(QStringLiteral("select name, sql from sqlite_master order by name"));
    tables.open();
    for (int t = 0; t < tables.recordCount(); ++t) {
        const QString name = tables.valueText(t, 0);
        hash.addData(name.toUtf8());
        hash.addData(tables.valueText(t, 1).toUtf8());
        // Entries with no SQL text and entries that are not plain tables, such as indexes and
        // views, add only their name and SQL.
        if (name == except || tables.valueText(t, 1).isEmpty() ||
            !tables.valueText(t, 1).startsWith(QLatin1String("CREATE TABLE"), Qt::CaseInsensitive))
            continue;
        Query rows(&c);
        // Ordering by rowid keeps the digest independent of the order in which the file happens to
        // return rows.
        rows.setSql(QStringLiteral("select * from \"%1\" order by rowid").arg(name));
        rows.open();
        for (int r = 0; r < rows.recordCount(); ++r)
            for (int f = 0; f < rows.fieldCount(); ++f) {
                hash.addData(rows.valueText(r, f).toUtf8());
                // A unit separator after each field keeps adjacent values apart, so fields
                // "ab","c" and "a","bc" hash differently.
                hash.addData("\x1f", 1);
            }
    }
    return hash.result();
}

void TestSearchFuzz::initTestCase() {
    // A seed that does not parse as a number reads as 0; otherwise a fresh system seed is drawn
    // each run.
    m_seed = qEnvironmentVariableIsSet("QINGWU_FUZZ_SEED")
                 ? quint32(qEnvironmentVariableIntValue("QINGWU_FUZZ_SEED"))
                 : quint32(QRandomGenerator::system()->generate());
    m_texts = qEnvironmentVariableIsSet("QINGWU_FUZZ_TEXTS")
                  ? qEnvironmentVariableIntValue("QINGWU_FUZZ_TEXTS")
                  : 10000;
    // The seed is printed before any row runs, so it is on record even if a row crashes.
    qInfo("fuzz seed %u, %d texts (repeat with QINGWU_FUZZ_SEED=%u)", m_seed, m_texts, m_seed);
}

void TestSearchFuzz::randomTextsInEveryMode_data() {
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("count");
    constexpr int kRow = 1000;
    // With 2,500 texts this yields rows "texts 1-1000" (0, 1000), "texts 1001-2000" (1000, 1000)
    // and "texts 2001-2500" (2000, 500). A count of 0 or less adds no rows.
    for (int first = 0; first < m_texts; first += kRow)
        QTest::addRow("texts %d-%d", first + 1, qMin(first + kRow, m_texts))
            << first << qMin(kRow, m_texts - first);
}

void TestSearchFuzz::randomTextsInEveryMode() {
    QFETCH(int, first);
    QFETCH(int, count);
    const quint32 seed = m_seed;
    // Seeding from both the run seed and the row's first index makes a row's texts independent of
    // which rows ran before it.
    const quint32 seeds[] = {seed, quint32(first)};
    QRandomGenerator random(std::begin(seeds), std::end(seeds));

    WindowTestEnvironment env;
    const QString key = AppSettings::defaults().databaseKey;
    const QString mainFile = env.folder().file(QStringLiteral("hanzi.dbx"));
    const QString bodiesFile = env.folder().file(QStringLiteral("hanzidb.dbx"));
    // The scratch table is excluded because the component search writes to it; it is checked
    // separately below.
    const QByteArray mainBefore = digest(mainFile, key, QStringLiteral("tmp"));
    const QByteArray bodiesBefore = digest(bodiesFile, QString(), QString());

    auto form = env.makeMainWindow();
    QVERIFY2(env.errors().isEmpty(), qPrintable(env.errors().join('\n')));
    QRadioButton* const modes[] = {form->characterMode,   form->codePointMode,   form->strokeOrderMode,
                                   form->wubiMode,        form->cangjieMode,     form->fourCornerMode,
                                   form->strokeCountMode, form->explanationMode, form->pinyinMode,
                                   form->radicalMode,     form->componentMode};

    QElapsedTimer timer;
    timer.start();
    qint64 searches = 0;
    qint64 found = 0;
    for (int i = first; i < first + count; ++i) {
        const QString text = randomText(random);
        // This draw follows each text's draws, so changing how texts are built also changes the
        // check box sequence.
        form->imageOnlyCheck->setChecked(random.bounded(2) == 1);
        for (QRadioButton* mode : modes) {
            mode->setChecked(true);
            form->searchBox->setText(text);
            form->searchButton->click();
            ++searches;
            found += form->resultQuery.recordCount() > 0;
            // Errors are checked after every single search, so the failure names the first mode
            // that raised a box. Here i counts from 0, while row names count from 1.
            if (!env.errors().isEmpty())
                QFAIL(qPrintable(QStringLiteral("seed %1, text %2 (%3), mode %4: error box \"%5\"")
                                     .arg(seed)
                                     .arg(i)
                                     .arg(describe(text), mode->objectName(), env.errors().join('\n'))));
        }
    }
    const qint64 elapsed = timer.elapsed();
    qInfo("fuzz: %d texts, %lld searches (%lld with rows) in %lld ms", count, searches, found, elapsed);

    // The window is destroyed before the files are digested again, so the comparison covers
    // everything it did.
    form.reset();
    const QString context = QStringLiteral("seed %1").arg(seed);
    QVERIFY2(digest(mainFile, key, QStringLiteral("tmp")) == mainBefore,
             qPrintable(context + ": main dictionary changed"));
    QVERIFY2(digest(bodiesFile, QString(), QString()) == bodiesBefore,
             qPrintable(context + ": entry bodies changed"));

    // The scratch table holds what the last component search found, which comes from the
    // component tables, never from a search text.
    Connection c(mainFile);
    c.setSpecificOption(QStringLiteral("EncryptionAlgorithm"), QStringLiteral("leAES256"));
    c.setSpecificOption(QStringLiteral("EncryptionKey"), key);
    Query stray(&c);
    stray.setSql(QStringLiteral("select count(*) from tmp where zi not in (select b from zibujian) "
                                "and zi not in (select b from zibujian2)"));
    stray.open();
    // The count comes back as text, so only an exact "0" passes.
    QVERIFY2(stray.valueText(0, 0) == QLatin1String("0"), qPrintable(context + ": stray rows in tmp"));
    Query check(&c);
    check.setSql(QStringLiteral("pragma integrity_check"));
    check.open();
    // The first result row is "ok" only when no problem is found; otherwise it holds the first
    // problem, which goes into the message.
    QVERIFY2(check.valueText(0, 0) == QLatin1String("ok"),
             qPrintable(context + ": " + check.valueText(0, 0)));
}

QTEST_MAIN(TestSearchFuzz)
#include "tst_searchfuzz.moc"
