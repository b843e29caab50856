#include "Connection.h"

#include "DbError.h"

#include <QFileInfo>
#include <sqlite3.h>

namespace {
const char kAlgorithmOption[] = "EncryptionAlgorithm";
const char kKeyOption[] = "EncryptionKey";
const char kAes256[] = "leAES256";
} // namespace

void Connection::Closer::operator()(sqlite3* db) const {
    // The _v2 variant defers the real close until any statement still alive is finalized.
    sqlite3_close_v2(db);
}

Connection::Connection(QString database) : m_database(std::move(database)) {}

Connection::~Connection() = default;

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
    if (m_database.isEmpty() || (!m_createIfMissing && !QFileInfo(m_database).isFile()))
        throw DbError(QStringLiteral("Database \"%1\" does not exist").arg(m_database));
    // The engine takes an empty file for an empty database and would only fail later, at the
    // first table it misses.
    if (!m_createIfMissing && QFileInfo(m_database).size() == 0)
        throw DbError(QStringLiteral("Database \"%1\" is empty").arg(m_database));

    const QString algorithm = m_options.value(QLatin1String(kAlgorithmOption));
    if (!algorithm.isEmpty() && algorithm != QLatin1String(kAes256))
        throw DbError(QStringLiteral("Unsupported encryption algorithm \"%1\"").arg(algorithm));

    sqlite3* raw = nullptr;
    // No SQLITE_OPEN_CREATE: a file that vanished since the check above is still not created.
    // One thread uses a connection, so the engine need not lock around every call.
    const int flags =
        SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (m_createIfMissing ? SQLITE_OPEN_CREATE : 0);
    const int rc = sqlite3_open_v2(QFile::encodeName(m_database).constData(), &raw, flags, nullptr);
    std::unique_ptr<sqlite3, Closer> db(raw);
    if (rc != SQLITE_OK) {
        const QString why = raw ? QString::fromUtf8(sqlite3_errmsg(raw)) : QStringLiteral("out of memory");
        throw DbError(QStringLiteral("Database \"%1\" cannot be opened: %2").arg(m_database, why));
    }

    if (!algorithm.isEmpty()) {
        const QByteArray key = m_options.value(QLatin1String(kKeyOption)).toUtf8();
        if (sqlite3_key(db.get(), key.constData(), key.size()) != SQLITE_OK)
            throw DbError(QStringLiteral("Database \"%1\" cannot be keyed: %2")
                              .arg(m_database, QString::fromUtf8(sqlite3_errmsg(db.get()))));
    }

    // SQLCipher only notices a wrong key (or a file that is no database) at the first read.
    char* err = nullptr;
    if (sqlite3_exec(db.get(), "select count(*) from sqlite_master;", nullptr, nullptr, &err) != SQLITE_OK) {
        const QString why = err ? QString::fromUtf8(err) : QString::fromUtf8(sqlite3_errmsg(db.get()));
        sqlite3_free(err);
        // A file cut short passes the key but its header promises more pages than it holds.
        const QString what = (sqlite3_errcode(db.get()) & 0xff) == SQLITE_CORRUPT
                                 ? QStringLiteral("damaged or cut short")
                                 : QStringLiteral("wrong key, or not a database");
        throw DbError(QStringLiteral("Database \"%1\" cannot be read (%2): %3").arg(m_database, what, why));
    }
    m_db = std::move(db);
}

void Connection::close() {
    m_db.reset();
}

bool Connection::inTransaction() const {
    return m_db && sqlite3_get_autocommit(m_db.get()) == 0;
}

sqlite3* Connection::handle() {
    ensureOpen();
    return m_db.get();
}
