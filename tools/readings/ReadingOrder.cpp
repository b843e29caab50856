#include "ReadingOrder.h"

#include <QRegularExpression>

namespace {

void addOnce(QStringList& list, const QString& value) {
    if (!value.isEmpty() && !list.contains(value))
        list.append(value);
}

// "31551.030:jiāng,jiàng 0559.040:jiāng" → its readings; a kMandarin value has no locations.
QStringList readingsOf(const QString& value) {
    QStringList out;
    for (const QString& group : value.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const int colon = group.indexOf(QLatin1Char(':'));
        const QString readings = colon < 0 ? group : group.mid(colon + 1);
        for (const QString& r : readings.split(QLatin1Char(','), Qt::SkipEmptyParts))
            addOnce(out, r.trimmed().normalized(QString::NormalizationForm_C));
    }
    return out;
}

// One syllable of lower-case pinyin: an initial, one to three vowels and a final n, ng or r, or a
// syllabic consonant, with or without tone marks. CC-CEDICT's "xx" (reading unknown) and a
// word in front of an ideographic space are none.
bool isSyllable(const QString& text) {
    static const QRegularExpression syllable(
        QStringLiteral("^((zh|ch|sh|[bpmfdtnlgkhjqxrzcsyw])?[aeiouv]{1,3}(ng|n|r)?|h?m|h?ng?|r)$"));
    QString plain;
    for (QChar c : text.normalized(QString::NormalizationForm_D)) {
        if (c.unicode() == 0x0308 && plain.endsWith(QLatin1Char('u')))
            plain[plain.size() - 1] = QLatin1Char('v'); // ü
        else if (c.unicode() < 0x0300 || c.unicode() > 0x030C)
            plain += c; // tone marks and ê's circumflex dropped
    }
    return syllable.match(plain).hasMatch();
}

} // namespace

namespace ReadingOrder {

void Lines::addOther(const QString& reading) {
    if (!standard.contains(reading))
        addOnce(other, reading);
}

Lines fromUnihan(const QString& mandarin, const QString& hanyuPinyin, const QString& xhc1983,
                 const QString& tghz2013) {
    Lines lines;
    for (const QString& r : readingsOf(tghz2013) + readingsOf(xhc1983))
        addOnce(lines.standard, r);
    const QStringList customary = readingsOf(mandarin);
    const QStringList historical = readingsOf(hanyuPinyin);
    if (lines.standard.isEmpty()) {
        const QString first = customary.isEmpty() ? historical.value(0) : customary.front();
        addOnce(lines.standard, first);
    }
    for (const QString& r : customary + historical)
        lines.addOther(r);
    return lines;
}

QStringList explanationReadings(const QString& jb) {
    QStringList out;
    for (const QString& line : jb.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
        const int space = line.indexOf(QChar(0x3000));
        if (space <= 0)
            continue;
        // Proper names are filed under a capitalised reading ("Lè　surname Le").
        const QString reading = line.left(space).toLower().normalized(QString::NormalizationForm_C);
        if (isSyllable(reading))
            addOnce(out, reading);
    }
    return out;
}

} // namespace ReadingOrder
