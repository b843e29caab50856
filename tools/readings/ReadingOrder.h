#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// The readings of a character in the order a mainland reader expects. The reading line holds
// the general-standard readings: those of the General Standard Chinese Characters dictionary
// (Unihan kTGHZ2013); only for a character that dictionary lacks, those of the standard modern
// dictionary (kXHC1983), whose older edition still has readings the 1985 revision abolished
// (从 cōng). Every other reading (kXHC1983's abolished ones, the historical dictionary's
// kHanyuPinyin, kMandarin's Taiwan or older readings, the explanation's) follows under 其他读音,
// so an old or regional reading never comes first. Tone-sandhi forms (一 yí yì, 不 bú) are how
// a reading changes before another syllable, not readings: they are left out. A character
// neither dictionary lists gets kMandarin's customary reading, else the historical dictionary's
// first, in its reading line.
namespace ReadingOrder {

struct Lines {
    QStringList standard; // the reading line
    QStringList other;    // 其他读音

    // Both lines, the reading line first: every reading once.
    QStringList all() const { return standard + other; }
    // Adds a reading that neither line holds yet to 其他读音.
    void addOther(const QString& reading);
};

// From the Unihan values ("158.100:jì", "63831.040:jī,jí"), each reading with tone marks, NFC.
// `character` names the character for the tone-sandhi forms.
Lines fromUnihan(const QString& mandarin, const QString& hanyuPinyin, const QString& xhc1983,
                 const QString& tghz2013, const QString& character = QString());

// Orders the reading line by use: first by the reading frequencies of kHanyuPinlu
// ("xíng(2943) háng(218)"), then kMandarin's first value (the customary reading), then the
// weight of the common words read each way (ReadingUse), then the dictionary's order, which is
// alphabetical and says nothing about use.
void orderByUse(Lines& lines, const QString& hanyuPinlu, const QString& mandarin,
                const QHash<QString, qint64>& wordUse);

// The reading frequencies of a kHanyuPinlu value, with tone marks.
QHash<QString, qint64> pinluFrequencies(const QString& hanyuPinlu);

// The readings the explanation's lines are filed under ("lào　used in place names"), lower
// case, in order, once each; lines without a reading in front (Unihan's definitions) give none.
QStringList explanationReadings(const QString& jb);

} // namespace ReadingOrder
