#include "RadicalForms.h"

#include "CharBlocks.h"
#include "RadicalEquivalents.h"
#include "RadicalTable.h"

#include <algorithm>
#include <vector>

namespace {

// The names of the radical characters (U+2E80–U+2FDF) in UnicodeData.txt.
QHash<char32_t, QString> radicalNames(QStringView unicodeDataText) {
    QHash<char32_t, QString> names;
    for (QStringView line : unicodeDataText.split(QLatin1Char('\n'))) {
        const auto fields = line.split(QLatin1Char(';'));
        if (fields.size() < 2)
            continue;
        const char32_t cp = CharBlocks::parseCodePoint(QStringLiteral("U+") + fields[0].trimmed().toString());
        if (RadicalEquivalents::isRadicalForm(cp))
            names.insert(cp, fields[1].toString());
    }
    return names;
}

// "KANGXI RADICAL WATER" → the characters named "CJK RADICAL WATER", "CJK RADICAL WATER ONE", …
// up to FOUR, in code point order. The simplified forms ("CJK RADICAL C-SIMPLIFIED …") belong to
// the primed numbers and are left out.
std::vector<char32_t> supplementForms(const QHash<char32_t, QString>& names, const QString& kangxiName) {
    std::vector<char32_t> forms;
    if (!kangxiName.startsWith(QLatin1String("KANGXI RADICAL ")))
        return forms;
    const QString stem = QStringLiteral("CJK RADICAL ") + kangxiName.mid(15);
    const QStringList counts{QStringLiteral("ONE"), QStringLiteral("TWO"), QStringLiteral("THREE"),
                             QStringLiteral("FOUR")};
    for (auto it = names.constBegin(); it != names.constEnd(); ++it) {
        const QString& name = it.value();
        if (name == stem ||
            (name.startsWith(stem + QLatin1Char(' ')) && counts.contains(name.mid(stem.size() + 1))))
            forms.push_back(it.key());
    }
    std::sort(forms.begin(), forms.end());
    return forms;
}

} // namespace

RadicalForms::RadicalForms(const RadicalTable& radicals, const RadicalEquivalents& equivalents,
                           QStringView unicodeDataText) {
    const QHash<char32_t, QString> names = radicalNames(unicodeDataText);
    for (const RadicalTable::Radical& radical : radicals.radicals()) {
        // A number listed twice takes its last line, as the table does.
        if (radical.ideograph == 0) {
            m_forms.remove(radical.number);
            continue;
        }
        QStringList out{CharBlocks::characterText(radical.ideograph)};
        if (!radical.number.contains(QLatin1Char('\''))) {
            for (char32_t cp : supplementForms(names, names.value(radical.character))) {
                const QString form = equivalents.ideograph(CharBlocks::characterText(cp));
                if (!form.isEmpty() && !out.contains(form))
                    out.append(form);
            }
        }
        m_forms.insert(radical.number, out);
    }
}
