#pragma once

#include <QString>
#include <QVariantList>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

// One compiled statement with its parameters bound; internal to the database layer.
// Error policy: preparing, binding and stepping throw DbError with the engine's message.
class PreparedStatement {
public:
    PreparedStatement(sqlite3* db, const QString& sql);
    PreparedStatement(sqlite3* db, const QString& sql, const QVariantList& params);

    // Resets the statement and binds a new set of values, so that one compiled statement
    // can run many times.
    void bind(const QVariantList& params);
    PreparedStatement(const PreparedStatement&) = delete;
    PreparedStatement& operator=(const PreparedStatement&) = delete;

    // Ends the current run, releasing the locks it holds; the bound values stay.
    void reset();
    // True while a row is available; false once the statement is done.
    bool step();
    sqlite3_stmt* get() const { return m_stmt.get(); }

private:
    struct Finalizer {
        void operator()(sqlite3_stmt* stmt) const;
    };
    [[noreturn]] void fail() const;

    sqlite3* m_db;
    std::unique_ptr<sqlite3_stmt, Finalizer> m_stmt;
};
