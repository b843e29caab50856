// The notebook store on its own: history, 生字本, the flashcard file and the faulty files.
#include "CardReader.h"
#include "Connection.h"
#include "NotebookCommandLine.h"
#include "NotebookStore.h"
#include "NotebookTsv.h"
#include "StatementExecutor.h"

#include <QCryptographicHash>
#include <QFile>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Reads a whole file, or gives an empty array when it cannot be opened, so a file that never came
// to exist reads the same before and after a failed open.
QByteArray contentOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A failed check here returns only from this helper; the calling test records the failure and goes
// on with whatever the file holds.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

// The gloss is built from the character, "gloss of 河" for 河, so a test can tell from the gloss
// which card's text the store kept; addedAt 0 is used where the time of adding does not matter.
NotebookCard card(const QString& character, const QString& readings, int strokes, qint64 addedAt = 0) {
    NotebookCard c;
    c.character = character;
    c.readings = readings;
    c.gloss = QStringLiteral("gloss of ") + character;
    c.strokes = strokes;
    c.addedAt = addedAt;
    return c;
}

// Reduces cards to their characters in list order, so orderings compare as plain string lists.
QStringList characters(const QList<NotebookCard>& cards) {
    QStringList out;
    for (const NotebookCard& c : cards)
        out.append(c.character);
    return out;
}

// The same for history items, in the order the store returned them.
QStringList characters(const QList<HistoryItem>& items) {
    QStringList out;
    for (const HistoryItem& i : items)
        out.append(i.character);
    return out;
}

} // namespace

class TestNotebookStore : public QObject {
    Q_OBJECT
private slots:
    void init();
    void historyKeepsEachCharacterOnceNewestFirstAcrossRestarts();
    void historyIsCappedAndCanBeCleared();
    void cardsAreAddedRemovedAndSorted_data();
    void cardsAreAddedRemovedAndSorted();
    void flashcardFileRoundTrips();
    void importAddsOnlyWhatIsMissing();
    void importRefusesATextThatIsNotUtf8();
    void faultyFileIsNamedAndLeftAlone_data();
    void faultyFileIsNamedAndLeftAlone();
    void twoCopiesShareTheFile();
    void defaultFileFollowsXdgDataHome_data();
    void defaultFileFollowsXdgDataHome();
    void commandLineExports();
    void markedReadings_data();
    void markedReadings();
    void glossOf_data();
    void glossOf();
    void firstGuoyuSense_data();
    void firstGuoyuSense();

private:
    // Every file name lies inside the current temporary folder; names with slashes such as
    // "data/qingwu/notebook.sqlite" need the store to make the missing folders itself.
    QString path(const QString& name) const { return m_dir->filePath(name); }
    // Replaced before each test function and each data row, so no test sees another's database;
    // the old folder goes when its QTemporaryDir is destroyed.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestNotebookStore::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestNotebookStore::historyKeepsEachCharacterOnceNewestFirstAcrossRestarts() {
    const QString file = path(QStringLiteral("data/qingwu/notebook.sqlite"));
    {
        // This store lives only in the block, so it is gone before the second one reads the same
        // file, as after a restart.
        NotebookStore store(file);
        QVERIFY2(store.open(), qPrintable(store.error()));
        QSignalSpy changed(&store, &NotebookStore::historyChanged);
        store.recordShown(QStringLiteral("江"), QStringLiteral("jiāng"));
        store.recordShown(QStringLiteral("河"), QStringLiteral("hé"));
        store.recordShown(QStringLiteral("湖"), QStringLiteral("hú"));
        store.recordShown(QStringLiteral("江"), QStringLiteral("jiāng"));
        // Four signals for four calls: showing 江 a second time still announces a change, since it
        // moves to the front.
        QCOMPARE(changed.count(), 4);
    }
    NotebookStore again(file);
    QVERIFY2(again.open(), qPrintable(again.error()));
    const QList<HistoryItem> items = again.history();
    // 江 appears once and first, because its second showing is the newest.
    QCOMPARE(characters(items), (QStringList{"江", "湖", "河"}));
    QCOMPARE(items.at(0).reading, QStringLiteral("jiāng"));
    // Shown times do not rise going down the list.
    QVERIFY(items.at(0).shownAt >= items.at(1).shownAt);
    // A count keeps only that many of the newest.
    QCOMPARE(characters(again.history(2)), (QStringList{"江", "湖"}));
}

