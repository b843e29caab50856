/*
 * format writes three "#" lines and then one tab-joined row per card, passing each field through
 * field() so that no tab or line break survives inside it. parse reverses this: it decodes UTF-8,
 * drops a leading byte-order mark, skips comment lines, blank lines and a header row, and splits
 * each row with splitRow, which honours quotes. save writes through QSaveFile. read turns a file
 * that is not UTF-8 text into a failure that returns no cards.
 */
#include "NotebookTsv.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringList>

namespace NotebookTsv {

namespace {

// A tab or a line break would end the field or the row; a field holding a quote is quoted,
// as spreadsheets and Anki read it.
QString field(QString text) {
    // CR LF is replaced first so that one Windows line break becomes one "; ": "a\r\nb" gives "a;
    // b", whereas replacing '\n' first would give "a; ; b".
    text.replace(QLatin1String("\r\n"), QLatin1String("; "));
    text.replace(QLatin1Char('\n'), QLatin1String("; "));
    text.replace(QLatin1Char('\r'), QLatin1String("; "));
    text.replace(QLatin1Char('\t'), QLatin1Char(' '));
    if (!text.contains(QLatin1Char('"')))
        return text;
    // Quotes are doubled and the whole field is wrapped, so that say "hi" is written as "say
    // ""hi""" and splitRow reads it back unchanged.
    text.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// A quote opens quoting only at the start of a field; a quote elsewhere is kept as text. Inside
// quotes "" stands for one quote and a lone quote ends quoting, and a tab there stays in the
// field: "a""b"<tab>c gives the fields a"b and c.
QStringList splitRow(const QString& line) {
    QStringList fields;
    QString current;
    bool quoted = false;
    bool atStart = true;
    for (int i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (quoted) {
            if (c == QLatin1Char('"') && i + 1 < line.size() && line.at(i + 1) == QLatin1Char('"')) {
                current += c;
                ++i;
            } else if (c == QLatin1Char('"')) {
                quoted = false;
            } else {
                current += c;
            }
        } else if (c == QLatin1Char('\t')) {
            fields.append(current);
            current.clear();
            atStart = true;
            continue;
        } else if (c == QLatin1Char('"') && atStart) {
            quoted = true;
        } else {
            current += c;
        }
        // Any character other than a tab ends the start of the field, so a later quote is literal.
        atStart = false;
    }
    fields.append(current);
    return fields;
}

} // namespace

QByteArray format(const QList<NotebookCard>& cards) {
    QString out = QStringLiteral("#separator:tab\n#html:false\n"
                                 "#columns:汉字\t拼音\tEnglish\t释义\t释义出处\t笔画\n");
    for (const NotebookCard& card : cards) {
        const QStringList fields = {
            field(card.character),   field(card.readings),
            field(card.gloss),       field(card.sense),
            field(card.senseSource), card.strokes > 0 ? QString::number(card.strokes) : QString()};
        out += fields.join(QLatin1Char('\t')) + QLatin1Char('\n');
    }
    return out.toUtf8();
}

QList<NotebookCard> parse(const QByteArray& text, bool* isText) {
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString decoded = decoder(text);
    // A file with invalid UTF-8 or any NUL byte is reported as not text, yet it is still parsed;
    // read discards the result.
    if (isText)
        *isText = !decoder.hasError() && !text.contains('\0');
    if (decoded.startsWith(QChar(0xFEFF)))
        decoded.remove(0, 1);
    QList<NotebookCard> cards;
    // Rows are split only on '\n', so a quoted field cannot span lines; field() never writes a
    // line break.
    for (QString line : decoded.split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList fields = splitRow(line);
        NotebookCard card;
        card.character = fields.value(0).trimmed();
        // A header row written by hand or by a spreadsheet names the column.
        if (card.character.isEmpty() || card.character == QStringLiteral("汉字"))
            continue;
        card.readings = fields.value(1).trimmed();
        card.gloss = fields.value(2).trimmed();
        card.sense = fields.value(3).trimmed();
        card.senseSource = fields.value(4).trimmed();
        // A negative or non-numeric count becomes 0, the value for unknown.
        card.strokes = qMax(0, fields.value(5).trimmed().toInt());
        cards.append(card);
    }
    return cards;
}

bool save(const QString& fileName, const QList<NotebookCard>& cards, QString* error) {
    QSaveFile file(fileName);
    // QSaveFile replaces the target only on commit, so a failure at any of the three steps leaves
    // the old file as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(format(cards)) < 0 || !file.commit()) {
        if (error)
            *error = QStringLiteral("\"%1\" cannot be written: %2").arg(fileName, file.errorString());
        return false;
    }
    return true;
}

bool read(const QString& fileName, QList<NotebookCard>* cards, QString* error) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("\"%1\" cannot be read: %2").arg(fileName, file.errorString());
        return false;
    }
    bool isText = false;
    *cards = parse(file.readAll(), &isText);
    if (!isText) {
        cards->clear();
        if (error)
            *error =
                QStringLiteral("\"%1\" is not a text file in UTF-8; nothing was imported.").arg(fileName);
        return false;
    }
    return true;
}

} // namespace NotebookTsv
