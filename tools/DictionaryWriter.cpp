/*
 * Writes the built dictionary into two database files in the output folder: writeMain fills the
 * encrypted main file and writeBodies the plain file of entry bodies. Each is filled through
 * writeTemporary under its ".part" name, and only after both are complete does moveIntoPlace
 * rename each over its final name. Each fill follows the same order: it turns off journaling and
 * syncing, creates the tables, stamps the shared build id, inserts every row inside one
 * transaction, and only then builds indexes. Progress lines go to the optional callback every
 * 20000 records.
 */
#include "DictionaryWriter.h"

#include "BuildError.h"
#include "Connection.h"
#include "DbError.h"
#include "DictionaryBuildId.h"
#include "DictionarySchema.h"
#include "EntryBody.h"
#include "GuoyuText.h"
#include "ImageOnlyCharacters.h"
#include "Pinyin.h"
#include "StatementExecutor.h"
#include "VariantTable.h"
#include "Zhuyin.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <cstdio>

namespace {

// An empty string becomes SQL NULL, not '', so a missing code or text leaves its column null.
QVariant textOrNull(const QString& s) {
    return s.isEmpty() ? QVariant() : QVariant(s);
}

// Zero or a negative count becomes NULL; a record with bhs 0, for example, gets a null stroke
// count.
QVariant positiveOrNull(int n) {
    return n > 0 ? QVariant(n) : QVariant();
}

// What the explanation search reads for a character: its English lines, then the Chinese text
// its page shows, each entry on a line of its own, without the zhuyin.
QString searchText(const CharRecord& r) {
    QStringList parts;
    if (!r.jb.isEmpty())
        parts.append(r.jb);
    for (const GuoyuEntry& e : r.guoyu)
        parts.append(GuoyuText::plainText(e.text, e.pictures));
    // Callers reach this only for records with 國語 entries, so the text is never empty there; the
    // parts are joined with CRLF.
    return parts.join(QStringLiteral("\r\n"));
}

// The file is written fast and unsafely: a build that fails is thrown away anyway.
void prepareBulkWrite(StatementExecutor& exec) {
    // With journaling and syncing off, a crash leaves a damaged file, but that file only ever
    // exists under the temporary name.
    exec.execute(QStringLiteral("pragma journal_mode=off;"));
    exec.execute(QStringLiteral("pragma synchronous=off;"));
}

void runAll(StatementExecutor& exec, const QStringList& statements) {
    for (const QString& sql : statements)
        exec.execute(sql);
}

// Writes a fresh file under the temporary name of `finalPath` and closes it; on failure the
// temporary file is removed.
template <typename Fill> void writeTemporary(const QString& finalPath, const QString& key, Fill fill) {
    const QString temporary = DictionaryWriter::temporaryPath(finalPath);
    // A temporary file left by an interrupted build is cleared, so the connection starts on an
    // empty database.
    QFile::remove(temporary);
    try {
        Connection connection(temporary);
        connection.setCreateIfMissing(true);
        // A null key leaves the file plain; writeBodies passes QString() for this reason, and
        // writeMain rejects an empty key before it gets here.
        if (!key.isNull()) {
            connection.setSpecificOption(QStringLiteral("EncryptionAlgorithm"), QStringLiteral("leAES256"));
            connection.setSpecificOption(QStringLiteral("EncryptionKey"), key);
        }
        fill(connection);
        // The file is closed inside the try block, so a failure while closing also removes the
        // temporary file.
        connection.close();
    } catch (const DbError& e) {
        QFile::remove(temporary);
        // Database errors are rethrown as BuildError naming the temporary file; any other
        // exception passes through unchanged after the same cleanup.
        throw BuildError(QStringLiteral("writing %1 failed: %2").arg(temporary, e.message()));
    } catch (...) {
        QFile::remove(temporary);
        throw;
    }
}

// rename() replaces an existing file in one step, so a reader sees the old file or the new one.
// The old file's write-ahead log and its index go first: left beside the new file, the engine
// would replay the old log into it at the next opening and damage it for good. Without them the
// old file, if the rename fails, only loses the scratch table's last searches.
void moveIntoPlace(const QString& finalPath) {
    const QString temporary = DictionaryWriter::temporaryPath(finalPath);
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        const QString companion = finalPath + QLatin1String(suffix);
        if (QFileInfo::exists(companion) && !QFile::remove(companion))
            throw BuildError(QStringLiteral("cannot remove %1, left by the program").arg(companion));
    }
    // std::rename is given the names in the file system's local encoding.
    if (std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(finalPath).constData()) != 0)
        throw BuildError(QStringLiteral("cannot rename %1 to %2").arg(temporary, finalPath));
}

} // namespace

