#include "NotebookStore.h"

#include "DbError.h"
#include "ProgramFolders.h"
#include "Query.h"
#include "StatementExecutor.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <algorithm>

namespace {

// Long enough for another copy's transaction (a few rows) to end, short enough that a copy that
// hangs with the file locked is reported instead of freezing this one.
const char kBusyTimeout[] = "pragma busy_timeout = 5000";
// Every lookup is a commit: in write-ahead-log mode "normal" waits for no disk flush per commit
// and still never corrupts the file (a power failure can lose the last few lookups).
const char kSynchronous[] = "pragma synchronous = normal";

qint64 nowOr(qint64 when) {
    return when > 0 ? when : QDateTime::currentMSecsSinceEpoch();
}

// The first reading without its marks, then its tone (5 for none): "zhǎng" → "zhang3", so that
// the syllables sort as a learner's dictionary sorts them, and ü after u.
QString pinyinKey(const QString& readings) {
    const QString first = readings.section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty);
    const QString decomposed = first.normalized(QString::NormalizationForm_D).toLower();
    QString plain;
    int tone = 5;
    for (const QChar c : decomposed) {
        switch (c.unicode()) {
        case 0x0304:
            tone = 1;
            break;
        case 0x0301:
            tone = 2;
            break;
        case 0x030C:
            tone = 3;
            break;
        case 0x0300:
            tone = 4;
            break;
        case 0x0308:
            plain += QLatin1Char('~');
            break; // after every letter: ü after u
        default:
            if (!c.isMark())
                plain += c;
        }
    }
    return plain + QString::number(tone);
}

NotebookCard cardAt(const Query& q, int row) {
    NotebookCard card;
    card.character = q.valueText(row, 0);
    card.readings = q.valueText(row, 1);
    card.gloss = q.valueText(row, 2);
    card.sense = q.valueText(row, 3);
    card.senseSource = q.valueText(row, 4);
    card.strokes = q.valueText(row, 5).toInt();
    card.addedAt = q.valueText(row, 6).toLongLong();
    return card;
}

} // namespace

NotebookStore::NotebookStore(QString fileName, QObject* parent)
    : QObject(parent), m_fileName(std::move(fileName)) {}

NotebookStore::~NotebookStore() = default;

QString NotebookStore::defaultFileName(const QStringList& environment) {
    const QProcessEnvironment env = ProgramFolders::environmentOf(environment);
    // A relative XDG_DATA_HOME is to be ignored, as the base-directory rules say.
    QString base = env.value(QStringLiteral("XDG_DATA_HOME"));
    if (base.isEmpty() || !QDir::isAbsolutePath(base)) {
        QString home = env.value(QStringLiteral("HOME"));
        if (home.isEmpty())
            home = QDir::homePath();
        base = home + QStringLiteral("/.local/share");
    }
    return QDir::cleanPath(base + QStringLiteral("/qingwu/notebook.sqlite"));
}

bool NotebookStore::open() {
    m_open = false;
    m_error.clear();
    const QFileInfo file(m_fileName);
    if (!QDir().mkpath(file.absolutePath())) {
        m_error = QStringLiteral("The notebook \"%1\" cannot be used: its folder cannot be made. "
                                 "The dictionary works on without history and 生字本.")
                      .arg(m_fileName);
        return false;
    }
    // A file of no bytes is a database that another copy has only just made.
    const bool fresh = !file.exists() || (file.isFile() && file.size() == 0);
    QString why;
    if (!fresh && !file.isFile())
        why = QStringLiteral("it is not a file");
    // The owner's write bit as well: the superuser may write any file, but a file its owner made
    // read-only is not to be written.
    else if (!fresh && (!file.isWritable() || !file.permission(QFile::WriteOwner)))
        why = QStringLiteral("it is read-only");
    if (why.isEmpty()) {
        m_connection.setDatabase(m_fileName);
        m_connection.setCreateIfMissing(fresh);
        m_connection.setSessionStatements(
            {QString::fromLatin1(kBusyTimeout), QString::fromLatin1(kSynchronous)});
        try {
            why = checkExisting();
            if (why.isEmpty())
                createSchema();
        } catch (const DbError& e) {
            // The layer's message names the file too; the sentence below names it once.
            why = e.message();
            const QString named = QStringLiteral("Database \"%1\" ").arg(m_fileName);
            if (why.startsWith(named))
                why = QStringLiteral("it ") + why.mid(named.size());
            if (why.endsWith(QLatin1Char('.')))
                why.chop(1);
        }
    }
    if (!why.isEmpty()) {
        m_connection.close();
        m_error = QStringLiteral("The notebook \"%1\" cannot be used: %2. The dictionary works on "
                                 "without history and 生字本; the file is left as it is.")
                      .arg(m_fileName, why);
        return false;
    }
    m_open = true;
    return true;
}

