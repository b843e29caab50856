/*
 * Runs a statement to its end on one connection and keeps it compiled for the next call. It is
 * compiled again only when the text or the connection's handle has changed; it then binds the
 * stored values, steps until no row remains and resets.
 */
#include "StatementExecutor.h"

#include "Connection.h"
#include "DbError.h"
#include "PreparedStatement.h"

StatementExecutor::StatementExecutor(Connection* connection) : m_connection(connection) {}

StatementExecutor::~StatementExecutor() = default;

void StatementExecutor::setSql(const QString& text, const QVariantList& params) {
    m_sql = text;
    m_params = params;
}

void StatementExecutor::execute() {
    if (!m_connection)
        throw DbError(QStringLiteral("The statement executor has no connection"));
    sqlite3* db = m_connection->handle();
    // A statement compiled on an earlier handle is not reused after the connection's handle
    // changes.
    if (!m_compiled || m_compiledSql != m_sql || m_compiledDb != db) {
        m_compiled.reset();
        m_compiled = std::make_unique<PreparedStatement>(db, m_sql);
        m_compiledSql = m_sql;
        m_compiledDb = db;
    }
    m_compiled->bind(m_params);
    while (m_compiled->step()) {
    }
    // Release the statement's read or write lock at once; "commit;" needs none to be pending.
    m_compiled->reset();
}

void StatementExecutor::execute(const QString& text, const QVariantList& params) {
    setSql(text, params);
    execute();
}
