#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

// CC-CEDICT ("傳統 传统 [chuan2 tong3] /tradition/traditional/") indexed for single characters:
// the senses of the entries that are the character itself, and a few common words that contain
// it, ranked by a word-frequency list ("word,count" lines, simplified words).
class CedictIndex {
public:
    struct Entry {
        QString traditional;
        QString simplified;
        QString reading; // as in the file: "jiang1"
        QStringList senses;
    };

    void addDictionary(QStringView text);
    void addFrequencies(QStringView text);
    // Ranks the words; call once after both inputs are in.
    void index(int wordsPerCharacter);

    // The entries whose traditional or simplified form is exactly `character`, in file order.
    QVector<const Entry*> characterEntries(const QString& character) const;
    // Up to the configured number of the most frequent words of two to four characters that
    // contain `character` in either form, most frequent first.
    QVector<const Entry*> words(const QString& character) const;

    int entryCount() const { return m_entries.size(); }
    const QVector<Entry>& entries() const { return m_entries; }
    // The word's count in the frequency list, 0 when it is not listed.
    qint64 frequency(const QString& word) const { return m_frequency.value(word); }

    // The first sense that says something itself: not a cross-reference ("see 江山市[...]") nor
    // a variant note; empty when the entry has none.
    static QString gloss(const Entry& entry);

private:
    QVector<Entry> m_entries;
    QHash<QString, QVector<int>> m_byCharacter;
    QHash<QString, qint64> m_frequency;
    QHash<QString, QVector<int>> m_words;
};
