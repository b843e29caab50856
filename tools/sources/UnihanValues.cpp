/*
 * Parses single Unihan values, each function taking the raw string as UnihanData stores it. A
 * missing or malformed value gives 0, -1 or an empty string. Most read only the first
 * space-separated value through firstValue(), while hanyuPage() and variantCodePoints() walk all
 * of them.
 */
#include "UnihanValues.h"

#include "CharBlocks.h"

#include <QStringList>

#include <algorithm>

namespace UnihanValues {

QString firstValue(const QString& value) {
    const int space = value.indexOf(QLatin1Char(' '));
    return (space < 0 ? value : value.left(space)).trimmed();
}

int tghNumber(const QString& value) {
    const QString first = firstValue(value);
    const int colon = first.indexOf(QLatin1Char(':'));
    bool ok = false;
    // Example: "2013:1234" gives "1234" and then 1234. Without a colon, ok stays false and the
    // result is 0.
    const int n = colon < 0 ? 0 : first.mid(colon + 1).toInt(&ok);
    return ok && n > 0 ? n : 0;
}

int hanyuPage(const QString& value) {
    for (const QString& v : value.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // Volume digit, four page digits, ".", two position digits, the virtual flag.
        if (v.size() != 9 || v.at(5) != QLatin1Char('.') || !v.endsWith(QLatin1Char('0')))
            continue;
        // The first value that passes the shape test decides: a supplement value there gives 0
        // even when a later value lies in the main volumes.
        if (v.at(0) == QLatin1Char('8'))
            return 0;
        bool ok = false;
        // Example: from "31551.030", digits 1 to 4 are "1551", giving 1551.
        const int page = v.mid(1, 4).toInt(&ok);
        return ok ? page : 0;
    }
    return 0;
}

QString kangxiPage(const QString& value) {
    const QString first = firstValue(value);
    const int dot = first.indexOf(QLatin1Char('.'));
    bool ok = false;
    const int page = (dot < 0 ? first : first.left(dot)).toInt(&ok);
    return ok && page > 0 ? QString::number(page) : QString();
}

bool kangxiInDictionary(const QString& value) {
    const QString first = firstValue(value);
    return first.size() == 8 && first.at(4) == QLatin1Char('.') && first.endsWith(QLatin1Char('0'));
}

RadicalStroke radicalStroke(const QString& rsUnicode) {
    RadicalStroke out;
    const QString first = firstValue(rsUnicode);
    const int dot = first.indexOf(QLatin1Char('.'));
    out.radical = dot < 0 ? first : first.left(dot);
    if (dot >= 0) {
        bool ok = false;
        const int strokes = first.mid(dot + 1).toInt(&ok);
        // Example: "120'.3" gives radical "120'" and 3 strokes. With no dot, the whole value is
        // the radical and the count stays -1.
        out.residualStrokes = ok ? strokes : -1;
    }
    return out;
}

std::vector<char32_t> variantCodePoints(const QString& value) {
    std::vector<char32_t> out;
    for (const QString& v : value.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const char32_t cp = CharBlocks::parseCodePoint(v);
        // The linear search keeps first-seen order while dropping repeats.
        if (cp != 0 && std::find(out.begin(), out.end(), cp) == out.end())
            out.push_back(cp);
    }
    return out;
}

} // namespace UnihanValues
