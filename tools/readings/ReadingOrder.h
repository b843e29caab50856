#pragma once

#include <QString>
#include <QStringList>

// The readings of a character in the order a mainland reader expects. The reading line holds
// the general-standard readings: those of the General Standard Chinese Characters dictionary
// (Unihan kTGHZ2013) in its order, then those of the standard modern dictionary (kXHC1983).
// Every other reading (the historical dictionary's kHanyuPinyin, kMandarin's Taiwan or older
// readings, the explanation's) follows under 其他读音, so an old or regional reading never
// comes first. A character neither dictionary lists gets kMandarin's customary reading, else
// the historical dictionary's first, in its reading line.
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
Lines fromUnihan(const QString& mandarin, const QString& hanyuPinyin, const QString& xhc1983,
                 const QString& tghz2013);

// The readings the explanation's lines are filed under ("lào　used in place names"), lower
// case, in order, once each; lines without a reading in front (Unihan's definitions) give none.
QStringList explanationReadings(const QString& jb);

} // namespace ReadingOrder
