/*
 * Runs a query's SQL through a PreparedStatement and keeps the whole result in memory: one flat
 * row-major array of cells, plus one byte buffer holding the UTF-8 of every text cell, each
 * located by an offset and a length. A cursor (m_row, m_eof) moves over the rows and emits
 * afterScroll whenever it lands on another row. Any replacement of the result is wrapped in
 * resultAboutToChange and resultChanged. openInBackground reads ahead while the connection opens;
 * open() then uses that result only if the connection, SQL and parameters still match. Changing
 * the SQL closes the query and clears its parameters.
 */
#include "Query.h"

#include "Connection.h"
#include "DbError.h"
#include "PreparedStatement.h"

#include <algorithm>
#include <cstdlib>
#include <sqlite3.h>
#include <utility>
#include <vector>

namespace {
enum CellType : quint8 { kNull = 0, kInteger = 1, kText = 2 };
}

Query::Query(Connection* connection, QObject* parent) : QObject(parent), m_connection(connection) {}

Query::~Query() = default;

void Query::setConnection(Connection* connection) {
    m_connection = connection;
}

void Query::clearSql() {
    close();
    m_sqlLines.clear();
    m_params.clear();
}

void Query::addSql(const QString& line) {
    close();
    m_sqlLines.append(line);
    m_params.clear();
}

void Query::setSql(const QString& text) {
    clearSql();
    m_sqlLines.append(text);
}

Query::Result Query::readAll(sqlite3* db, const QString& sql, const QVariantList& params,
                             size_t textReserve) {
    PreparedStatement stmt(db, sql, params);
    sqlite3_stmt* st = stmt.get();

    Result result;
    const int columns = sqlite3_column_count(st);
    for (int c = 0; c < columns; ++c)
        result.fieldNames.append(QString::fromUtf8(sqlite3_column_name(st, c)));
    result.text.reserve(textReserve);
    while (stmt.step()) {
        for (int c = 0; c < columns; ++c) {
            // One call to the statement per cell: its value's own accessors are cheaper than the
            // statement's, which each check the connection again, and a list of the whole
            // dictionary reads a quarter of a million cells.
            sqlite3_value* value = sqlite3_column_value(st, c);
            Cell cell;
            cell.integer = 0;
            // Only NULL and integer get their own cell types; any other value, a real or a blob
            // included, is stored as the engine's text for it.
            switch (sqlite3_value_type(value)) {
            case SQLITE_NULL:
                break;
            case SQLITE_INTEGER:
                cell.type = kInteger;
                cell.integer = sqlite3_value_int64(value);
                break;
            default: {
                const auto* bytes = reinterpret_cast<const char*>(sqlite3_value_text(value));
                cell.type = kText;
                // The cell stores a position in the shared buffer, not a copy of its own;
                // valueText reads the bytes back from there.
                cell.text.offset = static_cast<quint32>(result.text.size());
                cell.text.length = static_cast<quint32>(sqlite3_value_bytes(value));
                result.text.append(bytes, cell.text.length);
            }
            }
            result.cells.push_back(cell);
        }
        ++result.rowCount;
    }
    return result;
}

void Query::openInBackground(std::function<void()> whenDone, const QList<Query*>& alsoAhead) {
    // Reading ahead only makes sense before the connection opens. Otherwise this returns at once,
    // and whenDone is not called.
    if (!m_connection || m_connection->isOpen())
        return;
    std::vector<std::shared_ptr<ReadAhead>> reads;
    for (Query* query : QList<Query*>{this} + alsoAhead) {
        // Queries on another connection are skipped, since the statements run on this connection's
        // handle.
        if (query->m_connection != m_connection)
            continue;
        auto readAhead = std::make_shared<ReadAhead>();
        readAhead->connection = m_connection;
        readAhead->sql = query->sql();
        readAhead->params = query->m_params;
        // The query keeps a share of its read, and the background task holds the rest until it
        // ends.
        query->m_readAhead = readAhead;
        reads.push_back(std::move(readAhead));
    }
    m_connection->openInBackground([reads](sqlite3* db) {
        for (const std::shared_ptr<ReadAhead>& readAhead : reads) {
            try {
                readAhead->result = readAll(db, readAhead->sql, readAhead->params, 0);
            } catch (const DbError&) {
                // open() reads again and reports it.
            }
        }
    }, std::move(whenDone));
}

