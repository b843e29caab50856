#pragma once

#include <QCollator>
#include <QFuture>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <optional>
#include <vector>

class Connection;

// The search by components: the characters that hold every component of the search text, a
// component typed n times (n >= 2) at least n times, written to the scratch table `tmp` and listed
// by a join over it.
//
// The rows of `tmp` are those of the plain algorithm: one query per component over `zibujian`
// (or `zibujian2` for the image-only characters), in the order of the component list; the first
// component's values of `b` as the engine returns them, duplicates included; each later component
// keeping the values also found before, sorted by the collator with the entries it finds equal
// merged (the first one met stays). The engine does the set work instead: one component goes
// from its rows straight into `tmp`.
//
// With more components, the merging is what decides the way:
// - When no two values of the table are equal to the collator, merging only drops duplicates, so
//   the values are the set that every component holds: one statement writes them into `tmp`,
//   driven by the component with the fewest rows. Their order in `tmp` is then the engine's; every
//   list made from `tmp` orders its own rows.
// - Otherwise one statement returns the second component's rows that the first one shares, each
//   flagged by whether every further component holds it too, and they are sorted and merged here,
//   since merging must see every value the second component shares with the first, not only the
//   final ones; `tmp` then gets them in collator order.
//
// Components and the values written to `tmp` are bound parameters: a quote is a component like
// any other and simply finds nothing.
//
// Error policy: candidates() and writeScratch() let DbError through. writeScratch() is all or
// nothing: a failing statement rolls its transaction back, so `tmp` keeps its earlier rows and
// the connection is left outside any transaction.
// Re-entrancy: candidates() reads through queries of its own and calls `step` once before it
// starts and after every row it reads; `step` may handle window events, and returning false
// abandons the search. Nothing is written before candidates() returns.
// Threading: user-interface thread only; the connection must outlive the object.
class ComponentSearch {
public:
    struct Statement {
        QString sql;
        QVariantList params;
    };
    // What a search puts into `tmp`.
    struct Candidates {
        // One component's rows, or the set every component holds: read by the engine as it
        // writes them.
        std::optional<Statement> rows;
        // Otherwise the survivors of the merging, in collator order.
        QStringList values;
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
    // The rows of the second component that the first one shares, in the order the second
    // component's own statement returns them, each with a second column that is 1 when every
    // further component in [firstFurther, endFurther) holds the value too. `counts` go with
    // `components`, at least two; the further range starts at 2 or later.
    static Statement sharedStatement(const QString& table, const QStringList& components,
                                     const QList<int>& counts, qsizetype firstFurther, qsizetype endFurther);
    // How many further components one statement tests: the engine takes at most 999 bound
    // values and an expression at most 1000 deep, and a long text can name thousands.
    static constexpr qsizetype kFurtherPerStatement = 200;
    // The values that every component holds, each once, driven by the rows of
    // `components[driver]` and testing the others by the index on (a, b, cnt). At most
    // kFurtherPerStatement + 1 components.
    static Statement intersectionStatement(const QString& table, const QStringList& components,
                                           const QList<int>& counts, qsizetype driver);
    // The result-list statement that joins `tmp` with the characters of the chosen kind.
    static QString finalStatement(bool imageOnly);

    // Sorted by the collator, duplicates dropped; of two equal entries the first typed stays.
    QStringList componentList(const QString& text) const;

    // What qualifies for every component of `text`, or nothing if `step` asked to stop.
    // Every component is looked at, even once nothing qualifies.
    std::optional<Candidates> candidates(const QString& text, bool imageOnly, const Step& step) const;
    // The candidates as a list: rows as the engine returns them.
    QStringList values(const Candidates& candidates) const;

    // Replaces the rows of `tmp` by the candidates in one transaction.
    void writeScratch(const Candidates& candidates) const;
    void writeScratch(const QStringList& values) const;

    // How many values the collator finds equal to another one, among the values of `table` that
    // are not unified ideographs and every unified ideograph; 0 when every value of the table
    // stands alone. Worked out once per table, on a thread of its own, since it takes a tenth of
    // a second or more; this waits for it.
    qsizetype collisionCount(const QString& table) const;
    // The same without waiting: nothing until it has been worked out. The first call starts the
    // work; until it is done, searches merge the rows here, which is slower but never wrong.
    std::optional<qsizetype> knownCollisionCount(const QString& table) const;

private:
    // The positions of the entries in collator order (stable: of entries the collator finds equal
    // the earliest comes first), and for each position whether its entry differs from the one
    // before, i.e. starts a run of equal entries.
    struct SortedRuns {
        std::vector<qsizetype> order;
        std::vector<bool> startsRun;
    };
    static SortedRuns sortedRuns(const QCollator& collator, const QStringList& list);
    // The work behind collisionCount(), started once.
    QFuture<qsizetype> collisionWork(const QString& table) const;
    // The positions of the entries that stay, in collator order: of entries the collator finds
    // equal the earliest stays.
    std::vector<qsizetype> sortedUnique(const QStringList& list) const;
    // How many rows `component` has in `table`: the size that picks the driving component.
    int rowCount(const QString& table, const QString& component) const;
    // Whether the main dictionary keeps its journal in a write-ahead log.
    bool journalIsLog() const;

    Connection* m_connection;
    QCollator m_collator;
    // Asked once: the journal mode belongs to the file.
    mutable std::optional<bool> m_journalIsLog;
    // Per table: the dictionary does not change while it is open.
    mutable QHash<QString, QFuture<qsizetype>> m_collisionWork;
    // Row counts of the components searched for, per table; emptied when it reaches
    // kRowCountsKept entries, since a pasted text may name thousands.
    static constexpr qsizetype kRowCountsKept = 4096;
    mutable QHash<QString, int> m_rowCounts;
};
