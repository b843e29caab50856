/*
 * Tests the database layer on sample dictionary files set up by ProgramFolder. A Connection opens
 * its file only when first needed, or in the background; a Query runs SQL on it and walks the
 * fetched rows; a StatementExecutor runs statements that return no rows. Encrypted files are
 * opened with keyMain's options, and CipherKey's key derivation is checked against fixed
 * hexadecimal results and against files the engine itself wrote. Each failure is expected as a
 * thrown DbError, which errorOf turns into its message for comparison.
 */
#include "AppSettings.h"
#include "CipherKey.h"
#include "Connection.h"
#include "DbError.h"
#include "ProgramFolder.h"
#include "Query.h"
#include "SampleDictionary.h"
#include "StatementExecutor.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QtTest>
#include <sqlite3.h>
#include <thread>

namespace {
QString mainFile(const ProgramFolder& folder) {
    return folder.file(QStringLiteral("hanzi.dbx"));
}

// The options a connection needs for the encrypted main file, set before the statement that opens
// it.
void keyMain(Connection& c, const QString& key) {
    c.setSpecificOption(QStringLiteral("SQLite.Direct=True"));
    c.setSpecificOption(QStringLiteral("SQLite.UseUnicode=True"));
    c.setSpecificOption(QStringLiteral("EncryptionAlgorithm"), QStringLiteral("leAES256"));
    c.setSpecificOption(QStringLiteral("EncryptionKey"), key);
}

// Returns the message of a DbError thrown by f, or an empty string when f throws nothing, so
// callers test isEmpty() for success. Any other exception passes through.
QString errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const DbError& e) {
        return e.message();
    }
    return QString();
}
} // namespace

class TestDatabase : public QObject {
    Q_OBJECT
private slots:
    void encryptedFileOpensWithKeyOnly();
    void keyDerivation_data();
    void keyDerivation();
    void derivedKeyOpensTheEnginesFile();
    void derivedKeysAreKeptApart();
    void readOnlyFileOpensUntouched();
    void failuresToOpen_data();
    void failuresToOpen();
    void missingFileIsNotCreated();
    void opensOnFirstStatementAndStaysOpen();
    void readAheadOnOpening_data();
    void readAheadOnOpening();
    void noticeWhenOpened();
    void sqlErrorLeavesQueryClosed();
    void fetchAllAndMovement();
    void afterScrollOnOpenAndEveryMove();
    void fieldsByName();
    void boundValuesAreOnlyValues_data();
    void boundValuesAreOnlyValues();
    void quotedNumberMatchesIntegerColumn();
    void executorTransaction();
    void changingTextClosesQuery();
};

void TestDatabase::encryptedFileOpensWithKeyOnly() {
    ProgramFolder folder;
    QFile raw(mainFile(folder));
    QVERIFY(raw.open(QIODevice::ReadOnly));
    // A plain SQLite file begins with its format string; its absence here shows the sample is
    // encrypted on disk.
    QVERIFY(!raw.read(16).startsWith("SQLite format 3"));

    Connection c(mainFile(folder));
    keyMain(c, AppSettings::defaults().databaseKey);
    Query q(&c);
    q.setSql(QStringLiteral("select count(*) as n from ziindex"));
    // The connection opens on the query's first statement, not when it is constructed.
    q.open();
    QVERIFY(c.isOpen());
    QVERIFY(q.fieldInt(QStringLiteral("n")) > 10);
}

