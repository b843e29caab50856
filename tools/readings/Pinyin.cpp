/*
 * Converts pinyin between forms by working on Unicode decompositions. spellings decomposes a
 * marked reading to NFD to pull out the tone mark and rebuild the numbered and plain forms.
 * markedSyllable goes the other way: it inserts a combining mark after the chosen vowel and
 * composes with NFC. unihanReadings collects readings from four Unihan values in argument order,
 * dropping repeats through addOnce.
 */
#include "Pinyin.h"

namespace {

// Combining marks of the four tones, in tone order.
const char16_t kToneMarks[4] = {0x0304, 0x0301, 0x030C, 0x0300};
const char16_t kDiaeresis = 0x0308;
const char16_t kCircumflex = 0x0302;

// Returns 1 to 4 by position in kToneMarks, and 0 for any other character, which the caller takes
// as no tone mark.
int toneOfMark(char16_t c) {
    for (int i = 0; i < 4; ++i) {
        if (kToneMarks[i] == c)
            return i + 1;
    }
    return 0;
}

bool isVowel(QChar c) {
    switch (c.toLower().unicode()) {
    case 'a':
    case 'e':
    case 'i':
    case 'o':
    case 'u':
    case 0x00FC: // ü
        return true;
    default:
        return false;
    }
}

void addOnce(QStringList& list, const QString& value) {
    if (!value.isEmpty() && !list.contains(value))
        list.append(value);
}

// "31551.030:jiāng,jiàng 0559.040:jiāng" → its readings; a kMandarin value has no locations.
void addReadings(QStringList& out, const QString& value) {
    for (const QString& group : value.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const int colon = group.indexOf(QLatin1Char(':'));
        // A group without a colon is taken whole, as in a kMandarin value.
        const QString readings = colon < 0 ? group : group.mid(colon + 1);
        for (const QString& r : readings.split(QLatin1Char(','), Qt::SkipEmptyParts))
            addOnce(out, r.trimmed().normalized(QString::NormalizationForm_C));
    }
}

} // namespace

namespace Pinyin {

QStringList spellings(const QString& marked) {
    const QString composed = marked.normalized(QString::NormalizationForm_C);
    const QString decomposed = marked.normalized(QString::NormalizationForm_D);
    QString plain;
    int tone = 0;
    for (int i = 0; i < decomposed.size(); ++i) {
        const char16_t c = decomposed.at(i).unicode();
        // If several tone marks occur, the last one sets the tone.
        if (const int t = toneOfMark(c)) {
            tone = t;
        } else if (c == kDiaeresis) {
            // ü decomposes to u plus the diaeresis, so the u just added becomes v: "lǜ" gives
            // "lv4" and "lv".
            if (plain.endsWith(QLatin1Char('u')))
                plain[plain.size() - 1] = QLatin1Char('v');
            else if (plain.endsWith(QLatin1Char('U')))
                plain[plain.size() - 1] = QLatin1Char('V');
        } else if (c == kCircumflex) {
            // ê: the ASCII spellings write the bare e.
        } else {
            plain += QChar(c);
        }
    }
    QStringList out;
    addOnce(out, composed);
    // With no mark the tone is 5, so "er" yields just "er" and "er5", because the plain form
    // repeats the marked one.
    addOnce(out, plain + QString::number(tone == 0 ? 5 : tone));
    addOnce(out, plain);
    return out;
}

QStringList unihanReadings(const QString& mandarin, const QString& hanyuPinyin, const QString& xhc1983,
                           const QString& tghz2013) {
    QStringList out;
    addReadings(out, mandarin);
    addReadings(out, hanyuPinyin);
    addReadings(out, xhc1983);
    addReadings(out, tghz2013);
    return out;
}

QString markedSyllable(const QString& numbered) {
    if (numbered.isEmpty())
        return numbered;
    const QChar last = numbered.back();
    if (last < QLatin1Char('1') || last > QLatin1Char('5'))
        return numbered;
    QString base = numbered.left(numbered.size() - 1);
    for (QChar c : base) {
        // Only ASCII letters and the ':' and '^' markers may stand before the tone digit.
        if (!(c.isLetter() && c.unicode() < 128) && c != QLatin1Char(':') && c != QLatin1Char('^'))
            return numbered; // "11" or "3C": not a syllable
    }
    base.replace(QLatin1String("u:"), QStringLiteral("ü"));
    base.replace(QLatin1String("U:"), QStringLiteral("Ü"));
    // Only a lower-case v is replaced; this runs after the u: forms, which produce no v.
    base.replace(QLatin1String("v"), QStringLiteral("ü"));
    base.replace(QLatin1String("e^"), QStringLiteral("ê"));
    base.replace(QLatin1String("E^"), QStringLiteral("Ê"));
    const int tone = last.digitValue();
    if (tone == 5)
        return base;

    // The mark goes on a or e; in "ou" on the o; otherwise on the last vowel.
    int at = -1;
    const QString lower = base.toLower();
    // Each assignment inside the condition keeps the index of the first test that succeeds:
    // "jiang" finds a at 2, and "gou" has no a or e, so it finds "ou" at 1 and marks the o.
    if ((at = lower.indexOf(QLatin1Char('a'))) < 0 && (at = lower.indexOf(QLatin1Char('e'))) < 0 &&
        (at = lower.indexOf(QLatin1String("ou"))) < 0) {
        for (int i = lower.size() - 1; i >= 0; --i) {
            // ê is a single character after the e^ replacement, so the search for 'e' misses it
            // and this loop picks it up; "liu3" takes the u at 2.
            if (isVowel(lower.at(i)) || lower.at(i) == QChar(0x00EA)) {
                at = i;
                break;
            }
        }
    }
    if (at < 0) {
        // Syllabic consonants: hm, ng, m, n, r carry the mark on their first letter.
        at = 0;
    }
    // The mark follows its vowel and NFC folds them together: "jiang1" becomes "jia", U+0304,
    // "ng", then "jiāng".
    base.insert(at + 1, QChar(kToneMarks[tone - 1]));
    return base.normalized(QString::NormalizationForm_C);
}

QString markedReading(const QString& numbered) {
    QStringList out;
    // Each syllable is converted alone, so non-syllables pass through unchanged, and runs of
    // spaces collapse to one.
    for (const QString& s : numbered.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        out.append(markedSyllable(s));
    return out.join(QLatin1Char(' '));
}

} // namespace Pinyin
