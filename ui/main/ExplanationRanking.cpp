#include "ExplanationRanking.h"

#include "TextCharacters.h"

#include <algorithm>

namespace {

bool isLatinLetter(QChar c) {
    return c.unicode() < 128 && c.isLetter();
}

bool isIdeographic(QChar c) {
    return c.unicode() >= 0x3400 || c.isSurrogate();
}

// A character class that matches `c` and its other forms.
QString alternatives(const QString& c, const QString& forms) {
    QStringList options{QRegularExpression::escape(c)};
    for (const QString& f : TextCharacters::split(forms))
        if (f != c)
            options.append(QRegularExpression::escape(f));
    return options.size() == 1 ? options.first()
                               : QStringLiteral("(?:") + options.join(QLatin1Char('|')) + ')';
}

// A line of English senses: a reading in Latin letters before an ideographic space, or a line
// of Unihan's definition, which starts with a Latin letter, a digit or a bracket.
bool isEnglishLine(QStringView line) {
    const qsizetype space = line.indexOf(QChar(0x3000));
    if (space > 0)
        return std::none_of(line.begin(), line.begin() + space, isIdeographic);
    return !line.isEmpty() && !isIdeographic(line.at(0)) && !line.startsWith(u"(1)");
}

// The reading of an English line without its notes: "yà (Taiwan …)" → "yà", in lower case, so
// that a name's reading ("Jiāng") is the same reading as the word's.
QString readingOf(QStringView line) {
    const qsizetype space = line.indexOf(QChar(0x3000));
    if (space < 0)
        return QString();
    QStringView reading = line.left(space);
    const qsizetype note = reading.indexOf(u" (");
    if (note >= 0)
        reading = reading.left(note);
    return reading.toString().toLower();
}

// Whether the match [from, to) of an English line is a whole gloss: it fills an item between
// separators (";", ",", the reading's space, brackets, the line's ends), apart from a leading
// "to", "a", "an" or "the".
bool isWholeGloss(QStringView line, qsizetype from, qsizetype to) {
    const auto separator = [](QChar c) {
        return c == QLatin1Char(';') || c == QLatin1Char(',') || c == QLatin1Char('(') ||
               c == QLatin1Char(')') || c == QChar(0x3000) || c == QChar(0xFF1B);
    };
    qsizetype end = to;
    while (end < line.size() && line.at(end) == QLatin1Char(' '))
        ++end;
    if (end < line.size() && !separator(line.at(end)))
        return false;
    qsizetype begin = from;
    while (begin > 0 && line.at(begin - 1) == QLatin1Char(' '))
        --begin;
    if (begin == 0 || separator(line.at(begin - 1)))
        return true;
    // A leading article or "to": the word before it must start the item.
    qsizetype wordStart = begin;
    while (wordStart > 0 && isLatinLetter(line.at(wordStart - 1)))
        --wordStart;
    const QString word = line.mid(wordStart, begin - wordStart).toString().toLower();
    if (word != QLatin1String("to") && word != QLatin1String("a") && word != QLatin1String("an") &&
        word != QLatin1String("the"))
        return false;
    qsizetype before = wordStart;
    while (before > 0 && line.at(before - 1) == QLatin1Char(' '))
        --before;
    return before == 0 || separator(line.at(before - 1));
}

bool isWholeWord(QStringView line, qsizetype from, qsizetype to) {
    return (from == 0 || !isLatinLetter(line.at(from - 1))) &&
           (to >= line.size() || !isLatinLetter(line.at(to)));
}

// The parts of a 國語小字典 entry: where each numbered sense starts, and where its examples are.
struct ChineseEntry {
    QStringView line;
    // The offset where the second sense starts (the first sense is all before it).
    qsizetype secondSense = -1;

    explicit ChineseEntry(QStringView l) : line(l) {
        static const QRegularExpression second(QStringLiteral("\\(2\\)|（2）"));
        const QRegularExpressionMatch m = second.match(line.toString());
        secondSense = m.hasMatch() ? m.capturedStart() : line.size();
    }

    // Whether the match [at, to) names what the sense's character is: it ends the sense's first
    // sentence, but for a word of kind ("動物名", "一種鳥類", "哺乳類動物" for 動物 and 鳥).
    bool namesTheKind(qsizetype at, qsizetype to) const {
        static const QRegularExpression marker(QStringLiteral("\\(\\d+\\)\\s*"));
        qsizetype senseStart = 0;
        auto markers = marker.globalMatch(line.toString());
        while (markers.hasNext()) {
            const QRegularExpressionMatch m = markers.next();
            if (m.capturedStart() > at)
                break;
            senseStart = m.capturedEnd();
        }
        qsizetype sentenceEnd = line.indexOf(QChar(0x3002), senseStart);
        if (sentenceEnd < 0)
            sentenceEnd = line.size();
        return at >= senseStart && to <= sentenceEnd && sentenceEnd - to <= 1;
    }

