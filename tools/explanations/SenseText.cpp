/*
 * Rewrites CC-CEDICT sense text for display. Classifier lists become 量词 lists without readings,
 * "pr." abbreviations are spelled out, and bracketed numbered readings become marked pinyin; for
 * each "traditional|simplified" pair it picks the requested side. It also extracts the characters
 * a sense names as variants and detects surname senses.
 */
#include "SenseText.h"

#include "CharBlocks.h"
#include "Pinyin.h"

#include <QRegularExpression>

namespace {

// "條|条[tiao2]", "群[qun2]" or "江山市[Jiang1 shan1 shi4]": forms, then the reading.
const QRegularExpression& referencePattern() {
    // Group 1 is the first form, group 2 the optional form after "|", and group 3 the bracket
    // content. Forms stop at spaces, brackets and the listed punctuation, so a form must touch its
    // "[".
    static const QRegularExpression re(QStringLiteral("([^\\s\\[\\]|,;:()/]+)(?:\\|([^\\s\\[\\]|,;:()/]+))?"
                                                      "\\[([^\\]]*)\\]"));
    return re;
}

const QRegularExpression& classifierPattern() {
    // Matches "CL:" and a run of form[reading] items separated by commas and spaces, trailing
    // whitespace included.
    static const QRegularExpression re(
        QStringLiteral("CL:\\s*((?:[^\\s\\[\\],;]+\\[[^\\]]*\\]\\s*,?\\s*)+)"));
    return re;
}

const QRegularExpression& variantPattern() {
    static const QRegularExpression re(
        QStringLiteral("variant of ([^\\s\\[\\]|,;:()/]+)(?:\\|([^\\s\\[\\]|,;:()/]+))?"));
    return re;
}

// CC-CEDICT writes the traditional form left of "|": "條|条" gives 条, or 條 when `traditional` is
// set; a lone form is returned either way.
QString form(const QRegularExpressionMatch& m, bool traditional) {
    const QString left = m.captured(1);
    const QString right = m.captured(2);
    return right.isEmpty() || traditional ? left : right;
}

} // namespace

namespace SenseText {

QString clean(const QString& sense, bool traditional) {
    QString out = sense;

    // Classifiers first: their readings are left out.
    for (;;) {
        const QRegularExpressionMatch cl = classifierPattern().match(out);
        if (!cl.hasMatch())
            break;
        QStringList words;
        auto it = referencePattern().globalMatch(cl.captured(1));
        while (it.hasNext())
            words.append(form(it.next(), traditional));
        QString replacement = QStringLiteral("量词：") + words.join(QStringLiteral("、"));
        const QString rest = cl.captured(0);
        // The pattern swallows trailing whitespace, so a space is put back to keep the following
        // word apart from the list.
        if (rest.endsWith(QLatin1Char(' ')))
            replacement += QLatin1Char(' ');
        out.replace(cl.capturedStart(0), cl.capturedLength(0), replacement);
    }

    static const QRegularExpression alsoPr(QStringLiteral("\\balso pr\\.\\s*"));
    static const QRegularExpression namedPr(QStringLiteral("\\b([A-Za-z]+) pr\\.\\s*"));
    static const QRegularExpression barePr(QStringLiteral("\\bpr\\.\\s*"));
    // The order matters: "also pr." goes first so that namedPr does not turn it into "also
    // pronunciation", and namedPr runs before barePr so that "Taiwan pr." keeps its qualifier. No
    // replacement contains "pr." again.
    out.replace(alsoPr, QStringLiteral("also pronounced "));
    out.replace(namedPr, QStringLiteral("\\1 pronunciation "));
    out.replace(barePr, QStringLiteral("pronounced "));

    // References with their reading, then bare readings.
    QString rebuilt;
    qsizetype last = 0;
    auto refs = referencePattern().globalMatch(out);
    while (refs.hasNext()) {
        const QRegularExpressionMatch m = refs.next();
        rebuilt += out.mid(last, m.capturedStart(0) - last);
        // The chosen form is kept and the numbered reading, passed through Pinyin::markedReading,
        // follows in parentheses, leaving no brackets for the next pass.
        rebuilt += form(m, traditional) + QStringLiteral(" (") + Pinyin::markedReading(m.captured(3)) +
                   QLatin1Char(')');
        last = m.capturedEnd(0);
    }
    rebuilt += out.mid(last);
    out = rebuilt;

    // Brackets left after the first pass have no form directly before them, as in "pronunciation
    // [ya3]", and are replaced by the marked reading alone.
    static const QRegularExpression bare(QStringLiteral("\\[([^\\]]*)\\]"));
    rebuilt.clear();
    last = 0;
    auto readings = bare.globalMatch(out);
    while (readings.hasNext()) {
        const QRegularExpressionMatch m = readings.next();
        rebuilt += out.mid(last, m.capturedStart(0) - last) + Pinyin::markedReading(m.captured(1));
        last = m.capturedEnd(0);
    }
    rebuilt += out.mid(last);
    return rebuilt.trimmed();
}

QStringList variantTargets(const QString& sense) {
    QStringList out;
    auto it = variantPattern().globalMatch(sense);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        // Both forms of the pair are collected; only those that CharBlocks::singleCodePoint maps
        // to a nonzero code point are kept, each once.
        for (int i = 1; i <= 2; ++i) {
            const QString c = m.captured(i);
            if (CharBlocks::singleCodePoint(c) != 0 && !out.contains(c))
                out.append(c);
        }
    }
    return out;
}

bool namesItselfAsVariant(const QString& sense, const QString& character) {
    return variantTargets(sense).contains(character);
}

bool isSurname(const QString& sense) {
    // Three spellings count: a sense starting with "surname ", one containing " surname)", or one
    // containing "(surname)".
    return sense.startsWith(QLatin1String("surname ")) || sense.contains(QLatin1String(" surname)")) ||
           sense.contains(QLatin1String("(surname)"));
}

} // namespace SenseText
