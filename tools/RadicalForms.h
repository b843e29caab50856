#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// The shapes a radical takes inside characters, as unified ideographs: 85 (水) also stands as
// 氵, 64 (手) as 扌. Unicode gives them in three files: CJKRadicals.txt names the Kangxi radical
// character of each number ("85; 2F54; 6C34"), UnicodeData.txt names that character ("KANGXI
// RADICAL WATER") and the supplement forms that share its name ("CJK RADICAL WATER ONE"), and
// EquivalentUnifiedIdeograph.txt maps every one of them to its unified ideograph.
class RadicalForms {
public:
    void addRadicals(QStringView cjkRadicalsText);
    void addNames(QStringView unicodeDataText);
    void addEquivalents(QStringView equivalentText);

    // The radical's own ideograph first, then its other forms, once each; a simplified radical
    // ("120'") has only its own. Empty for an unknown number.
    QStringList forms(const QString& radicalNumber) const;

private:
    QHash<QString, char32_t> m_radicalChar;  // "85" → U+2F54
    QHash<QString, char32_t> m_ideograph;    // "85" → U+6C34
    QHash<char32_t, QString> m_names;        // radical characters only
    QHash<char32_t, char32_t> m_equivalents; // U+2EA1 → U+6C35
};
