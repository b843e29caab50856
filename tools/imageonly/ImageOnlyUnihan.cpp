/*
 * Collects the Unihan values of Extension G and H ideographs into a hash keyed by code point and
 * hands them back by code point or as a sorted list. addText splits a file's text into lines for
 * addLine, which fills one field of one entry per matching line, so the same entry builds up
 * across all the Unihan files fed in.
 */
#include "ImageOnlyUnihan.h"

#include "CharBlocks.h"

#include <algorithm>

bool ImageOnlyUnihan::isImageOnly(char32_t codePoint) {
    return codePoint >= 0x30000 && codePoint <= 0x323AF;
}

void ImageOnlyUnihan::addText(QStringView text) {
    for (QStringView line : text.split(QLatin1Char('\n')))
        addLine(line);
}

bool ImageOnlyUnihan::addLine(QStringView line) {
    // Every code point of the two blocks is written with five hex digits starting with 3; the
    // check keeps the scan over the other 90,000 characters cheap.
    if (line.size() < 8 || !line.startsWith(QLatin1String("U+3")) || line.at(7) != QLatin1Char('\t'))
        return false;
    const int tab2 = line.indexOf(QLatin1Char('\t'), 8);
    if (tab2 < 0)
        return false;
    const char32_t cp = CharBlocks::parseCodePoint(line.left(7));
    if (!isImageOnly(cp))
        return false;
    const QStringView name = line.mid(8, tab2 - 8);
    const QString value = line.mid(tab2 + 1).trimmed().toString();
    if (value.isEmpty())
        return false;
    // The entry is created here, before the property name is checked, so a code point seen only
    // with unkept properties still gets an empty entry; this is why codePoints keeps only entries
    // with a radical.
    Entry& e = m_entries[cp];
    if (name == QLatin1String("kRSUnicode"))
        e.rsUnicode = value;
    else if (name == QLatin1String("kTotalStrokes"))
        e.totalStrokes = value;
    else if (name == QLatin1String("kDefinition"))
        e.definition = value;
    else if (name == QLatin1String("kIRG_GSource"))
        e.sources.prepend(value);
    else if (name.startsWith(QLatin1String("kIRG_")) && name.endsWith(QLatin1String("Source")))
        e.sources.append(value);
    else
        return false;
    return true;
}

const ImageOnlyUnihan::Entry* ImageOnlyUnihan::entry(char32_t codePoint) const {
    const auto it = m_entries.constFind(codePoint);
    return it == m_entries.constEnd() ? nullptr : &it.value();
}

std::vector<char32_t> ImageOnlyUnihan::codePoints() const {
    std::vector<char32_t> out;
    for (auto it = m_entries.constBegin(); it != m_entries.constEnd(); ++it) {
        if (!it.value().rsUnicode.isEmpty())
            out.push_back(it.key());
    }
    // QHash iterates in no fixed order, so the sort is what makes the result ascending.
    std::sort(out.begin(), out.end());
    return out;
}
