#pragma once

#include <QSet>
#include <QString>

// The characters a reader would type to find the characters built from them: whole characters
// of three strokes or more that are either in the general-standard list (the 8,105 characters
// of Unihan kTGH) or among the components of the picker. Strokes and two-stroke shapes (二 十
// 乂 丷 冂) are left out: laid across another shape or set beside a numbered form, they mark a
// split into strokes, not a part. Radical forms (⺙), numbered forms and the enclosure 囗 are no
// whole characters.
//
// The rules that add parts beyond the chosen description (overlap operands, the other sources'
// splits, the other description sequences) only add parts this class accepts.
class ReaderCharacters {
public:
    static constexpr int kMinimumStrokes = 3;

    // `strokes` is the character's total stroke count, 0 when unknown.
    void add(const QString& character, int strokes);
    bool isWhole(const QString& character) const { return m_whole.contains(character); }
    // A whole character, or a two-stroke character a reader types as one (人 又 九 力 十 八 …):
    // where another source's split stands in, such an operand standing whole is a part (内 人,
    // 皮 又), though laid across another shape it is only strokes.
    bool isTyped(const QString& character) const;
    int size() const { return m_whole.size(); }

    static bool isUnifiedIdeograph(char32_t codePoint);

private:
    QSet<QString> m_whole;
};