QString NotebookStore::checkExisting() {
    // Opening reads the file's header: a file that is no database fails here, unwritten.
    m_connection.ensureOpen();
    Query q(&m_connection);
    q.setSql(QStringLiteral("pragma quick_check"));
    q.open();
    if (q.recordCount() != 1 || q.valueText(0, 0) != QLatin1String("ok")) {
        // The engine's first finding, on one line: the message is one sentence.
        QString finding = q.valueText(0, 0).simplified();
        if (finding.size() > 160)
            finding = finding.left(160) + QStringLiteral("…");
        return QStringLiteral("it is damaged: %1").arg(finding);
    }
    q.setSql(QStringLiteral("pragma user_version"));
    q.open();
    const int version = q.valueText(0, 0).toInt();
    if (version > kSchemaVersion)
        return QStringLiteral(
                   "it was written by a newer version of the program (schema %1; this one reads %2)")
            .arg(version)
            .arg(kSchemaVersion);
    if (version == 0) {
        q.setSql(QStringLiteral("select count(*) from sqlite_master"));
        q.open();
        if (q.valueText(0, 0).toInt() > 0)
            return QStringLiteral("it is a database of another program");
    }
    return {};
}

void NotebookStore::createSchema() {
    StatementExecutor exec(&m_connection);
    // Outside a transaction, as the engine requires; it writes nothing to a file already in it.
    exec.execute(QStringLiteral("pragma journal_mode = wal"));
    inTransaction([&] {
        // Asked again inside the lock: another copy may have made the tables meanwhile.
        Query q(&m_connection);
        q.setSql(QStringLiteral("pragma user_version"));
        q.open();
        if (q.valueText(0, 0).toInt() == kSchemaVersion)
            return;
        exec.execute(QStringLiteral("create table history (id INTEGER PRIMARY KEY, zi TEXT NOT NULL UNIQUE, "
                                    "reading TEXT NOT NULL DEFAULT '', shown_at INTEGER NOT NULL)"));
        exec.execute(
            QStringLiteral("create table cards (zi TEXT PRIMARY KEY, readings TEXT NOT NULL DEFAULT '', "
                           "gloss TEXT NOT NULL DEFAULT '', sense TEXT NOT NULL DEFAULT '', "
                           "sense_source TEXT NOT NULL DEFAULT '', strokes INTEGER NOT NULL DEFAULT 0, "
                           "added_at INTEGER NOT NULL)"));
        exec.execute(QStringLiteral("pragma user_version = %1").arg(kSchemaVersion));
    });
}

template <class Work> void NotebookStore::inTransaction(Work work) {
    StatementExecutor exec(&m_connection);
    // Immediate: the write lock is taken (or waited for) at the start, so two copies never both
    // read and then fail to write.
    exec.execute(QStringLiteral("begin immediate"));
    try {
        work();
        exec.execute(QStringLiteral("commit"));
    } catch (...) {
        if (m_connection.inTransaction())
            StatementExecutor(&m_connection).execute(QStringLiteral("rollback"));
        throw;
    }
}

void NotebookStore::recordShown(const QString& character, const QString& reading, qint64 when) {
    if (!m_open || character.isEmpty())
        return;
    inTransaction([&] {
        StatementExecutor exec(&m_connection);
        exec.execute(QStringLiteral("delete from history where zi = ?"), {character});
        exec.execute(QStringLiteral("insert into history (zi, reading, shown_at) values (?, ?, ?)"),
                     {character, reading, nowOr(when)});
        // Found through the key, not by listing the whole history on every lookup.
        exec.execute(QStringLiteral("delete from history where id <= "
                                    "(select id from history order by id desc limit 1 offset ?)"),
                     {kHistoryCap});
    });
    emit historyChanged();
}

