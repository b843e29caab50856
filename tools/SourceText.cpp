/*
 * Finds and reads the build's source files, throwing BuildError on any failure instead of
 * returning empty data. locate picks the first existing file among alternative names. readFile
 * loads a file and decompresses it when its name ends in ".bz2". unwrapJsModule takes the text out
 * of a JavaScript template-literal export.
 */
#include "SourceText.h"

#include "BuildError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <bzlib.h>

namespace SourceText {

QString locate(const QString& dir, const QStringList& names) {
    for (const QString& name : names) {
        const QString path = QDir(dir).filePath(name);
        if (QFileInfo(path).isFile())
            return path;
    }
    // The message gives the first candidate's full path and lists the others after it, e.g.
    // "missing source: d/a.txt (or a.txt.bz2)".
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
    // Decompression is chosen by the file name alone, not by looking at the bytes.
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
    // The closing backtick is the file's last one, so backticks inside the text survive; with none
    // after the opener, all that follows it is returned.
    const int end = js.lastIndexOf('`');
    if (end < from)
        return js.mid(from);
    return js.mid(from, end - from);
}

QByteArray bunzip2(const QByteArray& compressed, const QString& pathForErrors) {
    QByteArray out;
    bz_stream stream{};
    if (BZ2_bzDecompressInit(&stream, 0, 0) != BZ_OK)
        throw BuildError(QStringLiteral("cannot start decompressing %1").arg(pathForErrors));
    stream.next_in = const_cast<char*>(compressed.constData());
    stream.avail_in = static_cast<unsigned>(compressed.size());
    // One 64 KiB buffer is reused; each pass appends only what was written, its size minus
    // avail_out.
    char buffer[1 << 16];
    int rc = BZ_OK;
    while (true) {
        stream.next_out = buffer;
        stream.avail_out = sizeof buffer;
        rc = BZ2_bzDecompress(&stream);
        out.append(buffer, static_cast<int>(sizeof buffer - stream.avail_out));
        if (rc == BZ_STREAM_END) {
            // A file may hold several concatenated streams (as parallel compressors write).
            if (stream.avail_in == 0)
                break;
            // The unread input belongs to the next stream; it is saved before the old decoder is
            // ended and the struct reset, then given to a fresh decoder.
            char* rest = stream.next_in;
            const unsigned restSize = stream.avail_in;
            BZ2_bzDecompressEnd(&stream);
            stream = bz_stream{};
            if (BZ2_bzDecompressInit(&stream, 0, 0) != BZ_OK)
                throw BuildError(QStringLiteral("cannot decompress %1").arg(pathForErrors));
            stream.next_in = rest;
            stream.avail_in = restSize;
            continue;
        }
        // An error code, or input used up while output room remained and no stream end was seen,
        // means the data stops mid-stream.
        if (rc != BZ_OK || (stream.avail_in == 0 && stream.avail_out != 0)) {
            BZ2_bzDecompressEnd(&stream);
            throw BuildError(QStringLiteral("%1 is not a complete bzip2 file").arg(pathForErrors));
        }
    }
    // Reached only once a stream has ended with no input left over.
    BZ2_bzDecompressEnd(&stream);
    return out;
}

} // namespace SourceText