void TestNotebookStore::historyIsCappedAndCanBeCleared() {
    NotebookStore store(path(QStringLiteral("notebook.sqlite")));
    QVERIFY(store.open());
    // Five more than the cap, each character QChar(0x4E00 + i), with explicit times 1000 + i so
    // the order does not depend on the clock.
    const int total = NotebookStore::kHistoryCap + 5;
    for (int i = 0; i < total; ++i)
        store.recordShown(QString(QChar(0x4E00 + i)), QString(), 1000 + i);
    const QList<HistoryItem> items = store.history();
    // With a cap of 100, say, 105 are recorded and indices 5 to 104 kept, 104 first and 5 last.
    QCOMPARE(items.size(), NotebookStore::kHistoryCap);
    QCOMPARE(items.first().character, QString(QChar(0x4E00 + total - 1)));
    // The five looked up first are the ones gone.
    QCOMPARE(items.last().character, QString(QChar(0x4E00 + 5)));
    store.clearHistory();
    QVERIFY(store.history().isEmpty());
    // After clearing, recording starts a fresh list.
    store.recordShown(QStringLiteral("江"), QString());
    QCOMPARE(characters(store.history()), QStringList{"江"});
}

void TestNotebookStore::cardsAreAddedRemovedAndSorted_data() {
    QTest::addColumn<int>("order");
    // The order is carried as an int and turned back into NotebookStore::Order in the test. In the
    // strokes row, 阿 and 努 both have 7 strokes; 阿, added at 600, comes before 努, added at 500.
    QTest::addColumn<QStringList>("expected");
    // Added in this order: 长 (cháng, 4), 河 (hé, 8), 女 (nǚ, 3), 江 (jiāng, 6), 努 (nǔ, 7), 阿 (ā, 7).
    QTest::newRow("newest") << int(NotebookStore::Order::Newest)
                            << QStringList{"阿", "努", "江", "女", "河", "长"};
    // Tones in order within a syllable, ü after u.
    QTest::newRow("pinyin") << int(NotebookStore::Order::Pinyin)
                            << QStringList{"阿", "长", "河", "江", "努", "女"};
    // Ties keep the newest first.
    QTest::newRow("strokes") << int(NotebookStore::Order::Strokes)
                             << QStringList{"女", "长", "江", "阿", "努", "河"};
}

void TestNotebookStore::cardsAreAddedRemovedAndSorted() {
    QFETCH(int, order);
    QFETCH(QStringList, expected);
    NotebookStore store(path(QStringLiteral("notebook.sqlite")));
    QVERIFY(store.open());
    // Times 100 to 700 fix the Newest order. 字 is added only to be removed again. The expected
    // pinyin order places 长 by cháng and 阿 by ā, the first of their two readings.
    const QList<NotebookCard> added = {
        card(QStringLiteral("长"), QStringLiteral("cháng zhǎng"), 4, 100),
        card(QStringLiteral("河"), QStringLiteral("hé"), 8, 200),
        card(QStringLiteral("女"), QStringLiteral("nǚ"), 3, 300),
        card(QStringLiteral("江"), QStringLiteral("jiāng"), 6, 400),
        card(QStringLiteral("努"), QStringLiteral("nǔ"), 7, 500),
        card(QStringLiteral("阿"), QStringLiteral("ā ē"), 7, 600),
        card(QStringLiteral("字"), QStringLiteral("zì"), 6, 700),
    };
    QSignalSpy changed(&store, &NotebookStore::cardsChanged);
    for (const NotebookCard& c : added)
        store.add(c);
    QVERIFY(store.contains(QStringLiteral("字")));
    store.remove(QStringLiteral("字"));
    QVERIFY(!store.contains(QStringLiteral("字")));
    // Seven adds and one remove give eight signals; the re-adding of 河 comes after this count.
    QCOMPARE(changed.count(), added.size() + 1);
    // Adding again keeps the first adding time, so the order does not move.
    store.add(card(QStringLiteral("河"), QStringLiteral("hé"), 8));
    // The re-added 河 has addedAt 0, yet Newest keeps it between 女 (300) and 长 (100), because its
    // first time, 200, is kept.
    const QList<NotebookCard> cards = store.cards(NotebookStore::Order(order));
    QCOMPARE(characters(cards), expected);
    // Finds 河 by its place in the expected list, whatever the order, and checks that its gloss is
    // still there after the re-adding.
    QCOMPARE(cards.at(expected.indexOf(QStringLiteral("河"))).gloss, QStringLiteral("gloss of 河"));
}

