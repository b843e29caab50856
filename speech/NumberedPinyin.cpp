/*
 * Turns tone-marked pinyin into numbered syllables. Each syllable is lowered and decomposed (NFD),
 * which splits the tone marks, the diaeresis and the circumflex off as combining marks. The tone
 * mark becomes a trailing digit, ü becomes v, and ê is kept as U+00EA. isToneless then checks the
 * letters that are left. syllables splits a reading on spaces, apostrophes, hyphens and middle
 * dots, and fails as a whole if any part fails.
 */
#include "NumberedPinyin.h"

#include <QRegularExpression>

namespace {

// Combining marks of the four tones, in tone order.
const char16_t kToneMarks[4] = {0x0304, 0x0301, 0x030C, 0x0300};
const char16_t kDiaeresis = 0x0308;
const char16_t kCircumflex = 0x0302;
const QChar kE(0x00EA); // ê

int toneOf(char16_t mark) {
    for (int i = 0; i < 4; ++i) {
        if (kToneMarks[i] == mark)
            return i + 1;
    }
    return 0;
}

// The letters of a syllable without its tone: a vowel, or one of the syllabic nasals (m, n, ng,
// hm, hng) and the erhua ending r that Mandarin spells without one.
bool isToneless(const QString& letters) {
    // The letters must be one to six of a-z, v and ê, and must hold a vowel or be exactly one of
    // the vowelless forms.
    static const QRegularExpression shape(QStringLiteral("^[a-zv\\x{00EA}]{1,6}$"));
    static const QRegularExpression vowel(QStringLiteral("[aeiouv\\x{00EA}]"));
    static const QStringList vowelless = {QStringLiteral("m"),  QStringLiteral("n"),   QStringLiteral("ng"),
                                          QStringLiteral("hm"), QStringLiteral("hng"), QStringLiteral("r")};
    return shape.match(letters).hasMatch() &&
           (vowel.match(letters).hasMatch() || vowelless.contains(letters));
}

} // namespace

namespace NumberedPinyin {

QString syllable(const QString& marked) {
    // For example, "Lǚ" lowers to "lǚ" and decomposes to l, u, U+0308, U+030C. The diaeresis turns
    // u into v and the caron gives tone 3, so the result is "lv3".
    const QString decomposed = marked.trimmed().toLower().normalized(QString::NormalizationForm_D);
    QString letters;
    int tone = 0;
    for (const QChar c : decomposed) {
        const char16_t u = c.unicode();
        if (const int t = toneOf(u)) {
            if (tone != 0)
                return QString(); // two tones: not one syllable
            tone = t;
        } else if (u == kDiaeresis) {
            if (!letters.endsWith(QLatin1Char('u')))
                return QString();
            letters[letters.size() - 1] = QLatin1Char('v');
        } else if (u == kCircumflex) {
            if (!letters.endsWith(QLatin1Char('e')))
                return QString();
            letters[letters.size() - 1] = kE;
        } else {
            letters += c;
        }
    }
    if (!isToneless(letters))
        return QString();
    // A syllable without a tone mark takes 5, the neutral tone: "de" gives "de5".
    return letters + QString::number(tone == 0 ? 5 : tone);
}

QStringList syllables(const QString& markedReading) {
    static const QRegularExpression separators(QStringLiteral("[\\s'\\x{2019}\\-\\x{00B7}]+"));
    QStringList out;
    for (const QString& part : markedReading.split(separators, Qt::SkipEmptyParts)) {
        const QString numbered = syllable(part);
        // One unreadable part empties the whole list: "xī x" gives nothing, because "x" has
        // neither a vowel nor a vowelless form.
        if (numbered.isEmpty())
            return {};
        out.append(numbered);
    }
    return out;
}

bool isNumberedSyllable(const QString& text) {
    static const QRegularExpression shape(QStringLiteral("^[a-zv\\x{00EA}]{1,6}[1-5]$"));
    // Dropping the digit leaves letters that get the same check syllable() applies, so whatever
    // syllable() returns passes here.
    return shape.match(text).hasMatch() && isToneless(text.chopped(1));
}

} // namespace NumberedPinyin
