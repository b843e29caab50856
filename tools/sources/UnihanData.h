#pragma once

#include <QHash>
#include <QString>
#include <array>
#include <vector>

// The Unihan properties that the dictionary uses, per code point, as raw values.
// Lines of the Unihan_*.txt files ("U+6C5F<TAB>kCangjie<TAB>EM") are fed in one file at a time;
// properties that the dictionary does not use are skipped without being stored.
class UnihanData {
public:
    enum Field {
        TotalStrokes,
        RSUnicode,
        Cangjie,
        FourCornerCode,
        HanYu,
        KangXi,
        Definition,
        Mandarin,
        HanyuPinyin,
        XHC1983,
        TGHZ2013,
        TraditionalVariant,
        SimplifiedVariant,
        SemanticVariant,
        SpecializedSemanticVariant,
        ZVariant,
        TGH,        // "2013:1234": the character's place in the 2013 list of common characters
        HanyuPinlu, // "xíng(2943) háng(218)": how often each reading occurs in a frequency dictionary
        FieldCount
    };
    using Entry = std::array<QString, FieldCount>;

    // Parses a whole file's text; returns the number of values stored.
    int addText(QStringView text);
    // One line; comments and blank lines are ignored.
    bool addLine(QStringView line);

    const Entry* entry(char32_t codePoint) const;
    QString value(char32_t codePoint, Field field) const;
    // Every code point with at least one stored value.
    std::vector<char32_t> codePoints() const;

private:
    QHash<char32_t, Entry> m_entries;
};
