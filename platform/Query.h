#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class Connection;
struct sqlite3;

// A query over a Connection: statement text, parameters, and the fetched result.
//
// Error policy: open() and the field readers throw DbError; a failed open leaves the query closed.
// Every row is fetched when the query opens, so recordCount() is exact and rows can be visited in
// any order. Values are kept as the engine returned them and turned into QString only when read.
// Signals: afterScroll() on open (when there is a first row) and on every move of the current
// row; resultAboutToChange()/resultChanged() around every open and close, for views.
// Threading: user-interface thread only, except the reading ahead that openInBackground() starts.
// The connection must outlive the query.
class Query : public QObject {
    Q_OBJECT
public:
    explicit Query(Connection* connection = nullptr, QObject* parent = nullptr);
    ~Query() override;

    void setConnection(Connection* connection);
    Connection* connection() const { return m_connection; }

    // Changing the text closes the query and drops bound values.
    void clearSql();
    void addSql(const QString& line);
    void setSql(const QString& text);
    QString sql() const { return m_sqlLines.join(QLatin1Char('\n')); }

    // Values for the statement's "?" placeholders, in order; kept until the text changes.
    void addBindValue(const QVariant& value) { m_params.append(value); }
    void setBindValues(const QVariantList& values) { m_params = values; }

    void open();
    // Has the connection opened in the background (Connection::openInBackground) and this
    // query's statement, as set now, read right after on that thread; the next open() with the
    // same statement and values takes that result instead of reading again. For the first
    // statement of a program, which nothing changes in between. Nothing when the connection
    // is open or opening already. `whenDone` as for Connection::openInBackground. The queries
    // in `alsoAhead`, on the same connection, have their statements as set now read right after
    // this one's on that thread, each for its own next open().
    void openInBackground(std::function<void()> whenDone = {}, const QList<Query*>& alsoAhead = {});
    void close();
    bool isOpen() const { return m_open; }

    int recordCount() const { return m_rowCount; }
    int currentRow() const { return m_row; }
    bool eof() const { return m_rowCount == 0 || m_eof; }
    void first();
    void next();
    void moveTo(int row);

    int fieldCount() const { return m_fieldNames.size(); }
    QStringList fieldNames() const { return m_fieldNames; }
    int fieldIndex(const QString& name) const;

    // Field of the current row; a missing field throws "Field '<name>' not found".
    // No value reads as empty text or 0.
    QString fieldText(const QString& name) const;
    qint64 fieldInt(const QString& name) const;

    // Cell access by position, for views; out-of-range reads give empty text.
    QString valueText(int row, int column) const;

signals:
    void afterScroll();
    void resultAboutToChange();
    void resultChanged();

private:
    // An integer, or the place of a text in m_text; 16 bytes, since a full list holds
    // hundreds of thousands of them. They sit in a deque rather than a vector: growing a vector
    // copies everything read so far and touches twice the memory, and at start-up, when all of it
    // is fresh, the page faults on that memory cost more than reading the rows.
    struct Cell {
        union {
            qint64 integer;
            struct {
                quint32 offset;
                quint32 length;
            } text;
        };
        quint8 type = 0;
    };
    // Everything a statement returns.
    struct Result {
        QStringList fieldNames;
        std::deque<Cell> cells;
        std::string text;
        int rowCount = 0;
    };
    // A result read ahead on the connection's opening thread, for one statement.
    struct ReadAhead {
        const Connection* connection = nullptr;
        QString sql;
        QVariantList params;
        std::optional<Result> result; // none when the reading failed: open() reads again
    };
    // Reads every row; any thread, with a handle that no other thread uses meanwhile.
    static Result readAll(sqlite3* db, const QString& sql, const QVariantList& params, size_t textReserve);
    const Cell* cell(int row, int column) const;
    int requireField(const QString& name) const;
    void reset();

    Connection* m_connection;
    QStringList m_sqlLines;
    QVariantList m_params;
    bool m_open = false;
    QStringList m_fieldNames;
    std::deque<Cell> m_cells;
    std::string m_text;
    size_t m_lastTextSize = 0;
    int m_rowCount = 0;
    int m_row = 0;
    bool m_eof = false;
    std::shared_ptr<ReadAhead> m_readAhead;
};
