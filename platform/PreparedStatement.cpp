/*
 * Wraps one compiled statement. The constructor compiles the text, bind resets the statement and
 * fills its parameters, step runs it row by row, and the finalizer frees it with the object.
 * Engine errors become DbError carrying the connection's latest message.
 */
#include "PreparedStatement.h"

#include "DbError.h"

#include <sqlite3.h>

void PreparedStatement::Finalizer::operator()(sqlite3_stmt* stmt) const {
    sqlite3_finalize(stmt);
}

PreparedStatement::PreparedStatement(sqlite3* db, const QString& sql, const QVariantList& params)
    : PreparedStatement(db, sql) {
    bind(params);
}

PreparedStatement::PreparedStatement(sqlite3* db, const QString& sql) : m_db(db) {
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt* raw = nullptr;
    // The length counts the NUL that QByteArray keeps after its data.
    if (sqlite3_prepare_v2(db, text.constData(), text.size() + 1, &raw, nullptr) != SQLITE_OK)
        fail();
    m_stmt.reset(raw);
    // Text holding no statement, such as an empty string or only a comment, compiles without error
    // but to a null handle, and is refused here.
    if (!m_stmt)
        throw DbError(QStringLiteral("The statement is empty"));
}

void PreparedStatement::bind(const QVariantList& params) {
    sqlite3_stmt* raw = m_stmt.get();
    // Values cannot be bound to a statement in the middle of a run, so it is reset first; clearing
    // leaves no value from the previous run behind.
    sqlite3_reset(raw);
    sqlite3_clear_bindings(raw);

    // Two placeholders given three values throws before anything is bound.
    if (params.size() != sqlite3_bind_parameter_count(raw))
        throw DbError(QStringLiteral("The statement takes %1 values, %2 were given")
                          .arg(sqlite3_bind_parameter_count(raw))
                          .arg(params.size()));
    for (int i = 0; i < params.size(); ++i) {
        const QVariant& v = params.at(i);
        int rc;
        switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        // A Bool is bound as the integer 0 or 1.
        case QMetaType::Bool:
            rc = sqlite3_bind_int64(raw, i + 1, v.toLongLong());
            break;
        case QMetaType::Double:
            rc = sqlite3_bind_double(raw, i + 1, v.toDouble());
            break;
        default:
            // A null of any other type binds SQL NULL. A null string still binds text, an empty
            // one.
            if (v.isNull() && v.typeId() != QMetaType::QString) {
                rc = sqlite3_bind_null(raw, i + 1);
            } else {
                const QByteArray utf8 = v.toString().toUtf8();
                // TRANSIENT makes the engine copy the bytes, because utf8 is destroyed at the end
                // of this block.
                rc = sqlite3_bind_text(raw, i + 1, utf8.constData(), utf8.size(), SQLITE_TRANSIENT);
            }
        }
        if (rc != SQLITE_OK)
            fail();
    }
}

void PreparedStatement::reset() {
    sqlite3_reset(m_stmt.get());
}

bool PreparedStatement::step() {
    const int rc = sqlite3_step(m_stmt.get());
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    fail();
}

void PreparedStatement::fail() const {
    throw DbError(QString::fromUtf8(sqlite3_errmsg(m_db)));
}
