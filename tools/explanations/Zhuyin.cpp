/*
 * Turns one syllable of zhuyin into pinyin with a tone mark. toPinyin first takes off the tone
 * mark, then reads an optional initial, an optional medial and an optional final from left to
 * right, moving a position counter, and rejects any letter left over. It spells the parts with
 * pinyin's rules for y, w, ü and the initials that stand alone. Pinyin::markedSyllable then turns
 * the result, with its tone digit, into the marked form. medialRhyme holds the spelling changes
 * that depend on the medial and on whether an initial comes before it.
 */
#include "Zhuyin.h"

#include "Pinyin.h"

namespace {

struct Letter {
    char16_t zhuyin;
    const char* pinyin;
};

const Letter kInitials[] = {
    {u'ㄅ', "b"},  {u'ㄆ', "p"},  {u'ㄇ', "m"},  {u'ㄈ', "f"}, {u'ㄉ', "d"}, {u'ㄊ', "t"}, {u'ㄋ', "n"},
    {u'ㄌ', "l"},  {u'ㄍ', "g"},  {u'ㄎ', "k"},  {u'ㄏ', "h"}, {u'ㄐ', "j"}, {u'ㄑ', "q"}, {u'ㄒ', "x"},
    {u'ㄓ', "zh"}, {u'ㄔ', "ch"}, {u'ㄕ', "sh"}, {u'ㄖ', "r"}, {u'ㄗ', "z"}, {u'ㄘ', "c"}, {u'ㄙ', "s"},
};

// Finals without a medial, as written after an initial.
const Letter kFinals[] = {
    {u'ㄚ', "a"},  {u'ㄛ', "o"},  {u'ㄜ', "e"},  {u'ㄝ', "e^"},  {u'ㄞ', "ai"},  {u'ㄟ', "ei"}, {u'ㄠ', "ao"},
    {u'ㄡ', "ou"}, {u'ㄢ', "an"}, {u'ㄣ', "en"}, {u'ㄤ', "ang"}, {u'ㄥ', "eng"}, {u'ㄦ', "er"},
};

// Searches the table in order; an empty result means the letter is not in that table, which
// callers treat as "not this kind of letter".
QString lookUp(const Letter* begin, const Letter* end, QChar c) {
    for (const Letter* l = begin; l != end; ++l) {
        if (l->zhuyin == c.unicode())
            return QString::fromLatin1(l->pinyin);
    }
    return QString();
}

// The rhyme after the medial ㄧ, ㄨ or ㄩ; `alone` when no initial comes before it, where
// pinyin writes y and w.
QString medialRhyme(QChar medial, const QString& final, bool alone, const QString& initial) {
    if (medial == u'ㄧ') {
        if (final.isEmpty())
            return alone ? QStringLiteral("yi") : QStringLiteral("i");
        // ㄧㄝ is written ie or ye, so the ê marker loses its hat after this medial.
        QString rhyme = final == QLatin1String("e^") ? QStringLiteral("e") : final;
        if (rhyme == QLatin1String("ou"))
            return alone ? QStringLiteral("you") : QStringLiteral("iu");
        if (rhyme == QLatin1String("en"))
            return alone ? QStringLiteral("yin") : QStringLiteral("in");
        if (rhyme == QLatin1String("eng"))
            return alone ? QStringLiteral("ying") : QStringLiteral("ing");
        // Example: ㄐㄧㄚ is not alone, so it gives "i" + "a" and the syllable "jia"; ㄧㄚ alone gives
        // "ya".
        return (alone ? QStringLiteral("y") : QStringLiteral("i")) + rhyme;
    }
    if (medial == u'ㄨ') {
        if (final.isEmpty())
            return alone ? QStringLiteral("wu") : QStringLiteral("u");
        // After an initial, ㄨㄥ is spelled ong, so ㄉㄨㄥ gives "dong"; on its own it is "weng".
        if (final == QLatin1String("eng"))
            return alone ? QStringLiteral("weng") : QStringLiteral("ong");
        if (final == QLatin1String("ei"))
            return alone ? QStringLiteral("wei") : QStringLiteral("ui");
        if (final == QLatin1String("en"))
            return alone ? QStringLiteral("wen") : QStringLiteral("un");
        return (alone ? QStringLiteral("w") : QStringLiteral("u")) + final;
    }
    // ㄩ: written u after j, q, x and alone (yu), ü (v) after n and l.
    const bool umlaut = initial == QLatin1String("n") || initial == QLatin1String("l");
    // "v" stands for ü in the numbered pinyin handed to markedSyllable, so ㄌㄩˋ goes through "lv4"
    // to reach lǜ.
    const QString u = alone ? QStringLiteral("yu") : (umlaut ? QStringLiteral("v") : QStringLiteral("u"));
    if (final.isEmpty())
        return u;
    if (final == QLatin1String("e^"))
        return u + QStringLiteral("e");
    if (final == QLatin1String("eng"))
        return alone ? QStringLiteral("yong") : QStringLiteral("iong");
    if (final == QLatin1String("en"))
        return alone ? QStringLiteral("yun") : QStringLiteral("un");
    return u + final;
}

} // namespace

