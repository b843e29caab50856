#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

class RadicalEquivalents;
class RadicalTable;

// The shapes a radical takes inside characters, as unified ideographs: 85 (水) also stands as
// 氵, 64 (手) as 扌. The radical table gives the Kangxi radical character of each number
// (U+2F54 for 85); UnicodeData.txt names that character ("KANGXI RADICAL WATER") and the
// supplement forms that share its name ("CJK RADICAL WATER ONE"); the radical equivalents map
// each of those forms to its unified ideograph.
class RadicalForms {
public:
    RadicalForms() = default;
    // Works out the forms of every radical of the table at once; keeps no reference to its
    // arguments.
    RadicalForms(const RadicalTable& radicals, const RadicalEquivalents& equivalents,
                 QStringView unicodeDataText);

    // The radical's own ideograph first, then its other forms, once each; a simplified radical
    // ("120'") has only its own. Empty for an unknown number.
    QStringList forms(const QString& radicalNumber) const { return m_forms.value(radicalNumber); }

private:
    QHash<QString, QStringList> m_forms;
};
