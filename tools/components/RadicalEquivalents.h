#pragma once

#include <QHash>
#include <QSet>
#include <QString>

class RadicalTable;

// The unified ideograph that a Kangxi radical or a radical-supplement code point (U+2E80–U+2FDF)
// stands for, so that a component stored as ⺙ is also found by the 攵 a user types.
// The radical table (CJKRadicals.txt, "66; 2F59; 6534") pairs each Kangxi radical with its
// ideograph, and is added first; EquivalentUnifiedIdeograph.txt ("2E99 ; 6535 # CJK RADICAL
// RAP", also ranges "2F00..2F01") gives the rest. Both come with Debian's unicode-data.
class RadicalEquivalents {
public:
    void addRadicals(const RadicalTable& radicals);
    void addEquivalents(QStringView equivalentUnifiedIdeograph);

    // Component shapes that are unified ideographs of their own but one component in another
    // form, so a reader types the full form (𦍌 → 羊 in 美 姜): a short table kept beside the
    // code (reader-tables/shape-forms.txt), "𦍌 羊  # why" a line, the comment required.
    // Throws BuildError for a line it cannot read, naming it.
    void addShapeForms(QStringView text, const QString& origin);

    // "⺙" → "攵", "𦍌" → "羊"; empty for any other text.
    QString ideograph(const QString& radicalForm) const { return m_ideographs.value(radicalForm); }
    bool isShapeForm(const QString& form) const { return m_shapeForms.contains(form); }
    int size() const { return m_ideographs.size(); }

    static bool isRadicalForm(char32_t codePoint) { return codePoint >= 0x2E80 && codePoint <= 0x2FDF; }

private:
    void add(char32_t radical, char32_t ideograph);
    QHash<QString, QString> m_ideographs;
    QSet<QString> m_shapeForms;
};