    // An example: inside the quotations that follow "如：" (「…」、「…」), up to the end of that
    // run of quotations.
    bool inExample(qsizetype at) const {
        qsizetype from = 0;
        while (true) {
            const qsizetype marker = line.indexOf(u"如：", from);
            if (marker < 0 || marker > at)
                return false;
            qsizetype end = marker + 2;
            // The run of quotations: 「…」 joined by 、 or ， (a quotation may hold punctuation).
            while (end < line.size() && line.at(end) == QChar(0x300C)) {
                const qsizetype close = line.indexOf(QChar(0x300D), end);
                if (close < 0) {
                    end = line.size();
                    break;
                }
                end = close + 1;
                if (end < line.size() && (line.at(end) == QChar(0x3001) || line.at(end) == QChar(0xFF0C)) &&
                    end + 1 < line.size() && line.at(end + 1) == QChar(0x300C))
                    ++end;
            }
            if (at < end)
                return true;
            from = end;
        }
    }
};

} // namespace

ExplanationRanking::ExplanationRanking(const QString& text,
                                       const SearchStatements::TraditionalForms& traditionalForms) {
    QString pattern;
    for (const QString& c : TextCharacters::split(text)) {
        if (c == QLatin1String("%"))
            pattern += QStringLiteral("[^\\n]*?");
        else if (c == QLatin1String("_"))
            pattern += QStringLiteral("[^\\n]");
        else if (c.size() == 1 && isLatinLetter(c.at(0)))
            pattern += QLatin1Char('[') + c.toLower() + c.toUpper() + QLatin1Char(']');
        else
            pattern += alternatives(c, traditionalForms.value(c));
    }
    m_pattern.setPattern(pattern);
    m_pattern.optimize();
    // A text no expression can hold (a lone surrogate, thousands of characters with other
    // forms) still finds its rows; they then go by the other keys alone.
    if (!m_pattern.isValid())
        m_pattern = QRegularExpression();

    m_self = TextCharacters::split(SearchStatements::selfForms(text, traditionalForms));
}

bool ExplanationRanking::Key::operator<(const Key& o) const {
    if (self != o.self)
        return self < o.self;
    if (place != o.place)
        return place < o.place;
    if (fit != o.fit)
        return fit < o.fit;
    if (rank != o.rank)
        return rank < o.rank;
    return id < o.id;
}

ExplanationRanking::Key ExplanationRanking::key(const QString& character, const QString& text, qint64 rank,
                                                qint64 id) const {
    Key best;
    best.rank = rank;
    best.id = id;
    if (m_self.contains(character))
        best.self = 0;
    if (m_pattern.pattern().isEmpty())
        return best;
    best.place = 3;
    QString previousReading;
    qsizetype lineStart = 0;
    auto matches = m_pattern.globalMatch(text);
    // The lines are walked once, in step with the matches.
    qsizetype lineEnd = -1;
    QStringView line;
    bool english = false;
    bool firstOfReading = false;
    qsizetype scanned = 0; // lines before this offset have been read for their readings
    ChineseEntry entry{QStringView()};
    while (matches.hasNext() && (best.place > 0 || best.fit > 0)) {
        const QRegularExpressionMatch m = matches.next();
        const qsizetype at = m.capturedStart();
        const qsizetype to = m.capturedEnd();
        if (to == at)
            break;
        if (at >= lineEnd) {
            // Move to the line holding `at`, keeping track of the reading of each English line.
            while (true) {
                lineStart = scanned;
                qsizetype end = text.indexOf(QLatin1Char('\n'), lineStart);
                if (end < 0)
                    end = text.size();
                scanned = end + 1;
                lineEnd = end;
                qsizetype visibleEnd = end;
                if (visibleEnd > lineStart && text.at(visibleEnd - 1) == QLatin1Char('\r'))
                    --visibleEnd;
                line = QStringView(text).mid(lineStart, visibleEnd - lineStart);
                english = isEnglishLine(line);
                if (english) {
                    const QString reading = readingOf(line);
                    firstOfReading =
                        reading.isEmpty() ? previousReading.isNull() : reading != previousReading;
                    previousReading = reading.isEmpty() ? QStringLiteral("") : reading;
                } else {
                    entry = ChineseEntry(line);
                }
                if (at < lineEnd || scanned > text.size())
                    break;
            }
        }
        if (to > lineStart + line.size())
            continue; // across lines: found, but in no one place
        const qsizetype inLine = at - lineStart;
        const qsizetype endInLine = to - lineStart;
        int place = 0;
        int fit = 2;
        if (english) {
            place = firstOfReading ? 0 : 1;
            fit = isWholeGloss(line, inLine, endInLine) ? 0 : isWholeWord(line, inLine, endInLine) ? 1 : 2;
        } else {
            place = entry.inExample(inLine) ? 2 : (inLine < entry.secondSense ? 0 : 1);
            fit = place < 2 && entry.namesTheKind(inLine, endInLine) ? 0 : 1;
        }
        if (place < best.place || (place == best.place && fit < best.fit)) {
            best.place = place;
            best.fit = fit;
        }
    }
    return best;
}