// An empty buildId makes a fresh one here, so both files written by this writer carry the same id.
DictionaryWriter::DictionaryWriter(QString outDir, QString databaseKey, Progress progress, QString buildId)
    : m_outDir(std::move(outDir)), m_key(std::move(databaseKey)), m_progress(std::move(progress)),
      m_buildId(buildId.isEmpty() ? DictionaryBuildId::make() : std::move(buildId)) {}

void DictionaryWriter::report(const QString& message) const {
    if (m_progress)
        m_progress(message);
}

QString DictionaryWriter::mainPath() const {
    return QDir(m_outDir).filePath(QString::fromLatin1(DictionarySchema::kMainFile));
}

QString DictionaryWriter::bodiesPath() const {
    return QDir(m_outDir).filePath(QString::fromLatin1(DictionarySchema::kBodiesFile));
}

QString DictionaryWriter::temporaryPath(const QString& finalPath) {
    // For example, the main file's path plus ".part"; moveIntoPlace and write() derive the same
    // name again to find the file.
    return finalPath + QStringLiteral(".part");
}

void DictionaryWriter::write(const DictionaryContent& content) const {
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(m_outDir))
        throw BuildError(QStringLiteral("cannot create the output folder %1").arg(m_outDir));
    // Both files are complete before either replaces an earlier one, so a failed build leaves
    // the earlier pair as it was.
    writeMain(content);
    try {
        writeBodies(content);
    } catch (...) {
        // If writeBodies fails, writeTemporary has already removed its own file; the finished main
        // temporary is removed here so nothing half-done stays behind.
        QFile::remove(temporaryPath(mainPath()));
        throw;
    }
    // The main file is renamed first. If the second rename fails, the two final files carry
    // different build ids.
    moveIntoPlace(mainPath());
    moveIntoPlace(bodiesPath());
}

