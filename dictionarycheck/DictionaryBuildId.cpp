/*
 * Makes and stores the build id that ties the pieces of one dictionary build together. make()
 * gives a UTC time followed by a random 64-bit hex number. writeTable stores the id as the one row
 * of kTable, and writeFile and readFile keep it in a one-line text file of the form "build <id>".
 */
#include "DictionaryBuildId.h"

#include "StatementExecutor.h"

#include <QDateTime>
#include <QFile>
#include <QRandomGenerator>
#include <QSaveFile>

namespace DictionaryBuildId {

QStringList folders() {
    return {QStringLiteral("zi2"), QStringLiteral("variants")};
}

QString make() {
    return QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'-")) +
           QString::number(QRandomGenerator::system()->generate64(), 16);
}

void writeTable(StatementExecutor& exec, const QString& id) {
    exec.execute(QStringLiteral("create table %1 (id text not null);").arg(QLatin1String(kTable)));
    exec.execute(QStringLiteral("insert into %1 (id) values (?);").arg(QLatin1String(kTable)), {id});
}

QByteArray fileText(const QString& id) {
    return "build " + id.toLatin1() + '\n';
}

QString readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    // At most 256 bytes are read. Trimming drops the final newline, so any newline that remains
    // means more than one line, and the file is refused.
    const QByteArray text = file.read(256).trimmed();
    if (!text.startsWith("build ") || text.contains('\n'))
        return QString();
    return QString::fromLatin1(text.mid(6));
}

bool writeFile(const QString& path, const QString& id, QString* error) {
    QSaveFile file(path);
    // QSaveFile replaces the file only when commit succeeds, so a failed write leaves the old file
    // in place.
    if (!file.open(QIODevice::WriteOnly) || file.write(fileText(id)) < 0 || !file.commit()) {
        *error = QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

} // namespace DictionaryBuildId
