#include "SourceText.h"

#include "BuildError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace SourceText {

QString locate(const QString& dir, const QStringList& names) {
    for (const QString& name : names) {
        const QString path = QDir(dir).filePath(name);
        if (QFileInfo(path).isFile())
            return path;
    }
    QString message = QStringLiteral("missing source: %1").arg(QDir(dir).filePath(names.value(0)));
    if (names.size() > 1)
        message += QStringLiteral(" (or %1)").arg(names.mid(1).join(QStringLiteral(", ")));
    throw BuildError(message);
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    if (!file.exists())
        throw BuildError(QStringLiteral("missing source: %1").arg(path));
    if (!file.open(QIODevice::ReadOnly))
        throw BuildError(QStringLiteral("cannot read source %1: %2").arg(path, file.errorString()));
    const QByteArray bytes = file.readAll();
    if (path.endsWith(QLatin1String(".bz2")))
        return bunzip2(bytes, path);
    return bytes;
}

QByteArray unwrapJsModule(const QByteArray& js) {
    static const QByteArray opener = QByteArrayLiteral("module.exports = `");
    const int start = js.indexOf(opener);
    if (start < 0)
        return js;
    const int from = start + opener.size();
    const int end = js.lastIndexOf('`');
    if (end < from)
        return js.mid(from);
    return js.mid(from, end - from);
}

QByteArray bunzip2(const QByteArray& compressed, const QString& pathForErrors) {
    // The bzip2 program (Debian package bzip2) rather than its library: no development package
    // is needed to build the tool, and it reads concatenated streams as one file.
    QProcess bzip2;
    bzip2.start(QStringLiteral("bzip2"), {QStringLiteral("-dc")});
    if (!bzip2.waitForStarted())
        throw BuildError(QStringLiteral("cannot run bzip2 to decompress %1 (install the package bzip2)")
                             .arg(pathForErrors));
    // QProcess buffers both pipes while it waits, so the whole input can be handed over at once.
    bzip2.write(compressed);
    bzip2.closeWriteChannel();
    bzip2.waitForFinished(-1);
    const QByteArray out = bzip2.readAllStandardOutput();
    if (bzip2.exitStatus() != QProcess::NormalExit || bzip2.exitCode() != 0)
        throw BuildError(
            QStringLiteral("%1 is not a complete bzip2 file: %2")
                .arg(pathForErrors, QString::fromLocal8Bit(bzip2.readAllStandardError()).trimmed()));
    return out;
}

} // namespace SourceText