void DictionaryWriter::writeMain(const DictionaryContent& content) const {
    // An empty key would leave the file unencrypted; the program always opens it with one.
    if (m_key.isEmpty())
        throw BuildError(QStringLiteral("the database key setting is empty"));
    report(QStringLiteral("writing %1").arg(mainPath()));
    writeTemporary(mainPath(), m_key, [&](Connection& connection) {
        StatementExecutor exec(&connection);
        prepareBulkWrite(exec);
        runAll(exec, DictionarySchema::mainTables());
        // The build id is written before the transaction starts, outside it.
        DictionaryBuildId::writeTable(exec, m_buildId);
        exec.execute(QStringLiteral("begin;"));

        // Each of these executors serves one insert statement and is reused for every record.
        StatementExecutor ziindex(&connection);
        StatementExecutor zidian(&connection);
        StatementExecutor zipy(&connection);
        StatementExecutor zibujian(&connection);
        StatementExecutor searched(&connection);
        const QString ziindexSql = QStringLiteral(
            "insert into ziindex (id, zi, ucode, bishun, bhs, wu86, zmf, kangxiu, shuowenu, hydzd, cypm) "
            "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        const QString zidianSql = QStringLiteral("insert into zidian (id, zi, ucode, cj, fc, jb, bs, cypm, "
                                                 "bhs) values (?, ?, ?, ?, ?, ?, ?, ?, ?)");
        const QString zipySql =
            QStringLiteral("insert into zipy (id, yin, zi, bhs, cypm) values (?, ?, ?, ?, ?)");
        const QString zibujianSql = QStringLiteral("insert into zibujian (a, cnt, b) values (?, ?, ?)");
        // The trigger has copied the English explanation; the row is replaced by one that holds
        // the Chinese text too.
        const QString searchedSql =
            QStringLiteral("insert or replace into zidian_jb (id, zi, jb, cypm) values (?, ?, ?, ?)");
        int done = 0;
        for (const CharRecord& r : content.records) {
            // The zmf and shuowenu columns are always written as NULL.
            ziindex.execute(ziindexSql, {r.id, r.zi, r.ucode, textOrNull(r.bishun), positiveOrNull(r.bhs),
                                         textOrNull(r.wu86), QVariant(), textOrNull(r.kangxiu), QVariant(),
                                         positiveOrNull(r.hydzd), positiveOrNull(r.commonness)});
            zidian.execute(zidianSql,
                           {r.id, r.zi, r.ucode, textOrNull(r.cj), textOrNull(r.fc), textOrNull(r.jb),
                            textOrNull(r.bs), positiveOrNull(r.commonness), positiveOrNull(r.bhs)});
            if (!r.guoyu.isEmpty())
                searched.execute(searchedSql, {r.id, r.zi, searchText(r), positiveOrNull(r.commonness)});
            // Spellings are gathered across all readings without repeats, so two readings that
            // give the same spelling produce one zipy row.
            QStringList spellings;
            for (const QString& reading : r.readings) {
                for (const QString& s : Pinyin::spellings(reading)) {
                    if (!spellings.contains(s))
                        spellings.append(s);
                }
            }
            for (const QString& s : std::as_const(spellings))
                zipy.execute(zipySql, {r.id, s, r.zi, positiveOrNull(r.bhs), positiveOrNull(r.commonness)});
            // Each component of the record gives one zibujian row holding the component, its count
            // and the character.
            for (auto it = r.components.constBegin(); it != r.components.constEnd(); ++it)
                zibujian.execute(zibujianSql, {it.key(), it.value(), r.zi});
            // Progress is reported at the 20000th record, the 40000th, and so on.
            if (++done % 20000 == 0)
                report(QStringLiteral("  %1 of %2 characters").arg(done).arg(content.records.size()));
        }
        StatementExecutor picker(&connection);
        for (const PickerItem& item : content.radicals)
            picker.execute(QStringLiteral("insert into zdbs (bhs, bs) values (?, ?)"),
                           {positiveOrNull(item.bhs), item.bs});
        for (const PickerItem& item : content.components)
            picker.execute(QStringLiteral("insert into zibujian3 (bhs, bs) values (?, ?)"),
                           {positiveOrNull(item.bhs), item.bs});
        VariantTable::insertRows(connection, content.variants);
        StatementExecutor guoyu(&connection);
        for (const GuoyuEntry& e : content.guoyuEntries)
            guoyu.execute(QStringLiteral("insert into guoyu (zi, zhuyin, pinyin, js) values (?, ?, ?, ?)"),
                          {e.character, e.zhuyin, textOrNull(Zhuyin::toPinyin(e.zhuyin)), e.text});
        StatementExecutor fanti(&connection);
        for (const auto& [simplified, forms] : content.traditionalForms)
            fanti.execute(QStringLiteral("insert into fanti (zi, fanti) values (?, ?)"), {simplified, forms});
        StatementExecutor imageOnly(&connection);
        ImageOnlyCharacters::insert(imageOnly, content.imageOnly);
        // All rows are committed before indexing, so the indexes are built once over the full
        // tables rather than kept up during the inserts.
        exec.execute(QStringLiteral("commit;"));
        report(QStringLiteral("  indexing"));
        runAll(exec, DictionarySchema::mainIndexes());
        runAll(exec, DictionarySchema::mainStatistics());
        // The journal statements run last, after indexing and statistics, outside the transaction.
        runAll(exec, DictionarySchema::mainJournal());
    });
}

void DictionaryWriter::writeBodies(const DictionaryContent& content) const {
    report(QStringLiteral("writing %1").arg(bodiesPath()));
    writeTemporary(bodiesPath(), QString(), [&](Connection& connection) {
        StatementExecutor exec(&connection);
        // The page size is set before any table is created, since it only takes effect on an empty
        // database.
        exec.execute(QStringLiteral("pragma page_size=4096;"));
        prepareBulkWrite(exec);
        runAll(exec, DictionarySchema::bodiesTables());
        DictionaryBuildId::writeTable(exec, m_buildId);
        exec.execute(QStringLiteral("begin;"));
        StatementExecutor insert(&connection);
        const QString sql = QStringLiteral("insert into hanzi (id, body) values (?, ?)");
        // The set of indexed characters lets each body link only to characters that have an entry;
        // any other character is shown as plain text.
        QSet<QString> indexed;
        for (const CharRecord& r : content.records)
            indexed.insert(r.zi);
        const auto isIndexed = [&indexed](const QString& c) { return indexed.contains(c); };
        int done = 0;
        for (const CharRecord& r : content.records) {
            insert.execute(sql, {r.id, EntryBody::compose(r, isIndexed)});
            if (++done % 20000 == 0)
                report(QStringLiteral("  %1 of %2 bodies").arg(done).arg(content.records.size()));
        }
        exec.execute(QStringLiteral("commit;"));
        // The bodies file gets its indexes after the commit, in the same way as the main file.
        runAll(exec, DictionarySchema::bodiesIndexes());
    });
}