void TestNotebookStore::flashcardFileRoundTrips() {
    // 𠀀 lies outside the Basic Multilingual Plane and so takes two UTF-16 units. The gloss holds
    // quotes and a tab and the sense a Windows line end, all of which the tab-separated file must
    // deal with.
    NotebookCard awkward = card(QStringLiteral("𠀀"), QStringLiteral("qiū"), 5);
    awkward.gloss = QStringLiteral("a \"quoted\" word\tand a tab");
    awkward.sense = QStringLiteral("第一行\r\n第二行");
    awkward.senseSource = CardReader::guoyuSourceName();
    NotebookCard jiang = card(QStringLiteral("江"), QStringLiteral("jiāng"), 6);
    jiang.sense = QStringLiteral("大河的通稱。");
    jiang.senseSource = CardReader::guoyuSourceName();
    // The third card has no readings and 0 strokes, so empty and zero fields are checked on the
    // way back too.
    const QList<NotebookCard> cards = {jiang, awkward, card(QStringLiteral("口"), QString(), 0)};

    const QString file = path(QStringLiteral("out.tsv"));
    QString error;
    QVERIFY2(NotebookTsv::save(file, cards, &error), qPrintable(error));
    const QString text = QString::fromUtf8(contentOf(file));
    // SkipEmptyParts drops the empty piece after the final newline.
    const QStringList lines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Three settings lines for Anki, then one row per character, each with six fields.
    QCOMPARE(lines.size(), 3 + cards.size());
    // Rows keep the input order, so index 3 is 江. Its six fields are character, readings, gloss,
    // sense, sense source and strokes, and the source name is the literal
    // CardReader::guoyuSourceName() gives.
    QCOMPARE(lines.at(3), QStringLiteral("江\tjiāng\tgloss of 江\t大河的通稱。\t國語小字典\t6"));
    // Five tabs on every row, 口's included, show that the tab inside the gloss was not written as
    // a field separator.
    for (int i = 3; i < lines.size(); ++i)
        QCOMPARE(lines.at(i).count(QLatin1Char('\t')), 5);

    QList<NotebookCard> back;
    QVERIFY2(NotebookTsv::read(file, &back, &error), qPrintable(error));
    QCOMPARE(back.size(), cards.size());
    QCOMPARE(back.at(0), jiang);
    // Read back, the gloss's tab has become a space and its quotes are unchanged.
    QCOMPARE(back.at(1).gloss, QStringLiteral("a \"quoted\" word and a tab"));
    // The sense's CRLF has become "; ".
    QCOMPARE(back.at(1).sense, QStringLiteral("第一行; 第二行"));
    // Empty readings and 0 strokes come back equal.
    QCOMPARE(back.at(2), cards.at(2));
    // A spreadsheet's own header row and Windows line ends are read too.
    QCOMPARE(characters(NotebookTsv::parse("\xEF\xBB\xBF汉字\t拼音\r\n江\tjiāng\r\n")), QStringList{"江"});
}

void TestNotebookStore::importAddsOnlyWhatIsMissing() {
    NotebookStore store(path(QStringLiteral("notebook.sqlite")));
    QVERIFY(store.open());
    // 江 is stored first, with the reading jiāng.
    store.add(card(QStringLiteral("江"), QStringLiteral("jiāng"), 6));
    const QList<NotebookCard> imported = {card(QStringLiteral("江"), QStringLiteral("changed"), 1),
                                          card(QStringLiteral("河"), QStringLiteral("hé"), 8)};
    // Only 河 is new, so one card is added; the second call finds both and adds none.
    QCOMPARE(store.addMissing(imported), 1);
    QCOMPARE(store.addMissing(imported), 0);
    const QList<NotebookCard> cards = store.cards(NotebookStore::Order::Strokes);
    QCOMPARE(characters(cards), (QStringList{"江", "河"}));
    // The stored 江 keeps jiāng; the imported "changed" reading and 1 stroke are dropped, which
    // also keeps 江 (6) before 河 (8).
    QCOMPARE(cards.at(0).readings, QStringLiteral("jiāng"));
}