QList<HistoryItem> NotebookStore::history(int limit) const {
    QList<HistoryItem> items;
    if (!m_open)
        return items;
    Query q(&m_connection);
    q.setSql(QStringLiteral("select zi, reading, shown_at from history order by id desc limit ?"));
    q.addBindValue(limit);
    q.open();
    for (int row = 0; row < q.recordCount(); ++row)
        items.append({q.valueText(row, 0), q.valueText(row, 1), q.valueText(row, 2).toLongLong()});
    return items;
}

void NotebookStore::clearHistory() {
    if (!m_open)
        return;
    inTransaction([&] { StatementExecutor(&m_connection).execute(QStringLiteral("delete from history")); });
    emit historyChanged();
}

bool NotebookStore::contains(const QString& character) const {
    if (!m_open)
        return false;
    Query q(&m_connection);
    q.setSql(QStringLiteral("select 1 from cards where zi = ?"));
    q.addBindValue(character);
    q.open();
    return q.recordCount() > 0;
}

void NotebookStore::add(const NotebookCard& card) {
    if (!m_open || card.character.isEmpty())
        return;
    inTransaction([&] {
        // Written as two statements: the engine's version may predate "on conflict ... do update".
        StatementExecutor exec(&m_connection);
        exec.execute(QStringLiteral("update cards set readings = ?, gloss = ?, sense = ?, sense_source = ?, "
                                    "strokes = ? where zi = ?"),
                     {card.readings, card.gloss, card.sense, card.senseSource, card.strokes, card.character});
        exec.execute(QStringLiteral("insert or ignore into cards (zi, readings, gloss, sense, sense_source, "
                                    "strokes, added_at) values (?, ?, ?, ?, ?, ?, ?)"),
                     {card.character, card.readings, card.gloss, card.sense, card.senseSource, card.strokes,
                      nowOr(card.addedAt)});
    });
    emit cardsChanged();
}

void NotebookStore::remove(const QString& character) {
    if (!m_open)
        return;
    inTransaction([&] {
        StatementExecutor(&m_connection)
            .execute(QStringLiteral("delete from cards where zi = ?"), {character});
    });
    emit cardsChanged();
}

int NotebookStore::addMissing(const QList<NotebookCard>& cards) {
    if (!m_open || cards.isEmpty())
        return 0;
    int added = 0;
    inTransaction([&] {
        StatementExecutor exec(&m_connection);
        Query changes(&m_connection);
        changes.setSql(QStringLiteral("select changes()"));
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        for (const NotebookCard& card : cards) {
            if (card.character.isEmpty())
                continue;
            exec.execute(
                QStringLiteral("insert or ignore into cards (zi, readings, gloss, sense, sense_source, "
                               "strokes, added_at) values (?, ?, ?, ?, ?, ?, ?)"),
                {card.character, card.readings, card.gloss, card.sense, card.senseSource, card.strokes,
                 card.addedAt > 0 ? card.addedAt : now});
            changes.open();
            added += changes.valueText(0, 0).toInt();
        }
    });
    if (added > 0)
        emit cardsChanged();
    return added;
}

QList<NotebookCard> NotebookStore::cards(Order order) const {
    QList<NotebookCard> out;
    if (!m_open)
        return out;
    Query q(&m_connection);
    q.setSql(QStringLiteral("select zi, readings, gloss, sense, sense_source, strokes, added_at from cards "
                            "order by added_at desc, rowid desc"));
    q.open();
    for (int row = 0; row < q.recordCount(); ++row)
        out.append(cardAt(q, row));
    if (order == Order::Pinyin) {
        std::stable_sort(out.begin(), out.end(), [](const NotebookCard& a, const NotebookCard& b) {
            return pinyinKey(a.readings) < pinyinKey(b.readings);
        });
    } else if (order == Order::Strokes) {
        // Unknown counts (0) last.
        std::stable_sort(out.begin(), out.end(), [](const NotebookCard& a, const NotebookCard& b) {
            const uint sa = a.strokes > 0 ? uint(a.strokes) : UINT_MAX;
            const uint sb = b.strokes > 0 ? uint(b.strokes) : UINT_MAX;
            return sa < sb;
        });
    }
    return out;
}
