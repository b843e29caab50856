#include "Connection.h"

#include "CipherKey.h"
#include "DbError.h"
#include "TextMatch.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QUrl>
#include <sqlite3.h>

#ifdef Q_OS_LINUX
#include <sys/resource.h>
#endif

namespace {
const char kAlgorithmOption[] = "EncryptionAlgorithm";
const char kKeyOption[] = "EncryptionKey";
const char kKeyNameOption[] = "EncryptionKeyName";
const char kAes256[] = "leAES256";
const char kReadOnlyOption[] = "ReadOnly";
const char kTextMatchOption[] = "TextMatch";
// Pages of 4 KB rather than the engine's 1 KB: a quarter as many pages to decrypt and check for
// a scan, and a smaller share of each page spent on its IV and HMAC. Fixed when a file is
// written; a file must be read with the size it was written with.
const char kCipherPageSize[] = "pragma cipher_page_size = 4096;";

// The salt an encrypted file begins with; empty for a file too short to hold one, or for a plain
// database, whose first bytes are the engine's own header.
QByteArray fileSalt(const QString& database) {
    QFile file(database);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray salt = file.read(CipherKey::kSaltSize);
    if (salt.size() != CipherKey::kSaltSize || salt.startsWith("SQLite format 3"))
        return {};
    return salt;
}
} // namespace

void Connection::Closer::operator()(sqlite3* db) const {
    // The _v2 variant defers the real close until any statement still alive is finalized.
    sqlite3_close_v2(db);
}

Connection::Connection(QString database) : m_database(std::move(database)) {}

Connection::~Connection() {
    abandonOpening();
}

void Connection::setDatabase(const QString& fileName) {
    close();
    m_database = fileName;
}

void Connection::setSpecificOption(const QString& line) {
    const int eq = line.indexOf(QLatin1Char('='));
    if (eq < 0)
        return;
    QString name = line.left(eq).trimmed();
    if (name.startsWith(QLatin1String("SQLite.")))
        name = name.mid(7);
    setSpecificOption(name, line.mid(eq + 1));
}

void Connection::setSpecificOption(const QString& name, const QString& value) {
    m_options.insert(name, value);
}

void Connection::ensureOpen() {
    if (m_db)
        return;
    if (m_opening.valid()) {
        // get() hands over the handle, or throws what the opening threw; either way the
        // opening is done, and a later use tries again from the start.
        std::future<Handle> opening = std::move(m_opening);
        m_db = opening.get();
        return;
    }
    m_db = open(m_database, m_options, m_createIfMissing, m_sessionStatements);
}

namespace {
// The opening runs while the window is made and its first page loaded, and on a small machine
// the page's processes want every core then: this thread gives way to them a little. A little is
// enough (on two cores, start-up took as long at nice 5 as at 19), and beside a program that
// keeps a core busy this thread still gets a quarter of it, where at 19 it would get a seventieth
// and the list could take seconds. On Linux a thread has a priority of its own, and its end ends
// the lowered one.
void yieldToForeground() {
#ifdef Q_OS_LINUX
    setpriority(PRIO_PROCESS, 0, 5);
#endif
}
} // namespace

void Connection::openInBackground(std::function<void(sqlite3*)> thenOnWorker, std::function<void()> whenDone) {
    if (m_db || m_opening.valid())
        return;
    auto awaited = std::make_shared<bool>(true);
    m_openingAwaited = awaited;
    // Posted to the application object, which outlives every connection; whether the
    // connection still wants it is asked on the user-interface thread, where it runs.
    auto notify = [awaited, done = std::move(whenDone)] {
        if (done && QCoreApplication::instance())
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [awaited, done] {
                    if (*awaited)
                        done();
                },
                Qt::QueuedConnection);
    };
    m_opening = std::async(std::launch::async,
                           [database = m_database, options = m_options, create = m_createIfMissing,
                            statements = m_sessionStatements, then = std::move(thenOnWorker), notify] {
                               try {
                                   yieldToForeground();
                                   Handle handle = open(database, options, create, statements);
                                   if (then)
                                       then(handle.get());
                                   notify();
                                   return handle;
                               } catch (...) {
                                   notify();
                                   throw;
                               }
                           });
}

void Connection::abandonOpening() {
    if (m_openingAwaited)
        *std::exchange(m_openingAwaited, nullptr) = false;
    if (!m_opening.valid())
        return;
    try {
        m_opening.get();
    } catch (const DbError&) {
        // Nobody asked for the connection, so nobody needs to hear why it did not open.
    }
}