void TestNotebookStore::importRefusesATextThatIsNotUtf8() {
    const QString file = path(QStringLiteral("utf16.tsv"));
    // The length is given because the bytes hold a zero byte that would otherwise end the literal.
    writeFile(file, QByteArray("\xFF\xFE\x5F\x6C\t\0", 6));
    QList<NotebookCard> cards;
    QString error;
    // The read fails as a whole: no card is passed back, and the error names the file.
    QVERIFY(!NotebookTsv::read(file, &cards, &error));
    QVERIFY(cards.isEmpty());
    QVERIFY(error.contains(file));
}

void TestNotebookStore::faultyFileIsNamedAndLeftAlone_data() {
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("why");
    QTest::newRow("random bytes") << "random"
                                  << "not a database";
    QTest::newRow("damaged") << "damaged"
                             << "";
    QTest::newRow("newer version") << "newer"
                                   << "newer version";
    QTest::newRow("another program's database") << "foreign"
                                                << "another program";
    QTest::newRow("read-only") << "readonly"
                               << "read-only";
    QTest::newRow("folder cannot be made") << "nofolder"
                                           << "folder cannot be made";
}

void TestNotebookStore::faultyFileIsNamedAndLeftAlone() {
    QFETCH(QString, fault);
    QFETCH(QString, why);
    QString file = path(QStringLiteral("notebook.sqlite"));
    if (fault == QLatin1String("random")) {
        // 8192 bytes from a generator seeded with 7, so every run writes the same file.
        QByteArray bytes(8192, Qt::Uninitialized);
        QRandomGenerator gen(7);
        for (char& b : bytes)
            b = char(gen.bounded(256));
        writeFile(file, bytes);
    } else if (fault == QLatin1String("nofolder")) {
        // A file stands where the folder would be made.
        writeFile(path(QStringLiteral("qingwu")), "not a folder");
        // The store's folder would be qingwu, which is already a plain file.
        file = path(QStringLiteral("qingwu/notebook.sqlite"));
    } else {
        {
            // The other faults start from a real store with 1000 cards, large enough to pass the
            // damaged case's check that the file is over four 4096-byte pages.
            NotebookStore store(file);
            QVERIFY(store.open());
            for (int i = 0; i < 1000; ++i)
                store.add(card(QString(QChar(0x4E00 + i)), QStringLiteral("yī"), 1, 1 + i));
        }
        if (fault == QLatin1String("newer") || fault == QLatin1String("foreign")) {
            // A direct connection changes user_version in the header; it goes out of scope at the
            // end of this block, before the store under test opens the file.
            Connection raw(file);
            StatementExecutor exec(&raw);
            if (fault == QLatin1String("newer"))
                exec.execute(
                    QStringLiteral("pragma user_version = %1").arg(NotebookStore::kSchemaVersion + 1));
            else
                exec.execute(QStringLiteral("pragma user_version = 0"));
        } else if (fault == QLatin1String("damaged")) {
            // Every page but the first overwritten: the header and the schema still read.
            QByteArray bytes = contentOf(file);
            QVERIFY(bytes.size() > 4 * 4096);
            // Every byte from 4096 on gets the same value, leaving the first page as it was.
            for (int i = 4096; i < bytes.size(); ++i)
                bytes[i] = char(0xA5);
            writeFile(file, bytes);
        } else if (fault == QLatin1String("readonly")) {
            // Read permission only, for owner, group and others.
            QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        }
    }
    // Snapshot taken once the fault is made; every call below must leave these bytes unchanged.
    const QByteArray before = contentOf(file);

    NotebookStore store(file);
    QVERIFY(!store.open());
    QVERIFY2(store.error().contains(file), qPrintable(store.error()));
    QVERIFY2(store.error().contains(why), qPrintable(store.error()));
    QVERIFY(!store.error().contains(QLatin1Char('\n')));
    // Nothing is written, and everything else answers empty.
    store.recordShown(QStringLiteral("江"), QString());
    // After the failed open, add changes nothing and addMissing reports 0 added.
    store.add(card(QStringLiteral("江"), QString(), 6));
    QCOMPARE(store.addMissing({card(QStringLiteral("河"), QString(), 8)}), 0);
    QVERIFY(store.history().isEmpty());
    QVERIFY(store.cards().isEmpty());
    QVERIFY(!store.contains(QStringLiteral("江")));
    QCOMPARE(contentOf(file), before);
    // SQLite's write-ahead log beside the file is absent or empty, so nothing went there either.
    QVERIFY(!QFile::exists(file + QStringLiteral("-wal")) ||
            QFileInfo(file + QStringLiteral("-wal")).size() == 0);
}

