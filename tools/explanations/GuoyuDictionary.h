#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

// One entry of the 國語小字典: a character under one of its readings.
struct GuoyuEntry {
    QString character;          // as the dictionary writes it: a traditional form
    QString zhuyin;             // the reading ("ㄐㄧㄤ")
    QString text;               // the explanation with its markup, exactly as the source has it (GuoyuText)
    bool taiwanReading = false; // a reading the mainland standard does not give the page's character
    // The pictures in the text that draw a character of the dictionary: reference → character.
    QHash<QString, QString> pictures;
};

// The 國語小字典 of the Ministry of Education (Taiwan) in the JSON conversion kept beside this
// file (moe-mini/dict_mini.json): an array of objects, one per character and reading. The
// converter shifted the field names by one; what each really holds:
//   "id" the character, "title" its radical, "radical" the total stroke count,
//   "stroke_count" the strokes outside the radical, "non_radical_stroke_count" the zhuyin,
//   "bopomofo" the explanation.
// Error policy: text that is not such an array throws BuildError naming `pathForErrors`;
// objects without a character, reading or explanation are skipped and counted.
class GuoyuDictionary {
public:
    static constexpr char kFolder[] = "moe-mini";
    static constexpr char kFile[] = "dict_mini.json";
    // The attribution that the licence (CC BY-ND 3.0 TW) asks for wherever the text is shown.
    static QString attribution();

    void addJson(const QByteArray& json, const QString& pathForErrors);

    // The entries of a character in file order; none when the dictionary lacks it.
    QVector<GuoyuEntry> entries(const QString& character) const;
    // The same, those whose reading is `firstPinyin` (with tone marks) first.
    QVector<GuoyuEntry> entries(const QString& character, const QString& firstPinyin) const;
    // The same in the order of `readings` (with tone marks); readings not in it last, in file order.
    QVector<GuoyuEntry> entries(const QString& character, const QStringList& readings) const;
    bool contains(const QString& character) const { return m_byCharacter.contains(character); }

    const QVector<GuoyuEntry>& allEntries() const { return m_entries; }
    int entryCount() const { return m_entries.size(); }
    int characterCount() const { return m_byCharacter.size(); }
    int skipped() const { return m_skipped; }

private:
    QVector<GuoyuEntry> m_entries;
    QHash<QString, QVector<int>> m_byCharacter;
    int m_skipped = 0;
};
