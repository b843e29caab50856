/*
 * Runs the command-line recogniser's loop. A BoundedLineReader splits the input into lines. Each
 * line is checked for a NUL byte and for UTF-8, then given to InkText::parse, and a parsed
 * character goes to the classify function. Every non-blank line, good or bad, gets exactly one
 * answer line. A bad line also gets a numbered message on the error stream.
 */
#include "HandwritingLines.h"

#include "BoundedLineReader.h"
#include "InkText.h"

#include <QFileDevice>
#include <QStringDecoder>
#include <QStringList>

namespace {
// Why `bytes` cannot be a character line, or an empty string when it can.
QString unreadable(const QByteArray& bytes, QString* text) {
    // The NUL is looked for before decoding, because the UTF-8 decoder would accept a NUL as an
    // ordinary character.
    const qsizetype nul = bytes.indexOf('\0');
    if (nul >= 0)
        return QStringLiteral("the line holds a NUL byte at byte %1").arg(nul);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    *text = utf8(bytes);
    if (utf8.hasError())
        return QStringLiteral("the line is not UTF-8 text");
    return QString();
}
} // namespace

int HandwritingLines::run(QIODevice& in, QIODevice& out, QIODevice& err) {
    int bad = 0;
    qint64 number = 0;
    BoundedLineReader reader(in, kMaxLineBytes);
    QByteArray bytes;
    for (;;) {
        const BoundedLineReader::Status status = reader.next(&bytes);
        if (status == BoundedLineReader::Status::End)
            break;
        // Blank and too-long lines are counted too, so the N in "line N" is the line's place in
        // the input.
        ++number;
        QString line;
        QString error;
        if (status == BoundedLineReader::Status::TooLong)
            error = QStringLiteral("the line is longer than %1 bytes").arg(kMaxLineBytes);
        else
            error = unreadable(bytes, &line);
        // A TooLong line leaves `line` empty here, but its error is set, so it is still answered
        // rather than skipped as blank.
        line = line.trimmed();
        if (error.isEmpty() && line.isEmpty())
            continue;
        InkText::Parsed parsed;
        QStringList answer;
        if (error.isEmpty() && InkText::parse(line, &parsed, &error)) {
            for (const Candidate& c : m_classify(parsed.ink, m_count))
                answer.append(c.character);
        } else {
            ++bad;
            err.write(QStringLiteral("line %1: %2\n").arg(number).arg(error).toUtf8());
        }
        // This is written for bad lines too, as an empty line, so answer K always belongs to
        // question K.
        out.write(answer.join(QLatin1Char(' ')).toUtf8() + '\n');
        // Answers go out as they are made, for a caller that writes a line and waits.
        if (auto* file = qobject_cast<QFileDevice*>(&out))
            file->flush();
    }
    return bad;
}