void TestNotebookStore::twoCopiesShareTheFile() {
    const QString file = path(QStringLiteral("notebook.sqlite"));
    NotebookStore first(file);
    NotebookStore second(file);
    QVERIFY(first.open());
    QVERIFY(second.open());
    // Odd i goes to second and even i to first, each recording a history entry and a card with
    // addedAt 1 + i.
    for (int i = 0; i < 50; ++i) {
        NotebookStore& store = i % 2 ? second : first;
        store.recordShown(QString(QChar(0x4E00 + i)), QString());
        store.add(card(QString(QChar(0x4E00 + i)), QString(), 1, 1 + i));
    }
    for (NotebookStore* store : {&first, &second}) {
        // Each store sees all 50 entries, whichever copy wrote them; the newest, 0x4E00 + 49, came
        // from second and is first for both.
        QCOMPARE(store->history().size(), 50);
        QCOMPARE(store->history().first().character, QString(QChar(0x4E00 + 49)));
        QCOMPARE(store->cards().size(), 50);
    }
}

void TestNotebookStore::defaultFileFollowsXdgDataHome_data() {
    // Each entry is NAME=value and is passed to defaultFileName as a list, so the test sets no
    // real environment variable.
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<QString>("expected");
    QTest::newRow("set") << QStringList{"HOME=/home/u", "XDG_DATA_HOME=/data"}
                         << "/data/qingwu/notebook.sqlite";
    QTest::newRow("unset") << QStringList{"HOME=/home/u"} << "/home/u/.local/share/qingwu/notebook.sqlite";
    // A relative XDG_DATA_HOME is ignored and HOME/.local/share used, as the XDG Base Directory
    // rules ask.
    QTest::newRow("relative is ignored")
        << QStringList{"HOME=/home/u", "XDG_DATA_HOME=data"} << "/home/u/.local/share/qingwu/notebook.sqlite";
}

void TestNotebookStore::defaultFileFollowsXdgDataHome() {
    QFETCH(QStringList, environment);
    QFETCH(QString, expected);
    QCOMPARE(NotebookStore::defaultFileName(environment), expected);
}

void TestNotebookStore::commandLineExports() {
    const QString file = path(QStringLiteral("notebook.sqlite"));
    {
        // The store closes at the end of the block, before the command line opens the same file.
        NotebookStore store(file);
        QVERIFY(store.open());
        store.add(card(QStringLiteral("江"), QStringLiteral("jiāng"), 6));
    }
    const QString out = path(QStringLiteral("out.tsv"));
    // run answers nullopt for arguments that are not an export request. Otherwise it gives an exit
    // code: 0 once the file is written, and 1 for a missing output name, an output folder that
    // does not exist, or a store that does not open.
    QCOMPARE(NotebookCommandLine::run({"qingwu", "江"}, file), std::nullopt);
    QCOMPARE(NotebookCommandLine::run({"qingwu", "--export-notebook", out}, file), std::optional<int>(0));
    // The 江 row follows a newline because the settings lines come first.
    QVERIFY(QString::fromUtf8(contentOf(out)).contains(QStringLiteral("\n江\tjiāng\t")));
    QCOMPARE(NotebookCommandLine::run({"qingwu", "--export-notebook"}, file), std::optional<int>(1));
    QCOMPARE(NotebookCommandLine::run({"qingwu", "--export-notebook", path("missing/out.tsv")}, file),
             std::optional<int>(1));
    // Text overwrites the store, so this export fails at open.
    writeFile(file, "not a database at all, only text");
    QCOMPARE(NotebookCommandLine::run({"qingwu", "--export-notebook", out}, file), std::optional<int>(1));
}

