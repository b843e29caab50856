#pragma once

#include <QCollator>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <optional>

class Connection;

// The search by components: the characters that hold every component of the search text, a
// component typed n times (n >= 2) at least n times. One query per component over
// `zibujian` (or `zibujian2` for the image-only characters), the intersection of the values of
// `b` kept in memory, the survivors written to the scratch table `tmp`, and a join over `tmp`
// that lists them.
//
// Components and the values written to `tmp` are bound parameters: a quote is a component like
// any other and simply finds nothing.
//
// Error policy: candidates() and writeScratch() let DbError through. writeScratch() is all or
// nothing: a failing statement rolls its transaction back, so `tmp` keeps its earlier rows and
// the connection is left outside any transaction.
// Re-entrancy: candidates() reads through queries of its own and calls `step` after every row
// it reads and every value it tests; `step` may handle window events, and returning false
// abandons the search. Nothing is written before candidates() returns.
// Threading: user-interface thread only; the connection must outlive the object.
class ComponentSearch {
public:
    struct Statement {
        QString sql;
        QVariantList params;
    };
    using Step = std::function<bool()>;

    // `collator` orders and merges components and candidates; the default follows the user's
    // locale. Letter case never matters to it.
    explicit ComponentSearch(Connection* connection, const QCollator& collator = QCollator());

    // The components of a text in typed order: one per code unit, a surrogate pair kept whole.
    static QStringList splitComponents(const QString& text);
    // How many single code units of `text` equal `component`; 0 for a surrogate pair.
    static int occurrenceCount(const QString& text, const QString& component);
    static QString componentTable(bool imageOnly);
    // The rows of one component; `count` of 2 or more asks for at least that many occurrences.
    static Statement componentStatement(const QString& table, const QString& component, int count);
    // The result-list statement that joins `tmp` with the characters of the chosen kind.
    static QString finalStatement(bool imageOnly);

    // Sorted by the collator, duplicates dropped; of two equal entries the first typed stays.
    QStringList componentList(const QString& text) const;

    // The values of `b` that qualify for every component of `text`, or nothing if `step` asked
    // to stop. With one component they come as the engine returned them, duplicates included;
    // with more, sorted by the collator without duplicates. Every component is queried, even
    // once the candidates are empty.
    std::optional<QStringList> candidates(const QString& text, bool imageOnly, const Step& step) const;

    // Replaces the rows of `tmp` by `candidates` in one transaction.
    void writeScratch(const QStringList& candidates) const;

private:
    void sortUnique(QStringList& list) const;

    Connection* m_connection;
    QCollator m_collator;
};
