#include "HandwritingLines.h"

#include "InkText.h"

#include <QFileDevice>
#include <QStringList>

int HandwritingLines::run(QIODevice& in, QIODevice& out, QIODevice& err) {
    int bad = 0;
    qint64 number = 0;
    for (;;) {
        // Only the end of the input gives no bytes: every line holds at least its line feed.
        const QByteArray bytes = in.readLine();
        if (bytes.isEmpty())
            break;
        ++number;
        const QString line = QString::fromUtf8(bytes).trimmed();
        if (line.isEmpty())
            continue;
        InkText::Parsed parsed;
        QString error;
        QStringList answer;
        if (InkText::parse(line, &parsed, &error)) {
            for (const Candidate& c : m_classify(parsed.ink, m_count))
                answer.append(c.character);
        } else {
            ++bad;
            err.write(QStringLiteral("line %1: %2\n").arg(number).arg(error).toUtf8());
        }
        out.write(answer.join(QLatin1Char(' ')).toUtf8() + '\n');
        // Answers go out as they are made, for a caller that writes a line and waits.
        if (auto* file = qobject_cast<QFileDevice*>(&out))
            file->flush();
    }
    return bad;
}
