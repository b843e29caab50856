/*
 * Checks that the dictionary in the program folder is one complete build, and returns one message
 * naming every fault, or an empty string. problem() reads the build id from the stamp file, from
 * both database files and from each image folder's id file, and compares each with the stamp's id.
 * idOf does the database part through Query: it reads the id and, for the main file, also counts
 * characters. Each database is opened by a Connection of its own inside a try block, so a DbError
 * from one file becomes one fault and the check goes on to the next file.
 */
#include "DictionaryBuildCheck.h"

#include "AppSettings.h"
#include "Connection.h"
#include "DbError.h"
#include "DictionaryBuildId.h"
#include "DictionarySchema.h"
#include "Query.h"

#include <QDir>
#include <QStringList>

namespace DictionaryBuildCheck {

namespace {

// The build id stored in the file of `connection`; the main file must also hold characters.
// Throws DbError.
QString idOf(Connection& connection, bool isMain) {
    // Only the first row of the id table is read. With no row, the id is empty; that differs from
    // any non-empty stamp, so the file counts as belonging to another build.
    Query query(&connection);
    query.setSql(QStringLiteral("select id from %1").arg(QLatin1String(DictionaryBuildId::kTable)));
    query.open();
    const QString id = query.eof() ? QString() : query.fieldText(QStringLiteral("id"));
    query.close();
    if (isMain) {
        // A file that opens but whose pages are damaged fails here, not on the first search.
        query.setSql(
            QStringLiteral("select count(*) as n from %1").arg(QLatin1String(DictionarySchema::kZiindex)));
        query.open();
        // This throw is caught in problem() like any other DbError, and it is reported as an
        // unreadable file with this reason.
        if (query.eof() || query.fieldInt(QStringLiteral("n")) == 0)
            throw DbError(QStringLiteral("it holds no characters"));
    }
    return id;
}

} // namespace

QString problem(const QString& programFolder, const QString& databaseKey, bool readOnly) {
    const QDir folder(programFolder);
    QStringList faults;
    const QString stampName = QString::fromLatin1(DictionaryBuildId::kStampFile);
    const QString build = DictionaryBuildId::readFile(folder.filePath(stampName));
    if (build.isEmpty())
        faults << QStringLiteral("没有完成标记 %1（上次生成没有完成）").arg(stampName);

    // The main file is checked first, then the bodies file. Only the main file gets the encryption
    // options and the key.
    for (const bool isMain : {true, false}) {
        const QString name =
            QString::fromLatin1(isMain ? DictionarySchema::kMainFile : DictionarySchema::kBodiesFile);
        try {
            Connection connection(folder.filePath(name));
            if (isMain) {
                connection.setSpecificOption(QStringLiteral("EncryptionAlgorithm"),
                                             QStringLiteral("leAES256"));
                connection.setSpecificOption(QStringLiteral("EncryptionKey"), databaseKey);
                connection.setSpecificOption(QStringLiteral("EncryptionKeyName"),
                                             AppSettings::keySettingName());
            }
            if (readOnly)
                connection.setSpecificOption(QStringLiteral("ReadOnly"), QStringLiteral("True"));
            const QString id = idOf(connection, isMain);
            // With no stamp there is no id to compare against, so only the missing stamp and any
            // unreadable file are named. A file is not also reported as belonging to another
            // build.
            if (!build.isEmpty() && id != build)
                faults << QStringLiteral("%1 不属于这次生成").arg(name);
        } catch (const DbError& e) {
            // A key that does not open the main file is the settings' fault, not the build's:
            // the main window names the key setting for it.
            const bool keyFault = isMain && (e.message().contains(QLatin1String("wrong key")) ||
                                             e.message().contains(QLatin1String("key is empty")));
            // A key fault is left out of the message completely. A wrong key alone therefore gives
            // an empty result here.
            if (!keyFault)
                faults << QStringLiteral("%1 无法读取（%2）").arg(name, e.message());
        }
    }
    for (const QString& sub : DictionaryBuildId::folders()) {
        // readFile returns an empty id for a missing or malformed file. Against a non-empty stamp,
        // that is reported as a folder from another build.
        const QString id = DictionaryBuildId::readFile(
            folder.filePath(sub + QLatin1Char('/') + QLatin1String(DictionaryBuildId::kFolderFile)));
        if (!build.isEmpty() && id != build)
            faults << QStringLiteral("%1/ 不属于这次生成").arg(sub);
    }
    if (faults.isEmpty())
        return QString();
    // A read-only install cannot rebuild its own files, so the remedy is to reinstall. Otherwise
    // the remedy is the build command, with this folder as its output.
    const QString remedy =
        readOnly ? QStringLiteral("请重新安装 qingwu 软件包。")
                 : QStringLiteral("请重新生成词典：在源代码目录运行 scripts/layout-dist.sh，或运行 "
                                  "qingwu-makedict --sources <来源目录> --out %1")
                       .arg(QDir::toNativeSeparators(folder.absolutePath()));
    return QStringLiteral("词典不完整：%1。%2").arg(faults.join(QStringLiteral("；")), remedy);
}

} // namespace DictionaryBuildCheck
