#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>
#include <future>
#include <memory>

struct sqlite3;

// A connection to one SQLite database file, opened through SQLCipher.
//
// Error policy: every failure throws DbError; the destructor never throws.
// Lifetime: the connection opens itself on the first statement that needs it and stays open
// until close() or destruction. It never creates a database file: a missing file is an error.
// Threading: one thread only (the user-interface thread), except that openInBackground() does
// the opening itself (with the key derivation, tens of milliseconds) on a worker thread; the
// first use waits for it and takes the connection over, or throws the error it met.
//
// Specific options follow the provider's "name=value" form:
//   "EncryptionAlgorithm" = "leAES256" together with "EncryptionKey" = key turns on SQLCipher's
//   AES-256 page encryption with pages of 4 KB; both must be set before the connection opens.
//   "EncryptionKeyName" says where the key comes from; an error that the key may cause names it.
//   "Direct" and "UseUnicode" are accepted and always true here (the engine is linked in,
//   and text passes as UTF-8 to and from QString).
//   "ReadOnly" = "True" opens the file as immutable: read only, without locks and without the
//   journal files that a file in write-ahead-log mode needs beside it, so that a dictionary in a
//   folder the user cannot write still opens. Nothing may change the file while it is open.
//   "TextMatch" = "True" matches LIKE and GLOB by searching for their literal runs (TextMatch):
//   a scan of long texts is several times faster, but no LIKE prefix can use an index any more,
//   so it is for a connection that only scans.
class Connection {
public:
    explicit Connection(QString database = {});
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    void setDatabase(const QString& fileName);
    QString database() const { return m_database; }

    // Accepts "name=value" lines as well as a separate name and value.
    void setSpecificOption(const QString& line);
    void setSpecificOption(const QString& name, const QString& value);
    QString specificOption(const QString& name) const { return m_options.value(name); }

    // Run on every opening, after the file has been read: for a read-only file, the temporary
    // tables that stand in for its scratch tables (an unqualified name finds the temporary
    // table first).
    void setSessionStatements(const QStringList& statements) { m_sessionStatements = statements; }

    // Off for the program: a missing dictionary is an error, never an empty new file.
    // The data-build tool and the test fixtures turn it on to write new files.
    void setCreateIfMissing(bool create) { m_createIfMissing = create; }

    bool isOpen() const { return m_db != nullptr; }
    void ensureOpen();
    // Starts opening with the file name and options set so far; later changes to them do not
    // reach this opening. Does nothing when open or already opening. `thenOnWorker`, when given,
    // runs on the worker thread right after a successful opening, with the handle, before any
    // other use: a first statement read there costs the user-interface thread nothing. It must
    // not throw, and whatever it writes may be read once the connection has been used.
    // `whenDone`, when given, runs later on the user-interface thread's event loop once the
    // opening is over, opened or failed (the next use then throws what it met), unless the
    // connection has been closed or destroyed by then. It needs a running application.
    void openInBackground(std::function<void(sqlite3*)> thenOnWorker = {}, std::function<void()> whenDone = {});
    void close();

    // Whether a transaction is open. The engine ends one by itself when a write fails for want
    // of space or memory, so a rollback after a failed write must ask first.
    bool inTransaction() const;

    // The engine handle for the layer's own queries and executors; opens the connection.
    sqlite3* handle();

private:
    struct Closer {
        void operator()(sqlite3* db) const;
    };
    using Handle = std::unique_ptr<sqlite3, Closer>;
    static Handle open(const QString& database, const QMap<QString, QString>& options, bool createIfMissing,
                       const QStringList& sessionStatements);
    // Waits for an opening started by openInBackground(), if any, and drops its result.
    void abandonOpening();
    QString m_database;
    QMap<QString, QString> m_options;
    bool m_createIfMissing = false;
    QStringList m_sessionStatements;
    Handle m_db;
    std::future<Handle> m_opening;
    // Read and written on the user-interface thread only: false once the opening's `whenDone`
    // may no longer run.
    std::shared_ptr<bool> m_openingAwaited;
};