void TestNotebookStore::markedReadings_data() {
    QTest::addColumn<QStringList>("spellings");
    QTest::addColumn<QStringList>("expected");
    // Tone-marked, numbered and bare spellings of jiāng give one marked reading.
    QTest::newRow("one") << QStringList{"jiāng", "jiang1", "jiang"} << QStringList{"jiāng"};
    // Numbered and bare spellings add nothing past wéi and wèi, which keep their first-seen order.
    QTest::newRow("two, bare stored once")
        << QStringList{"wéi", "wei2", "wei", "wèi", "wei4"} << QStringList{"wéi", "wèi"};
    // The neutral tone's marked spelling is the bare one, stored already for dé.
    QTest::newRow("neutral after its bare twin")
        << QStringList{"dé", "de2", "de", "de5"} << QStringList{"dé", "de"};
    // No spellings give no readings.
    QTest::newRow("none") << QStringList{} << QStringList{};
}

void TestNotebookStore::markedReadings() {
    QFETCH(QStringList, spellings);
    QFETCH(QStringList, expected);
    QCOMPARE(CardReader::markedReadings(spellings), expected);
}

void TestNotebookStore::glossOf_data() {
    QTest::addColumn<QString>("explanation");
    QTest::addColumn<QString>("readings");
    QTest::addColumn<QString>("expected");
    // Lines are split on CRLF, each starting with a reading and an ideographic space. With one
    // reading, the prefixes are dropped (Jiāng's too) and the meanings are joined with "; ".
    QTest::newRow("one reading") << QStringLiteral("jiāng　river\r\nJiāng　surname Jiang")
                                 << QStringLiteral("jiāng") << QStringLiteral("river; surname Jiang");
    // With two readings, each meaning keeps its reading as "reading: ".
    QTest::newRow("two readings") << QStringLiteral("cháng　long\r\nzhǎng　to grow")
                                  << QStringLiteral("cháng zhǎng")
                                  << QStringLiteral("cháng: long; zhǎng: to grow");
    // A line that names no reading stays whole, and empty lines are dropped.
    QTest::newRow("no reading named")
        << QStringLiteral("a river\r\n\r\n") << QStringLiteral("jiāng") << QStringLiteral("a river");
}

void TestNotebookStore::glossOf() {
    QFETCH(QString, explanation);
    QFETCH(QString, readings);
    QFETCH(QString, expected);
    QCOMPARE(CardReader::glossOf(explanation, readings), expected);
}

void TestNotebookStore::firstGuoyuSense_data() {
    QTest::addColumn<QString>("markup");
    QTest::addColumn<QString>("expected");
    // Items are split on "&&", each character followed by its zhuyin. Only sense (1) is kept, with
    // the zhuyin stripped and the punctuation left.
    QTest::newRow("numbered senses")
        << QStringLiteral("(1) &&浮ㄈㄨˊ&&在ㄗㄞˋ&&水ㄕㄨㄟˇ&&。&&如ㄖㄨˊ&&：「&&漂ㄆㄧㄠ&&」。\n(2) "
                          "&&到ㄉㄠˋ&&處ㄔㄨˋ&&。")
        << QStringLiteral("浮在水。如：「漂」。");
    // The neutral-tone mark ˙ goes with the zhuyin.
    QTest::newRow("one sense, neutral tone")
        << QStringLiteral("&&山ㄕㄢ&&的˙ㄉㄜ&&腳ㄐㄧㄠˇ&&。") << QStringLiteral("山的腳。");
    // Two bracketed readings and a picture reference leave only 不 and the full stop.
    QTest::newRow("two readings, a picture")
        << QStringLiteral("&&不(ㄅㄨˋ;ㄅㄨˊ)&&&153142.gif;ㄇㄧˋ&&。") << QStringLiteral("不。");
    // Empty markup gives an empty sense.
    QTest::newRow("empty") << QString() << QString();
}

void TestNotebookStore::firstGuoyuSense() {
    QFETCH(QString, markup);
    QFETCH(QString, expected);
    QCOMPARE(CardReader::firstGuoyuSense(markup), expected);
}

// Runs under a QCoreApplication, since no widget is made here.
QTEST_GUILESS_MAIN(TestNotebookStore)
#include "tst_notebookstore.moc"