void Query::open() {
    close();
    if (!m_connection)
        throw DbError(QStringLiteral("The query has no connection"));
    Result result;
    const std::shared_ptr<ReadAhead> readAhead = std::exchange(m_readAhead, nullptr);
    // handle() waits for the opening, and with it for the reading ahead.
    sqlite3* db = m_connection->handle();
    // If the SQL or the parameters changed after reading ahead began, that result is discarded and
    // the query is read again.
    if (readAhead && readAhead->result && readAhead->connection == m_connection && readAhead->sql == sql() &&
        readAhead->params == m_params)
        result = std::move(*readAhead->result);
    else
        // The last result's size is the best guess for the next one of the same query.
        result = readAll(db, sql(), m_params, m_lastTextSize);

    emit resultAboutToChange();
    m_fieldNames = result.fieldNames;
    // Remembered so that the next read can reserve its text buffer at once.
    m_lastTextSize = result.text.size();
    m_cells.swap(result.cells);
    m_text.swap(result.text);
    m_rowCount = result.rowCount;
    m_row = 0;
    m_eof = false;
    m_open = true;
    emit resultChanged();
    // afterScroll is emitted only when there is a row to stand on.
    if (m_rowCount > 0)
        emit afterScroll();
}

void Query::close() {
    if (!m_open)
        return;
    emit resultAboutToChange();
    reset();
    emit resultChanged();
}

void Query::reset() {
    m_open = false;
    m_fieldNames.clear();
    m_cells.clear();
    m_text.clear();
    m_rowCount = 0;
    m_row = 0;
    m_eof = false;
}

void Query::first() {
    m_eof = false;
    moveTo(0);
}

void Query::next() {
    // Stepping past the last row sets m_eof and leaves the cursor where it was.
    if (m_row + 1 < m_rowCount)
        moveTo(m_row + 1);
    else
        m_eof = true;
}

void Query::moveTo(int row) {
    // Moving to the row already current emits nothing, so first() on row 0 of a fresh result gives
    // no afterScroll.
    if (row < 0 || row >= m_rowCount || row == m_row)
        return;
    m_row = row;
    m_eof = false;
    emit afterScroll();
}

int Query::fieldIndex(const QString& name) const {
    // Column names compare without regard to ASCII case, as the engine treats them.
    for (int i = 0; i < m_fieldNames.size(); ++i)
        if (m_fieldNames.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int Query::requireField(const QString& name) const {
    const int index = fieldIndex(name);
    if (index < 0) {
        const QString prefix = objectName().isEmpty() ? QString() : objectName() + QStringLiteral(": ");
        throw DbError(prefix + QStringLiteral("Field '%1' not found").arg(name));
    }
    return index;
}

const Query::Cell* Query::cell(int row, int column) const {
    const int columns = m_fieldNames.size();
    if (row < 0 || row >= m_rowCount || column < 0 || column >= columns)
        return nullptr;
    // With 3 columns, row 2, column 1 is cell 2*3+1 = 7.
    return &m_cells[static_cast<size_t>(row) * columns + column];
}

QString Query::valueText(int row, int column) const {
    const Cell* c = cell(row, column);
    if (!c || c->type == kNull)
        return QString();
    if (c->type == kInteger)
        return QString::number(c->integer);
    return QString::fromUtf8(m_text.data() + c->text.offset, c->text.length);
}

QString Query::fieldText(const QString& name) const {
    return valueText(m_row, requireField(name));
}

qint64 Query::fieldInt(const QString& name) const {
    const Cell* c = cell(m_row, requireField(name));
    if (!c || c->type == kNull)
        return 0;
    if (c->type == kInteger)
        return c->integer;
    // Text reads as its leading number, the way the engine converts it; anything else reads as 0.
    const std::string digits(m_text.data() + c->text.offset, c->text.length);
    // "12abc" reads as 12 and "abc" as 0; a real stored as the text "3.5" reads as 3.
    return std::strtoll(digits.c_str(), nullptr, 10);
}