void TestDatabase::keyDerivation_data() {
    QTest::addColumn<QByteArray>("passphrase");
    QTest::addColumn<QByteArray>("salt");
    QTest::addColumn<int>("rounds");
    QTest::addColumn<QByteArray>("expected");
    // RFC 6070's: one round, and a key longer than one digest.
    QTest::newRow("one round") << QByteArray("password") << QByteArray("salt") << 1
                               << QByteArray("0c60c80f961f0e71f3a9b524af6012062fe037a6");
    // Asks for 25 bytes, more than one 20-byte SHA-1 digest, so a second block of output is
    // needed.
    QTest::newRow("two digests' worth")
        << QByteArray("passwordPASSWORDpassword") << QByteArray("saltSALTsaltSALTsaltSALTsaltSALTsalt")
        << 4096 << QByteArray("3d2eec4fe41c849b80c8d83662c0e44a8b291a964cf2f07038");
    // The edge of HMAC's key block: a passphrase of exactly one block is used as it is, a longer
    // one (UTF-8, 72 bytes) hashed first. Reference values from Python's hashlib.
    QByteArray salt(16, Qt::Uninitialized);
    // Salt bytes 0 to 15, shared by the last three rows.
    for (int i = 0; i < salt.size(); ++i)
        salt[i] = char(i);
    QTest::newRow("a block long") << QByteArray(64, 'k') << salt << 1000
                                  << QByteArray("2a12ae4f5c2a38433539ed94daedca649f3a299a9dd767ee05654f134c2dad80");
    QTest::newRow("longer than a block")
        << QStringLiteral("青梧").repeated(12).toUtf8() << salt << 1000
        << QByteArray("595db1aa5ca281233ad3890f67b185c766ea90c87c5b78ddd6c9477590e7480a");
    // The dictionary's own rounds and length (Python's hashlib again).
    QTest::newRow("the dictionary's") << QByteArray("qingwu") << salt << CipherKey::kRounds
                                      << QByteArray("cc87b486addb97ae88d549cef03f03d7d89beebeccd86d2a6112f5b12272e0a7");
}

void TestDatabase::keyDerivation() {
    QFETCH(QByteArray, passphrase);
    QFETCH(QByteArray, salt);
    QFETCH(int, rounds);
    QFETCH(QByteArray, expected);
    // Both ways of hashing the rounds: the SHA instructions' where the processor has them.
    if (!CipherKey::hasFastRounds())
        qInfo("this processor has no SHA instructions: both ways run on the block function");
    // Both ways must give the same bytes for every row. expected.size() / 2 asks for as many bytes
    // as the hex string holds, two digits each: the 40 digits of the first row give 20 bytes, and
    // the 50 of the second give 25.
    for (const CipherKey::Rounds how : {CipherKey::Rounds::Fastest, CipherKey::Rounds::Portable})
        QCOMPARE(CipherKey::pbkdf2Sha1(passphrase, salt, rounds, expected.size() / 2, how).toHex(), expected);
}

