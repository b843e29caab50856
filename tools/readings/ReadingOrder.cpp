#include "ReadingOrder.h"

#include <QRegularExpression>
#include <algorithm>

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

// The forms a syllable takes before another one (一 before a fourth tone is yí, 不 bú): the
// standard modern dictionary lists them beside the readings.
QStringList toneSandhiForms(const QString& character) {
    static const QHash<QString, QStringList> forms{
        {QStringLiteral("一"), {QStringLiteral("yí"), QStringLiteral("yì")}},
        {QStringLiteral("不"), {QStringLiteral("bú")}},
        {QStringLiteral("七"), {QStringLiteral("qí")}},
        {QStringLiteral("八"), {QStringLiteral("bá")}},
    };
    return forms.value(character);
}

} // namespace

namespace ReadingOrder {

void Lines::addOther(const QString& reading) {
    if (!standard.contains(reading))
        addOnce(other, reading);
}

Lines fromUnihan(const QString& mandarin, const QString& hanyuPinyin, const QString& xhc1983,
                 const QString& tghz2013, const QString& character) {
    Lines lines;
    const QStringList general = readingsOf(tghz2013);
    const QStringList modern = readingsOf(xhc1983);
    for (const QString& r : general.isEmpty() ? modern : general)
        addOnce(lines.standard, r);
    const QStringList customary = readingsOf(mandarin);
    const QStringList historical = readingsOf(hanyuPinyin);
    if (lines.standard.isEmpty()) {
        const QString first = customary.isEmpty() ? historical.value(0) : customary.front();
        addOnce(lines.standard, first);
    }
    const QStringList sandhi = toneSandhiForms(character);
    for (const QString& r : modern + customary + historical) {
        if (!sandhi.contains(r))
            lines.addOther(r);
    }
    return lines;
}

QHash<QString, qint64> pinluFrequencies(const QString& hanyuPinlu) {
    QHash<QString, qint64> out;
    for (const QString& item : hanyuPinlu.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const int open = item.indexOf(QLatin1Char('('));
        if (open <= 0 || !item.endsWith(QLatin1Char(')')))
            continue;
        const QString reading = item.left(open).normalized(QString::NormalizationForm_C);
        out[reading] += item.mid(open + 1, item.size() - open - 2).toLongLong();
    }
    return out;
}

void orderByUse(Lines& lines, const QString& hanyuPinlu, const QString& mandarin,
                const QHash<QString, qint64>& wordUse) {
    const QHash<QString, qint64> pinlu = pinluFrequencies(hanyuPinlu);
    const QString customary = readingsOf(mandarin).value(0);
    std::stable_sort(lines.standard.begin(), lines.standard.end(), [&](const QString& a, const QString& b) {
        const qint64 pa = pinlu.value(a), pb = pinlu.value(b);
        if (pa != pb)
            return pa > pb;
        if ((a == customary) != (b == customary))
            return a == customary;
        return wordUse.value(a) > wordUse.value(b);
    });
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
