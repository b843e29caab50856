/*
 * Reduces the rime dictionary tables to codes per single character. forEachRow skips the YAML
 * header, cuts each later line into text and code, and passes on only single-character rows. Each
 * public function supplies a row callback that filters and keeps codes by its own rule.
 * strokeOrderSections also watches comment lines to switch from the Taiwan section to the mainland
 * one, and strokeOrders merges the two sections into one code per character.
 */
#include "InputCodeTables.h"

#include "CharBlocks.h"

#include <functional>

namespace {

const QLatin1String kStrokePlaceholder("szhhhshspnhszs");

// An empty code is invalid, so a row with nothing after its tab is dropped by the wubi and cangjie
// readers.
bool isLowerAscii(QStringView code) {
    if (code.isEmpty())
        return false;
    for (QChar c : code) {
        if (c < QLatin1Char('a') || c > QLatin1Char('z'))
            return false;
    }
    return true;
}

// Calls `row` for every data line after the YAML header with its character and code, and
// `comment` for every comment line among the data lines.
void forEachRow(QStringView text, const std::function<void(QStringView, QStringView)>& row,
                const std::function<void()>& comment = {}) {
    const auto lines = text.split(QLatin1Char('\n'));
    // Without a "..." line start stays 0 and the whole text is read as data; only the first "..."
    // ends the header.
    qsizetype start = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines[i].trimmed() == QLatin1String("...")) {
            start = i + 1;
            break;
        }
    }
    for (qsizetype i = start; i < lines.size(); ++i) {
        QStringView line = lines[i];
        // The split was on '\n' only, so a CRLF file leaves a '\r' that would otherwise end up in
        // the code.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.startsWith(QLatin1Char('#'))) {
            if (comment)
                comment();
            continue;
        }
        const int tab = line.indexOf(QLatin1Char('\t'));
        // A tab at position 0 means empty text, so such lines are skipped along with lines that
        // have no tab.
        if (tab <= 0)
            continue;
        const QStringView text = line.left(tab);
        if (CharBlocks::singleCodePoint(text) == 0)
            continue; // words and phrases
        QStringView code = line.mid(tab + 1);
        // Columns after the code, such as a weight, are cut off.
        const int tab2 = code.indexOf(QLatin1Char('\t'));
        if (tab2 >= 0)
            code = code.left(tab2);
        row(text, code.trimmed());
    }
}

} // namespace

namespace InputCodeTables {

// Any letter outside h s p n z, upper case included, makes the whole code invalid: "hsp" gives
// "123", "hsx" gives an empty string.
QString strokeDigits(QStringView letters) {
    QString out;
    out.reserve(letters.size());
    for (QChar c : letters) {
        switch (c.unicode()) {
        case 'h':
            out += QLatin1Char('1');
            break;
        case 's':
            out += QLatin1Char('2');
            break;
        case 'p':
            out += QLatin1Char('3');
            break;
        case 'n':
            out += QLatin1Char('4');
            break;
        case 'z':
            out += QLatin1Char('5');
            break;
        default:
            return QString();
        }
    }
    return out;
}

StrokeSections strokeOrderSections(QStringView text) {
    StrokeSections sections;
    bool seenRows = false;
    bool inMainland = false;
    forEachRow(
        text,
        [&](QStringView character, QStringView code) {
            seenRows = true;
            // The placeholder is made only of valid stroke letters, so strokeDigits would accept
            // it; it has to be dropped here by comparison.
            if (code == kStrokePlaceholder)
                return;
            const QString digits = strokeDigits(code);
            if (digits.isEmpty())
                return;
            // A repeated code in one section is kept once, and the first in file order stays
            // first.
            QStringList& orders = (inMainland ? sections.mainland : sections.taiwan)[character.toString()];
            if (!orders.contains(digits))
                orders.append(digits);
        },
        [&] {
            // The comment block between the two sections; comments before the first row are
            // part of the header.
            if (seenRows)
                inMainland = true;
        });
    return sections;
}

QHash<QString, QString> strokeOrders(QStringView text) {
    const StrokeSections sections = strokeOrderSections(text);
    QHash<QString, QString> out;
    for (auto it = sections.taiwan.constBegin(); it != sections.taiwan.constEnd(); ++it)
        out.insert(it.key(), it.value().first());
    for (auto it = sections.mainland.constBegin(); it != sections.mainland.constEnd(); ++it)
        out.insert(it.key(), it.value().first());
    return out;
}

QHash<QString, QString> wubiCodes(QStringView text) {
    QHash<QString, QString> codes;
    forEachRow(text, [&](QStringView character, QStringView code) {
        if (!isLowerAscii(code) || code.startsWith(QLatin1Char('z')))
            return;
        QString& best = codes[character.toString()];
        // A new entry starts empty, so any valid code beats it; an equal length does not replace,
        // so the first in file order wins.
        if (code.size() > best.size())
            best = code.toString().toUpper();
    });
    return codes;
}

QHash<QString, QString> cangjieCodes(QStringView text) {
    QHash<QString, QString> codes;
    forEachRow(text, [&](QStringView character, QStringView code) {
        if (!isLowerAscii(code) || code.startsWith(QLatin1Char('x')) || code.startsWith(QLatin1Char('z')))
            return;
        const QString key = character.toString();
        // Only the first valid code counts; later codes for the same character are ignored.
        if (!codes.contains(key))
            codes.insert(key, code.toString().toUpper());
    });
    return codes;
}

} // namespace InputCodeTables
