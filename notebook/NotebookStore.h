#pragma once

#include "Connection.h"
#include "HistoryItem.h"
#include "NotebookCard.h"

#include <QList>
#include <QObject>
#include <QString>

// The user's own data: the history of characters looked up and the 生字本 (the characters kept
// to learn), in one SQLite file opened through the database layer without a key.
//
// Error policy: open() returns false and leaves a message naming the file in error(); the file is
// then never written, and every other call does nothing and returns empty. A change that fails
// later (a full disk, another copy holding the file past the busy timeout) throws DbError, and
// its transaction is rolled back, so no change is half made.
// Every change is one transaction. Copies of the program share the file: it is kept in
// write-ahead-log mode, and a writer waits for another's transaction instead of failing at once.
// Threading: the thread that made it. Signals are raised after a change has been committed.
class NotebookStore : public QObject {
    Q_OBJECT
public:
    enum class Order { Newest, Pinyin, Strokes };

    // The schema the program writes; a file of a later version is left alone.
    static constexpr int kSchemaVersion = 1;
    // How many characters the history keeps; older ones drop out.
    static constexpr int kHistoryCap = 10000;

    explicit NotebookStore(QString fileName, QObject* parent = nullptr);
    ~NotebookStore() override;

    // "$XDG_DATA_HOME/qingwu/notebook.sqlite", by default below "~/.local/share/". `environment`
    // stands in for the process's environment in tests ("NAME=value" entries); empty means the
    // real one.
    static QString defaultFileName(const QStringList& environment = {});

    // Makes the folder and the file when they are missing, and checks an existing file before
    // anything is written to it.
    bool open();
    bool isOpen() const { return m_open; }
    QString error() const { return m_error; }
    QString fileName() const { return m_fileName; }

    // History: the character moves to the front, with the reading given.
    void recordShown(const QString& character, const QString& reading, qint64 when = 0);
    // Newest first, each character once.
    QList<HistoryItem> history(int limit = kHistoryCap) const;
    void clearHistory();

    bool contains(const QString& character) const;
    // Adds the card, or replaces the one of the same character; it keeps its first adding time.
    void add(const NotebookCard& card);
    void remove(const QString& character);
    QList<NotebookCard> cards(Order order = Order::Newest) const;
    // Adds the cards whose character is missing, all in one transaction; returns how many.
    int addMissing(const QList<NotebookCard>& cards);

signals:
    void historyChanged();
    void cardsChanged();

private:
    QString checkExisting();
    void createSchema();
    // Runs `work` in one immediate transaction, rolled back when it throws.
    template <class Work> void inTransaction(Work work);

    QString m_fileName;
    mutable Connection m_connection;
    bool m_open = false;
    QString m_error;
};
