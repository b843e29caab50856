/*
 * Reads Unihan's kTGH lines and keeps each character whose "2013:" reference lies between 1 and
 * kLevel1, ordered by that index. level1 only reads the file and turns a BuildError into an empty
 * list.
 */
#include "CommonCharacters.h"

#include "BuildError.h"
#include "SourceText.h"

#include <QMap>
#include <QStringView>

namespace CommonCharacters {

QStringList level1(const QString& unihanOtherMappings) {
    try {
        return level1FromText(QString::fromUtf8(SourceText::readFile(unihanOtherMappings)));
    } catch (const BuildError&) {
        return {};
    }
}

QStringList level1FromText(const QString& text) {
    QMap<int, QString> byIndex;
    for (QStringView line : QStringView(text).split(QLatin1Char('\n'))) {
        const auto fields = line.split(QLatin1Char('\t'));
        // A usable line needs the code point, the field name and a value; comments and other
        // fields are skipped.
        if (fields.size() < 3 || fields[1] != QLatin1String("kTGH") ||
            !fields[0].startsWith(QLatin1String("U+")))
            continue;
        bool codeOk = false;
        const char32_t code = fields[0].mid(2).toUInt(&codeOk, 16);
        // A character may carry more than one table reference, separated by spaces.
        for (QStringView reference : fields[2].split(QLatin1Char(' '))) {
            if (!reference.startsWith(QLatin1String("2013:")))
                continue;
            bool indexOk = false;
            const int index = reference.mid(5).toInt(&indexOk);
            if (codeOk && indexOk && index >= 1 && index <= kLevel1)
                byIndex.insert(index, QString::fromUcs4(&code, 1));
        }
    }
    // QMap keeps its keys sorted, so values() come out in table order; if two characters share an
    // index, the one inserted last is kept.
    return byIndex.values();
}

} // namespace CommonCharacters