// The key derived here is the one the engine derives from the passphrase: given as a raw key, it
// reads the file the engine wrote, and a wrong passphrase's does not.
void TestDatabase::derivedKeyOpensTheEnginesFile() {
    ProgramFolder folder;
    QFile file(mainFile(folder));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The salt is read from the start of the file the engine wrote.
    const QByteArray salt = file.read(CipherKey::kSaltSize);
    for (const QString& passphrase : {AppSettings::defaults().databaseKey, QStringLiteral("not the key")}) {
        sqlite3* db = nullptr;
        QCOMPARE(sqlite3_open_v2(QFile::encodeName(mainFile(folder)).constData(), &db, SQLITE_OPEN_READONLY, nullptr),
                 SQLITE_OK);
        const QByteArray raw = CipherKey::rawKey(passphrase.toUtf8(), salt);
        // The x'…' literal, as built in derivedKeysAreKeptApart: two characters before the hex
        // digits and one after, which leaves 64 digits, a 32-byte key.
        QCOMPARE(raw.size(), 67);
        QCOMPARE(sqlite3_key(db, raw.constData(), raw.size()), SQLITE_OK);
        // Set after the key and before the first read.
        QCOMPARE(sqlite3_exec(db, "pragma cipher_page_size = 4096;", nullptr, nullptr, nullptr), SQLITE_OK);
        const int rc = sqlite3_exec(db, "select count(*) from ziindex;", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        // Only the right passphrase's key reads the table. The wrong one's is accepted by
        // sqlite3_key and fails only at the first read.
        QCOMPARE(rc == SQLITE_OK, passphrase == AppSettings::defaults().databaseKey);
    }
}

// Each key is derived once per process, but kept apart by passphrase and salt, even where the
// two run together alike; two threads asking at once get the same key, and a key let go is
// derived the same again.
void TestDatabase::derivedKeysAreKeptApart() {
    const QByteArray salt(CipherKey::kSaltSize, 's');
    const QByteArray otherSalt(CipherKey::kSaltSize, 't');
    // Each pair differs from the first in one half, or, for the last, in where passphrase and salt
    // meet: run together, its bytes are the first pair's minus the final one. Four distinct keys
    // are expected.
    const QList<QPair<QByteArray, QByteArray>> pairs{{"key", salt},
                                                     {"key", otherSalt},
                                                     {"other", salt},
                                                     {"ke", "y" + salt.left(CipherKey::kSaltSize - 1)}};
    const auto expected = [](const QPair<QByteArray, QByteArray>& pair) {
        return "x'" + CipherKey::pbkdf2Sha1(pair.first, pair.second, CipherKey::kRounds, CipherKey::kKeySize).toHex() +
               "'";
    };
    QSet<QByteArray> keys;
    for (int round = 0; round < 2; ++round) {
        for (const auto& pair : pairs) {
            QByteArray fromThread;
            // Another thread asks for the same key at the same moment. join() comes before either
            // result is compared.
            std::thread other([&] { fromThread = CipherKey::rawKey(pair.first, pair.second); });
            const QByteArray here = CipherKey::rawKey(pair.first, pair.second);
            other.join();
            QCOMPARE(here, expected(pair));
            QCOMPARE(fromThread, here);
            keys.insert(here);
        }
        // Drops every cached key, so the second round derives each key again. The set still
        // holding 4 keys after both rounds shows the second round gave back the same ones.
        CipherKey::forgetDerivedKeys();
    }
    QCOMPARE(keys.size(), pairs.size());
}

// An installed dictionary in a folder nobody may write: it opens without a journal file beside it,
// its scratch table is a temporary stand-in, and the file stays as it was. The folder's name
// holds the characters that mean something in a URI.
void TestDatabase::readOnlyFileOpensUntouched() {
    ProgramFolder folder;
    const QString installed = folder.file(QStringLiteral("a?b#c%20d/"));
    QVERIFY(QDir().mkpath(installed));
    const QString file = installed + QStringLiteral("hanzi.dbx");
    QVERIFY(QFile::copy(mainFile(folder), file));
    {
        // A writer first switches the copy to WAL journal mode. The inner block closes it before
        // the permissions change.
        Connection writer(file);
        keyMain(writer, AppSettings::defaults().databaseKey);
        StatementExecutor(&writer).execute(QStringLiteral("pragma journal_mode=wal"));
    }
    // The file becomes read-only for everyone, and the folder readable and searchable by its owner
    // only, so nothing new can be created beside the file.
    QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    QVERIFY(QFile::setPermissions(installed, QFile::ReadOwner | QFile::ExeOwner));
    const QByteArray before = [&] {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();

    Connection c(file);
    keyMain(c, AppSettings::defaults().databaseKey);
    c.setSpecificOption(QStringLiteral("ReadOnly"), QStringLiteral("True"));
    // tmp is created as a temporary table on each opening, so the insert below writes nothing into
    // the file.
    c.setSessionStatements({QStringLiteral("create temp table tmp (zi TEXT)")});
    StatementExecutor exec(&c);
    exec.execute(QStringLiteral("insert into tmp(zi) values (?)"), {QStringLiteral("江")});
    Query q(&c);
    q.setSql(QStringLiteral("select ziindex.id as id from ziindex,tmp where ziindex.zi=tmp.zi"));
    // The join finds 江 only through the row just inserted into tmp.
    q.open();
    QCOMPARE(q.fieldInt(QStringLiteral("id")), SampleDictionary::kJiang);
    c.close();

    // Neither a -wal nor a -shm file appeared, although the file's journal mode is WAL, and the
    // bytes are then compared with those read before opening.
    QVERIFY(!QFileInfo::exists(file + QStringLiteral("-wal")));
    QVERIFY(!QFileInfo::exists(file + QStringLiteral("-shm")));
    QFile after(file);
    QVERIFY(after.open(QIODevice::ReadOnly));
    QVERIFY(after.readAll() == before);
    // Gives the owner write permission back on the folder, without which its entries could not be
    // deleted.
    QFile::setPermissions(installed, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void TestDatabase::failuresToOpen_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QByteArray>("content"); // empty: the encrypted sample
    QTest::addColumn<QString>("expected");
    QTest::newRow("wrong key") << QStringLiteral("not the key") << QByteArray()
                               << QStringLiteral("cannot be read");
    QTest::newRow("no key on an encrypted file")
        << QString() << QByteArray() << QStringLiteral("cannot be read");
    QTest::newRow("not a database")
        << AppSettings::defaults().databaseKey
        << QByteArray("this is a plain text file, not a database at all.\n").repeated(100)
        << QStringLiteral("cannot be read");
}

void TestDatabase::failuresToOpen() {
    QFETCH(QString, key);
    QFETCH(QByteArray, content);
    QFETCH(QString, expected);
    ProgramFolder folder;
    // A non-empty content replaces the sample with those bytes.
    if (!content.isEmpty())
        folder.writeFile(QStringLiteral("hanzi.dbx"), content);
    Connection c(mainFile(folder));
    // An empty key leaves the connection with no encryption options at all.
    if (!key.isEmpty())
        keyMain(c, key);
    Query q(&c);
    q.setSql(QStringLiteral("select * from ziindex"));
    const QString error = errorOf([&] { q.open(); });
    QVERIFY2(error.contains(expected), qPrintable(error));
    QVERIFY(error.contains(QStringLiteral("hanzi.dbx")));
    // The message names the file and, for any non-empty key, never contains the key.
    QVERIFY(!error.contains(key) || key.isEmpty());
    QVERIFY(!c.isOpen());
    QVERIFY(!q.isOpen());
    // A later attempt with the right key succeeds: a failure leaves nothing half open.
    if (content.isEmpty()) {
        keyMain(c, AppSettings::defaults().databaseKey);
        q.open();
        QVERIFY(q.recordCount() > 0);
    }
}

void TestDatabase::missingFileIsNotCreated() {
    ProgramFolder folder(ProgramFolder::Options{false, false, true, {}});
    Connection c(mainFile(folder));
    Query q(&c);
    q.setSql(QStringLiteral("select 1"));
    // The failed open creates no file. A write statement on the same connection fails as well and
    // creates nothing either.
    QCOMPARE(errorOf([&] { q.open(); }),
             QStringLiteral("Database \"%1\" does not exist").arg(mainFile(folder)));
    QVERIFY(!QFile::exists(mainFile(folder)));
    StatementExecutor exec(&c);
    QVERIFY(!errorOf([&] { exec.execute(QStringLiteral("begin;")); }).isEmpty());
    QVERIFY(!QFile::exists(mainFile(folder)));
}

void TestDatabase::opensOnFirstStatementAndStaysOpen() {
    ProgramFolder folder;
    Connection c(folder.file(QStringLiteral("hanzidb.dbx")));
    QVERIFY(!c.isOpen());
    Query q(&c);
    q.setSql(QStringLiteral("SELECT * FROM hanzi where id='1' limit 1"));
    q.open();
    QVERIFY(c.isOpen());
    q.close();
    // Closing the query leaves the connection open, and a closed query reports no rows.
    QVERIFY(c.isOpen());
    QCOMPARE(q.recordCount(), 0);
}

void TestDatabase::readAheadOnOpening_data() {
    QTest::addColumn<QString>("readAhead");
    QTest::addColumn<QString>("opened");
    QTest::addColumn<bool>("taken");
    const QString count = QStringLiteral("select count(*) from hanzi");
    QTest::newRow("same statement") << count << count << true;
    QTest::newRow("another statement") << count << count + QStringLiteral(" where id>0") << false;
    QTest::newRow("failed on the worker") << QStringLiteral("select * from nosuchtable") << count << false;
}

void TestDatabase::readAheadOnOpening() {
    QFETCH(QString, readAhead);
    QFETCH(QString, opened);
    QFETCH(bool, taken);
    ProgramFolder folder;
    Connection c(folder.file(QStringLiteral("hanzidb.dbx")));
    Query q(&c);
    q.setSql(QStringLiteral("select count(*) from hanzi"));
    q.open();
    // before is the row count as first read. The connection is then closed, so the background
    // opening below starts from a closed connection.
    const qint64 before = q.valueText(0, 0).toLongLong();
    c.close();

    // A second query, read behind the first on the same thread, is read ahead alike; one on
    // another connection is not.
    Connection other(folder.file(QStringLiteral("hanzidb.dbx")));
    Query ahead(&c);
    Query behind(&c);
    Query elsewhere(&other);
    for (Query* query : {&ahead, &behind, &elsewhere})
        query->setSql(readAhead);
    ahead.openInBackground({}, {&behind, &elsewhere});
    // Waits for the opening and the reading behind it; then another connection adds a row, so
    // a result read ahead still counts the rows as they were.
    c.ensureOpen();
    // The insert goes through the other connection, past any result already read ahead on c. With
    // 10 rows before, a result taken from the read-ahead still shows 10, while a fresh read shows
    // 11.
    StatementExecutor(&other).execute(QStringLiteral("insert into hanzi (id, body) values (999999, 'x')"));
    for (Query* query : {&ahead, &behind}) {
        query->setSql(opened);
        // The read-ahead result is taken only when the opened SQL equals the read-ahead SQL and
        // the read-ahead succeeded. The rows "another statement" and "failed on the worker"
        // therefore read afresh.
        query->open();
        QCOMPARE(query->valueText(0, 0).toLongLong(), taken ? before : before + 1);
        // Taken once: the next open reads again.
        query->open();
        QCOMPARE(query->valueText(0, 0).toLongLong(), before + 1);
    }
    // elsewhere has the same SQL but another connection, so it always counts the new row.
    elsewhere.setSql(opened);
    elsewhere.open();
    QCOMPARE(elsewhere.valueText(0, 0).toLongLong(), before + 1);
}

// The notice of an opening in the background comes on this thread, whether the opening worked
// or not, and never to a connection that has let it go.
void TestDatabase::noticeWhenOpened() {
    ProgramFolder folder;
    Connection good(mainFile(folder));
    keyMain(good, AppSettings::defaults().databaseKey);
    Connection wrongKey(mainFile(folder));
    keyMain(wrongKey, QStringLiteral("not the key"));
    Connection closed(mainFile(folder));
    keyMain(closed, AppSettings::defaults().databaseKey);
    QStringList notices;
    // Each notice checks that it runs on the application's thread and records its connection's
    // name.
    const auto noticeOf = [&notices](const QString& name) {
        return [&notices, name] {
            QVERIFY(QThread::currentThread() == QCoreApplication::instance()->thread());
            notices.append(name);
        };
    };
    good.openInBackground({}, noticeOf(QStringLiteral("good")));
    wrongKey.openInBackground({}, noticeOf(QStringLiteral("wrong key")));
    closed.openInBackground({}, noticeOf(QStringLiteral("closed")));
    // Closed straight after its opening began, so its notice must never come.
    closed.close();
    // Waits for the two expected notices, then a little longer, so that a late third one would
    // still be caught.
    QTRY_COMPARE(notices.size(), 2);
    QTest::qWait(50);
    // The two openings run side by side, so the order of their notices is not fixed.
    notices.sort();
    QCOMPARE(notices, (QStringList{QStringLiteral("good"), QStringLiteral("wrong key")}));
    QVERIFY(good.handle() != nullptr);
    // The failed background opening reports its error when the connection is next needed.
    QVERIFY(errorOf([&] { wrongKey.ensureOpen(); }).contains(QStringLiteral("wrong key")));
}

void TestDatabase::sqlErrorLeavesQueryClosed() {
    ProgramFolder folder;
    Connection c(folder.file(QStringLiteral("hanzidb.dbx")));
    Query q(&c);
    q.setSql(QStringLiteral("select * from hanzi"));
    q.open();
    QVERIFY(q.isOpen());
    QSignalSpy changed(&q, &Query::resultChanged);
    q.setSql(QStringLiteral("select * from nosuchtable"));
    // A query that was open and then fails to reopen ends closed and empty; it does not keep the
    // earlier result.
    const QString error = errorOf([&] { q.open(); });
    QVERIFY2(error.contains(QStringLiteral("no such table: nosuchtable")), qPrintable(error));
    QVERIFY(!q.isOpen());
    QCOMPARE(q.recordCount(), 0);
    QVERIFY(q.eof());

    // The unterminated string literal fails when the statement is prepared.
    q.setSql(QStringLiteral("select * from hanzi where body like 'x"));
    QVERIFY(errorOf([&] { q.open(); }).contains(QStringLiteral("unrecognized token")));
}

void TestDatabase::fetchAllAndMovement() {
    ProgramFolder folder;
    Connection c(mainFile(folder));
    keyMain(c, AppSettings::defaults().databaseKey);
    Query q(&c);
    // The aliases keep their case and their non-ASCII characters in fieldNames().
    q.setSql(QStringLiteral("select id as ID, zi as 汉字 from ziindex where id <= 46 order by id asc"));
    q.open();
    QCOMPARE(q.recordCount(), 3);
    QCOMPARE(q.fieldNames(), (QStringList{QStringLiteral("ID"), QStringLiteral("汉字")}));
    QStringList seen;
    for (q.first(); !q.eof(); q.next())
        seen << q.fieldText(QStringLiteral("汉字"));
    QCOMPARE(seen, (QStringList{QStringLiteral("一"), QStringLiteral("丁"), QStringLiteral("中")}));
    QVERIFY(q.eof());

    // A query that matches nothing is still open and at eof from the start, and it gives empty
    // text for an existing column.
    q.setSql(QStringLiteral("select * from ziindex where id = -1"));
    q.open();
    QVERIFY(q.isOpen());
    QCOMPARE(q.recordCount(), 0);
    QVERIFY(q.eof());
    QCOMPARE(q.fieldText(QStringLiteral("zi")), QString());
}

void TestDatabase::afterScrollOnOpenAndEveryMove() {
    ProgramFolder folder;
    Connection c(mainFile(folder));
    keyMain(c, AppSettings::defaults().databaseKey);
    Query q(&c);
    QSignalSpy scrolled(&q, &Query::afterScroll);
    q.setSql(QStringLiteral("select id from ziindex where id <= 46 order by id"));
    q.open();
    // Opening on rows emits afterScroll once, and each real move adds one: two next() calls bring
    // the count to 3, and moveTo(0) back to the first row brings it to 4.
    QCOMPARE(scrolled.count(), 1);
    q.next();
    q.next();
    QCOMPARE(scrolled.count(), 3);
    q.next(); // past the last row: end of data, no move
    QCOMPARE(scrolled.count(), 3);
    QVERIFY(q.eof());
    q.moveTo(0);
    QCOMPARE(scrolled.count(), 4);
    q.moveTo(0); // the same row is no move
    q.moveTo(7); // out of range
    QCOMPARE(scrolled.count(), 4);

    q.setSql(QStringLiteral("select id from ziindex where id = -1"));
    q.open();
    // Opening an empty result moves to no row, so the count stays at 4.
    QCOMPARE(scrolled.count(), 4);
}

void TestDatabase::fieldsByName() {
    ProgramFolder folder;
    Connection c(mainFile(folder));
    keyMain(c, AppSettings::defaults().databaseKey);
    Query q(&c);
    q.setObjectName(QStringLiteral("aq"));
    q.setSql(
        QStringLiteral("select id, zi, hydzd, null as nothing, '12abc' as mixed from ziindex where id=7776"));
    q.open();
    QCOMPARE(q.fieldText(QStringLiteral("id")), QStringLiteral("7776"));
    // Field names match regardless of case.
    QCOMPARE(q.fieldText(QStringLiteral("ZI")), QStringLiteral("江"));
    QCOMPARE(q.fieldInt(QStringLiteral("hydzd")), 1551);
    // NULL reads as empty text and as 0. Text reads as its leading digits, so 0 when it has none
    // and 12 for '12abc'.
    QCOMPARE(q.fieldText(QStringLiteral("nothing")), QString());
    QCOMPARE(q.fieldInt(QStringLiteral("nothing")), 0);
    QCOMPARE(q.fieldInt(QStringLiteral("zi")), 0);
    QCOMPARE(q.fieldInt(QStringLiteral("mixed")), 12);
    // A missing field throws. The message starts with the query's objectName and a colon, or has
    // no prefix when that name is empty.
    QCOMPARE(errorOf([&] { q.fieldText(QStringLiteral("body")); }),
             QStringLiteral("aq: Field 'body' not found"));
    q.setObjectName(QString());
    QCOMPARE(errorOf([&] { q.fieldInt(QStringLiteral("body")); }), QStringLiteral("Field 'body' not found"));
}

void TestDatabase::boundValuesAreOnlyValues_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("rows");
    QTest::newRow("character") << QStringLiteral("江") << 1;
    QTest::newRow("single quote") << QStringLiteral("'") << 0;
    QTest::newRow("unbalanced quote") << QStringLiteral("江'") << 0;
    QTest::newRow("balanced quotes select more") << QStringLiteral("' or '1'='1") << 0;
    QTest::newRow("statement after it") << QStringLiteral("江'; delete from ziindex; --") << 0;
    QTest::newRow("empty") << QString() << 0;
}

void TestDatabase::boundValuesAreOnlyValues() {
    QFETCH(QString, value);
    QFETCH(int, rows);
    ProgramFolder folder;
    Connection c(mainFile(folder));
    keyMain(c, AppSettings::defaults().databaseKey);
    Query q(&c);
    q.setSql(QStringLiteral("select id, zi from ziindex where zi=? limit 1"));
    // The value is bound, not spliced into the SQL, so only 江 matches a stored character; the
    // quote rows and the empty string find nothing.
    q.addBindValue(value);
    q.open();
    QCOMPARE(q.recordCount(), rows);
    q.setSql(QStringLiteral("select count(*) as n from ziindex"));
    // The count is still above 10, so no bound value ran as a statement, the delete included.
    q.open();
    QVERIFY(q.fieldInt(QStringLiteral("n")) > 10);
}

void TestDatabase::quotedNumberMatchesIntegerColumn() {
    ProgramFolder folder;
    Connection c(mainFile(folder));
    keyMain(c, AppSettings::defaults().databaseKey);
    Query q(&c);
    q.setSql(QStringLiteral("select zi from ziindex where bhs = ? limit 2000"));
    // Bound as the text "6"; the single row is found only if that text compares equal to the
    // number stored in bhs.
    q.addBindValue(QStringLiteral("6"));
    q.open();
    QCOMPARE(q.recordCount(), 1);
    QCOMPARE(q.fieldText(QStringLiteral("zi")), QStringLiteral("江"));
}

void TestDatabase::executorTransaction() {
    ProgramFolder folder;
    Connection c(mainFile(folder));
    keyMain(c, AppSettings::defaults().databaseKey);
    StatementExecutor exec(&c);
    exec.execute(QStringLiteral("begin;"));
    // Here tmp is a table in the file itself, not a temporary one, so the second connection below
    // can read it.
    exec.execute(QStringLiteral("delete from tmp;"));
    // The duplicate 木 is kept, so the commit leaves three rows.
    for (const char* zi : {"木", "口", "木"})
        exec.execute(QStringLiteral("insert INTO tmp(zi) VALUES (?);"), {QString::fromUtf8(zi)});
    exec.execute(QStringLiteral("commit;"));

    Query q(&c);
    q.setSql(QStringLiteral("select zi from tmp"));
    q.open();
    QCOMPARE(q.recordCount(), 3);

    // A rolled-back transaction leaves the table as it was; a write error names the cause.
    exec.execute(QStringLiteral("begin;"));
    exec.execute(QStringLiteral("delete from tmp;"));
    // The failing insert inside the transaction throws a message naming the unknown column. The
    // rollback then also undoes the delete before it, which leaves the three rows.
    QVERIFY(errorOf([&] {
                exec.execute(QStringLiteral("insert INTO tmp(nope) VALUES (1);"));
            }).contains(QStringLiteral("nope")));
    exec.execute(QStringLiteral("rollback;"));
    q.open();
    QCOMPARE(q.recordCount(), 3);

    // The writes reached the file: a second connection sees them.
    Connection other(mainFile(folder));
    keyMain(other, AppSettings::defaults().databaseKey);
    Query q2(&other);
    q2.setSql(QStringLiteral("select zi from tmp"));
    q2.open();
    QCOMPARE(q2.recordCount(), 3);
}

void TestDatabase::changingTextClosesQuery() {
    ProgramFolder folder;
    Connection c(folder.file(QStringLiteral("hanzidb.dbx")));
    Query q(&c);
    q.setSql(QStringLiteral("select id from hanzi"));
    q.open();
    QVERIFY(q.isOpen());
    // clearSql() closes an open query. addSql() appends to the SQL text, here over two calls, and
    // appending to an open query closes it too.
    q.clearSql();
    QVERIFY(!q.isOpen());
    q.addSql(QStringLiteral("select id from hanzi"));
    q.addSql(QStringLiteral("where id = ?"));
    q.addBindValue(7776);
    q.open();
    QCOMPARE(q.recordCount(), 1);
    q.addSql(QStringLiteral("limit 1"));
    QVERIFY(!q.isOpen());
}

QTEST_GUILESS_MAIN(TestDatabase)
#include "tst_database.moc"
