#pragma once

#include <QString>
#include <QVariantList>
#include <memory>

class Connection;
struct sqlite3;
class PreparedStatement;

// Runs statements that return no rows ("begin;", writes, "commit;") on one connection, so that
// a sequence of them forms one transaction.
// The compiled statement is kept while the text stays the same, so a bulk write binds and runs
// one statement many times.
// Error policy: execute() throws DbError with the engine's message.
class StatementExecutor {
public:
    explicit StatementExecutor(Connection* connection);
    ~StatementExecutor();

    void setSql(const QString& text, const QVariantList& params = {});
    void execute();
    // Convenience: set and execute in one step.
    void execute(const QString& text, const QVariantList& params = {});

private:
    Connection* m_connection;
    QString m_sql;
    QVariantList m_params;
    std::unique_ptr<PreparedStatement> m_compiled;
    QString m_compiledSql;
    sqlite3* m_compiledDb = nullptr;
};
