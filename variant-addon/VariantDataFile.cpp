/*
 * Reads and writes the add-on's variant table as UTF-8 text. The file is a header line followed by
 * one tab-separated line per entry, with links joined by spaces. A write builds every line through
 * formatLine and commits the file at once. A read checks the header, then parses each later line
 * through parseLine and fails as a whole on the first bad line.
 */
#include "VariantDataFile.h"

#include <QFile>
#include <QSaveFile>
#include <cstring>

namespace VariantDataFile {

namespace {

const char kHeader[] = "qingwu-variants data 1";
const char kRelationLetters[] = "tsypz";
static_assert(sizeof(kRelationLetters) - 1 == VariantEntry::RelationCount);

// A valid name is 4 to 6 characters of 0-9 and lower-case a-f. For example, "4e00a" passes, but
// "4E00" and "4e0" fail.
bool isPageName(QStringView name) {
    if (name.size() < 4 || name.size() > 6)
        return false;
    for (QChar c : name) {
        if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
              (c >= QLatin1Char('a') && c <= QLatin1Char('f'))))
            return false;
    }
    return true;
}

} // namespace

QString formatLine(const VariantEntry& entry) {
    QStringList links;
    for (const VariantEntry::Link& link : entry.links)
        links.append(QLatin1Char(kRelationLetters[link.relation]) + link.name);
    return QStringList{entry.name,
                       entry.zi,
                       QString::number(entry.radical),
                       entry.radicalZi,
                       QString::number(entry.residualStrokes),
                       links.join(QLatin1Char(' '))}
        .join(QLatin1Char('\t'));
}

bool parseLine(QStringView line, VariantEntry* entry) {
    const QList<QStringView> fields = line.split(QLatin1Char('\t'));
    // Exactly six fields are required. An entry with no links still has them, because formatLine
    // leaves an empty sixth field after the last tab.
    if (fields.size() != 6 || !isPageName(fields[0]) || fields[1].isEmpty())
        return false;
    VariantEntry e;
    e.name = fields[0].toString();
    e.zi = fields[1].toString();
    bool ok = false;
    e.radical = fields[2].toInt(&ok);
    if (!ok)
        return false;
    e.radicalZi = fields[3].toString();
    e.residualStrokes = fields[4].toInt(&ok);
    if (!ok)
        return false;
    for (QStringView item : fields[5].split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const char* letter = std::strchr(kRelationLetters, item.front().toLatin1());
        // Empty items are skipped, so front() always exists. An item is rejected if its first
        // character is non-ASCII or maps to a zero byte, which strchr matches at the table's
        // terminator. Otherwise the letter's offset in the table gives the relation.
        if (item.front().unicode() > 0x7F || !letter || *letter == '\0' || !isPageName(item.mid(1)))
            return false;
        e.links.append(
            {static_cast<VariantEntry::Relation>(letter - kRelationLetters), item.mid(1).toString()});
    }
    *entry = std::move(e);
    return true;
}

bool write(const QString& path, const QVector<VariantEntry>& entries, QString* error) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *error = QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    // The whole text is built in memory and written at once. QSaveFile replaces the target only
    // when commit succeeds, so a failure leaves any earlier file in place.
    QByteArray text = QByteArray(kHeader) + '\n';
    for (const VariantEntry& e : entries)
        text += formatLine(e).toUtf8() + '\n';
    file.write(text);
    if (!file.commit()) {
        *error = QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

bool read(const QString& path, QVector<VariantEntry>* entries, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
        return false;
    }
    const QString text = QString::fromUtf8(file.readAll());
    // Empty lines are dropped, including the empty tail after the final newline.
    const QList<QStringView> lines = QStringView(text).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (lines.isEmpty() || lines.front() != QLatin1String(kHeader)) {
        *error = QStringLiteral("%1 is not a data file of the add-on").arg(path);
        return false;
    }
    QVector<VariantEntry> out;
    out.reserve(lines.size() - 1);
    // On the first malformed line the read returns false and leaves *entries as it was.
    for (int i = 1; i < lines.size(); ++i) {
        VariantEntry e;
        if (!parseLine(lines[i], &e)) {
            *error = QStringLiteral("%1, line %2: malformed").arg(path).arg(i + 1);
            return false;
        }
        out.append(std::move(e));
    }
    *entries = std::move(out);
    return true;
}

} // namespace VariantDataFile