Connection::Handle Connection::open(const QString& database, const QMap<QString, QString>& options,
                                    bool createIfMissing, const QStringList& sessionStatements) {
    if (database.isEmpty() || (!createIfMissing && !QFileInfo(database).isFile()))
        throw DbError(QStringLiteral("Database \"%1\" does not exist").arg(database));
    // The engine takes an empty file for an empty database and would only fail later, at the
    // first table it misses.
    if (!createIfMissing && QFileInfo(database).size() == 0)
        throw DbError(QStringLiteral("Database \"%1\" is empty").arg(database));

    const QString algorithm = options.value(QLatin1String(kAlgorithmOption));
    if (!algorithm.isEmpty() && algorithm != QLatin1String(kAes256))
        throw DbError(QStringLiteral("Unsupported encryption algorithm \"%1\"").arg(algorithm));

    // No SQLITE_OPEN_CREATE: a file that vanished since the check above is still not created.
    // One thread uses a connection, so the engine need not lock around every call.
    const bool readOnly =
        options.value(QLatin1String(kReadOnlyOption)).compare(QLatin1String("True"), Qt::CaseInsensitive) ==
        0;
    const int flags = (readOnly ? SQLITE_OPEN_READONLY | SQLITE_OPEN_URI
                                : SQLITE_OPEN_READWRITE | (createIfMissing ? SQLITE_OPEN_CREATE : 0)) |
                      SQLITE_OPEN_NOMUTEX;
    // An immutable file is named by a URI; the path is percent-encoded into it, so no character of
    // the name can add a parameter.
    const QByteArray name = readOnly
                                ? QUrl::fromLocalFile(QFileInfo(database).absoluteFilePath()).toEncoded() +
                                      QByteArrayLiteral("?immutable=1")
                                : QFile::encodeName(database);
    const auto openHandle = [&] {
        sqlite3* raw = nullptr;
        const int rc = sqlite3_open_v2(name.constData(), &raw, flags, nullptr);
        Handle db(raw);
        if (rc != SQLITE_OK) {
            const QString why = raw ? QString::fromUtf8(sqlite3_errmsg(raw)) : QStringLiteral("out of memory");
            throw DbError(QStringLiteral("Database \"%1\" cannot be opened: %2").arg(database, why));
        }
        return db;
    };
    const auto keyWith = [&](sqlite3* db, const QByteArray& key) {
        if (sqlite3_key(db, key.constData(), key.size()) != SQLITE_OK ||
            sqlite3_exec(db, kCipherPageSize, nullptr, nullptr, nullptr) != SQLITE_OK)
            throw DbError(QStringLiteral("Database \"%1\" cannot be keyed: %2")
                              .arg(database, QString::fromUtf8(sqlite3_errmsg(db))));
    };
    // SQLCipher only notices a wrong key (or a file that is no database) at the first read.
    const auto firstRead = [](sqlite3* db, char** err) {
        return sqlite3_exec(db, "select count(*) from sqlite_master;", nullptr, nullptr, err) == SQLITE_OK;
    };

    Handle db = openHandle();
    // Where the key comes from, told to the user whenever the key may be at fault.
    const QString keyName = options.value(QLatin1String(kKeyNameOption));
    const QString keyNote = keyName.isEmpty() ? QString() : QStringLiteral(" The key is %1.").arg(keyName);
    bool read = false;
    if (!algorithm.isEmpty()) {
        const CipherKey::Held key(options.value(QLatin1String(kKeyOption)).toUtf8());
        // The engine would take an empty key for no key and fail with "not an error".
        if (key.bytes.isEmpty())
            throw DbError(QStringLiteral("Database \"%1\" cannot be opened: its key is empty.%2")
                              .arg(database, keyNote));
        // An encrypted file begins with its salt: the key is derived here, faster, and given
        // to the engine whole. Should the engine not take it (a file made with other settings),
        // it derives the key from the passphrase itself, as it would have.
        const QByteArray salt = fileSalt(database);
        if (!salt.isEmpty()) {
            keyWith(db.get(), CipherKey::Held(CipherKey::rawKey(key.bytes, salt)).bytes);
            read = firstRead(db.get(), nullptr);
            if (!read)
                db = openHandle();
        }
        if (!read)
            keyWith(db.get(), key.bytes);
    }

    char* err = nullptr;
    if (!read && !firstRead(db.get(), &err)) {
        const QString why = err ? QString::fromUtf8(err) : QString::fromUtf8(sqlite3_errmsg(db.get()));
        sqlite3_free(err);
        // A file cut short passes the key but its header promises more pages than it holds.
        const bool damaged = (sqlite3_errcode(db.get()) & 0xff) == SQLITE_CORRUPT;
        const QString what = damaged               ? QStringLiteral("damaged or cut short")
                             : algorithm.isEmpty() ? QStringLiteral("not a database")
                                                   : QStringLiteral("wrong key, or not a database");
        throw DbError(QStringLiteral("Database \"%1\" cannot be read (%2): %3.%4")
                          .arg(database, what, why, damaged || algorithm.isEmpty() ? QString() : keyNote));
    }
    if (options.value(QLatin1String(kTextMatchOption)).compare(QLatin1String("True"), Qt::CaseInsensitive) ==
            0 &&
        TextMatch::install(db.get()) != SQLITE_OK)
        throw DbError(QStringLiteral("Database \"%1\" cannot be prepared for use: %2")
                          .arg(database, QString::fromUtf8(sqlite3_errmsg(db.get()))));
    for (const QString& statement : sessionStatements) {
        if (sqlite3_exec(db.get(), statement.toUtf8().constData(), nullptr, nullptr, &err) != SQLITE_OK) {
            const QString why = err ? QString::fromUtf8(err) : QString::fromUtf8(sqlite3_errmsg(db.get()));
            sqlite3_free(err);
            throw DbError(
                QStringLiteral("Database \"%1\" cannot be prepared for use: %2").arg(database, why));
        }
    }
    return db;
}

void Connection::close() {
    abandonOpening();
    m_db.reset();
}

bool Connection::inTransaction() const {
    return m_db && sqlite3_get_autocommit(m_db.get()) == 0;
}

sqlite3* Connection::handle() {
    ensureOpen();
    return m_db.get();
}
