#include "CardReader.h"

#include "DbError.h"
#include "Query.h"

#include <QRegularExpression>

namespace {

bool isZhuyin(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 0x3105 && u <= 0x312F) || (u >= 0x31A0 && u <= 0x31BF) || u == 0x02C7 || u == 0x02CA ||
           u == 0x02CB || u == 0x02D9;
}

// Whether a zhuyin annotation starts at `at`: a zhuyin letter or tone mark, or "(" and one (a
// character read two ways gives both).
bool annotationAt(const QString& s, int at) {
    if (at >= s.size())
        return false;
    return isZhuyin(s.at(at)) ||
           (s.at(at) == QLatin1Char('(') && at + 1 < s.size() && isZhuyin(s.at(at + 1)));
}

// One piece between two "&&" marks, as the reader sees it: a character without its zhuyin,
// nothing for a picture the program cannot show as text, or plain text as it is.
QString readPiece(const QString& piece) {
    int begin = 0;
    while (begin < piece.size() && piece.at(begin).isSpace())
        ++begin;
    if (begin < piece.size() && piece.at(begin) == QLatin1Char('&')) {
        const int end = piece.indexOf(QLatin1Char(';'), begin);
        if (end > begin && annotationAt(piece, end + 1))
            return piece.left(begin);
    }
    if (begin < piece.size() && !isZhuyin(piece.at(begin))) {
        const int length = piece.at(begin).isHighSurrogate() && begin + 1 < piece.size() ? 2 : 1;
        if (annotationAt(piece, begin + length))
            return piece.mid(begin, length);
    }
    return piece;
}

QStringList column(Query& q) {
    QStringList values;
    for (int row = 0; row < q.recordCount(); ++row)
        values.append(q.valueText(row, 0));
    return values;
}

} // namespace

QString CardReader::glossOf(const QString& explanation, const QString& readings) {
    // Each line names its reading before an ideographic space ("jiāng　river"): a character of
    // one reading needs it on no line, one of several keeps it, so that a sense stays with its
    // reading.
    const bool oneReading = !readings.isEmpty() && !readings.contains(QLatin1Char(' '));
    QStringList senses;
    for (const QString& line : explanation.split(QLatin1Char('\n'))) {
        const QString sense = line.trimmed();
        if (sense.isEmpty())
            continue;
        const int space = sense.indexOf(QChar(0x3000));
        if (space < 0)
            senses.append(sense);
        else if (oneReading && sense.left(space).compare(readings, Qt::CaseInsensitive) == 0)
            senses.append(sense.mid(space + 1).trimmed());
        else
            senses.append(sense.left(space) + QStringLiteral(": ") + sense.mid(space + 1).trimmed());
    }
    return senses.join(QStringLiteral("; "));
}

QString CardReader::guoyuSourceName() {
    return QStringLiteral("國語小字典");
}

QStringList CardReader::markedReadings(const QStringList& spellings) {
    QStringList marked;
    for (int i = 1; i < spellings.size(); ++i) {
        const QString& s = spellings.at(i);
        const QString& before = spellings.at(i - 1);
        if (!s.isEmpty() && s.back().isDigit() && !before.isEmpty() && !before.back().isDigit() &&
            !marked.contains(before))
            marked.append(before);
    }
    return marked;
}

QString CardReader::firstGuoyuSense(const QString& markup) {
    QString line = markup.section(QLatin1Char('\n'), 0, 0);
    QString text;
    for (const QString& piece : line.split(QStringLiteral("&&")))
        text += readPiece(piece);
    static const QRegularExpression senseNumber(QStringLiteral("^\\s*\\(\\d+\\)\\s*"));
    text.remove(senseNumber);
    return text.trimmed();
}

QString CardReader::readings(const QString& id) const {
    Query q(m_dictionary);
    q.setSql(QStringLiteral("select yin from zipy where id = ? order by rowid"));
    q.addBindValue(id);
    q.open();
    const QStringList spellings = column(q);
    QStringList marked = markedReadings(spellings);
    // A dictionary that stores only the numbered spellings still gives a reading.
    if (marked.isEmpty())
        for (const QString& s : spellings)
            if (!s.isEmpty() && s.back().isDigit())
                marked.append(s);
    return marked.join(QLatin1Char(' '));
}

NotebookCard CardReader::card(const QString& id) const {
    NotebookCard card;
    Query q(m_dictionary);
    q.setSql(QStringLiteral("select zi, bhs from ziindex where id = ?"));
    q.addBindValue(id);
    q.open();
    if (q.recordCount() == 0)
        return card;
    card.character = q.valueText(0, 0);
    card.strokes = q.valueText(0, 1).toInt();
    card.readings = readings(id);
    q.setSql(QStringLiteral("select jb from zidian where id = ?"));
    q.addBindValue(id);
    q.open();
    card.gloss = glossOf(q.valueText(0, 0), card.readings);
    card.sense = firstGuoyuSense(guoyuText(card.character));
    if (!card.sense.isEmpty())
        card.senseSource = guoyuSourceName();
    return card;
}

QString CardReader::guoyuText(const QString& character) const {
    try {
        // The 國語小字典 writes traditional forms: a simplified character has its sense under
        // the first of its traditional forms that the dictionary holds.
        QStringList forms{character};
        Query q(m_dictionary);
        q.setSql(QStringLiteral("select fanti from fanti where zi = ?"));
        q.addBindValue(character);
        q.open();
        const QString fanti = q.valueText(0, 0);
        for (int i = 0; i < fanti.size(); i += fanti.at(i).isHighSurrogate() ? 2 : 1) {
            const QString form = fanti.mid(i, fanti.at(i).isHighSurrogate() ? 2 : 1);
            if (!forms.contains(form))
                forms.append(form);
        }
        for (const QString& form : forms) {
            q.setSql(QStringLiteral("select js from guoyu where zi = ? order by rowid limit 1"));
            q.addBindValue(form);
            q.open();
            if (q.recordCount() > 0)
                return q.valueText(0, 0);
        }
    } catch (const DbError&) {
        // A dictionary made before these tables: the card goes without a Chinese sense.
    }
    return {};
}