namespace Zhuyin {

bool isZhuyinCharacter(QChar c) {
    const char16_t u = c.unicode();
    // The two ranges are the Unicode Bopomofo and Bopomofo Extended blocks; the four single
    // characters are the tone marks.
    return (u >= 0x3105 && u <= 0x312F) || (u >= 0x31A0 && u <= 0x31BF) || u == u'ˊ' || u == u'ˇ' ||
           u == u'ˋ' || u == u'˙';
}

QString toPinyin(const QString& zhuyin) {
    QString letters = zhuyin.trimmed();
    int tone = 1;
    // The neutral-tone dot comes before the letters and the other marks come after them; a
    // syllable with no mark keeps tone 1.
    if (letters.startsWith(u'˙')) {
        tone = 5;
        letters.remove(0, 1);
    } else if (!letters.isEmpty()) {
        const QChar last = letters.back();
        if (last == u'ˊ' || last == u'ˇ' || last == u'ˋ') {
            tone = last == u'ˊ' ? 2 : (last == u'ˇ' ? 3 : 4);
            letters.chop(1);
        }
    }
    // One syllable has at most an initial, a medial and a final, so more than three letters cannot
    // be a syllable.
    if (letters.isEmpty() || letters.size() > 3)
        return QString();

    int at = 0;
    // If the first letter is not an initial, `at` stays at 0, so the same letter is tried next as
    // a medial or a final.
    const QString initial = lookUp(std::begin(kInitials), std::end(kInitials), letters.at(0));
    if (!initial.isEmpty())
        ++at;
    QChar medial;
    if (at < letters.size() &&
        (letters.at(at) == u'ㄧ' || letters.at(at) == u'ㄨ' || letters.at(at) == u'ㄩ'))
        medial = letters.at(at++);
    QString final;
    if (at < letters.size()) {
        final = lookUp(std::begin(kFinals), std::end(kFinals), letters.at(at++));
        if (final.isEmpty())
            return QString();
    }
    // Text that still has letters here is rejected, for example two finals or a tone mark in the
    // middle.
    if (at != letters.size())
        return QString();

    QString syllable;
    if (!medial.isNull()) {
        // An empty initial is passed as `alone`: ㄧㄤ gives "yang", while ㄐㄧㄤ gives "j" + "iang".
        syllable = initial + medialRhyme(medial, final, initial.isEmpty(), initial);
    } else if (final.isEmpty()) {
        // ㄓ ㄔ ㄕ ㄖ ㄗ ㄘ ㄙ stand alone for zhi chi shi ri zi ci si.
        if (initial.isEmpty() ||
            QStringLiteral("zh ch sh r z c s").split(QLatin1Char(' ')).indexOf(initial) < 0)
            return QString();
        syllable = initial + QStringLiteral("i");
    } else {
        syllable = initial + final;
    }
    // Example: for ㄏㄤˊ the tone is 2, the initial h and the final ang, so "hang2" is passed on.
    return Pinyin::markedSyllable(syllable + QString::number(tone));
}

} // namespace Zhuyin
