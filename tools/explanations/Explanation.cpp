/*
 * Builds the explanation of one character from its CC-CEDICT entries. Each sense becomes a line
 * led by its marked reading; lines are sorted by group and, within the first group, by the
 * reading's place in the caller's order, then joined with CRLF. Entries that call the character a
 * variant of itself are dropped and their other form reported, and pronunciation notes fold into
 * the reading label. Only when no line results does the Unihan definition fill in. Counts
 * accumulates tallies across calls.
 */
#include "Explanation.h"

#include "Pinyin.h"
#include "SenseText.h"

#include <algorithm>

namespace {

bool isProperName(const CedictIndex::Entry& e) {
    return !e.reading.isEmpty() && e.reading.at(0).isUpper();
}

// A sense that points elsewhere instead of saying something.
bool isCrossReference(const QString& sense) {
    // Unlike CedictIndex::gloss, a sense that contains "variant of " anywhere counts, not only one
    // that starts with it.
    return sense.startsWith(QLatin1String("see ")) || sense.startsWith(QLatin1String("see also ")) ||
           sense.contains(QLatin1String("variant of "));
}

struct Line {
    int group; // 0 readings of the reading order, 1 other readings, 2 proper names, 3 surnames
    int place; // within group 0: the reading's place in the order
    QString text;
};

} // namespace

QString Explanation::plain(QString sense) {
    // Each of &, < and > becomes its full-width form, so "a<b" turns into "a＜b".
    sense.replace(QLatin1Char('&'), QChar(0xFF06));
    sense.replace(QLatin1Char('<'), QChar(0xFF1C));
    sense.replace(QLatin1Char('>'), QChar(0xFF1E));
    return sense;
}

QString Explanation::of(const CedictIndex& cedict, const QString& character, const QString& mainReading,
                        const QString& unihanDefinition, Counts& counts, QStringList* otherForms) {
    return of(cedict, character, QStringList{mainReading}, unihanDefinition, counts, otherForms);
}

QString Explanation::of(const CedictIndex& cedict, const QString& character, const QStringList& readings,
                        const QString& unihanDefinition, Counts& counts, QStringList* otherForms) {
    QVector<Line> lines;
    for (const CedictIndex::Entry* e : cedict.characterEntries(character)) {
        // True only when the character is the entry's traditional form and not its simplified one;
        // SenseText::clean receives it for each sense.
        const bool traditional = e->traditional == character && e->simplified != character;
        const QString reading = Pinyin::markedReading(e->reading);
        // place is -1 when the reading is not among readings, which sends these lines to group 1.
        const int place = readings.indexOf(reading);
        // An entry that calls this character a variant describes its other form: all its
        // lines belong there.
        const bool otherForm = std::any_of(e->senses.cbegin(), e->senses.cend(), [&](const QString& sense) {
            return SenseText::namesItselfAsVariant(sense, character);
        });
        if (otherForm) {
            counts.selfVariantsDropped += e->senses.size();
            // The other form is the simplified one when the character is traditional, otherwise
            // the traditional; each is added to otherForms once.
            const QString other = e->traditional == character ? e->simplified : e->traditional;
            if (otherForms && other != character && !otherForms->contains(other))
                otherForms->append(other);
            continue;
        }
        // "Taiwan pr. [ya3]" says how the reading differs, not what the character means: it goes
        // beside the reading of the entry's first line.
        QStringList notes;
        QStringList senses;
        for (const QString& sense : e->senses)
            (SenseText::isPronunciationNote(sense) ? notes : senses).append(sense);
        // An entry made only of notes keeps them as its senses, with a bare label.
        if (senses.isEmpty()) {
            senses = notes;
            notes.clear();
        }
        QString label = reading;
        if (!notes.isEmpty()) {
            QStringList cleanedNotes;
            for (const QString& note : std::as_const(notes))
                cleanedNotes.append(plain(SenseText::clean(note, traditional)));
            label += QStringLiteral(" (") + cleanedNotes.join(QStringLiteral("; ")) + QLatin1Char(')');
            counts.pronunciationNotesFolded += notes.size();
        }
        for (const QString& sense : std::as_const(senses)) {
            const QString cleaned = SenseText::clean(sense, traditional);
            if (cleaned != sense)
                ++counts.notationCleaned;
            // A proper name goes to group 2, a reading in the order to 0 and any other to 1; a
            // surname sense overrides all of these with group 3.
            int group = isProperName(*e) ? 2 : (place >= 0 ? 0 : 1);
            if (SenseText::isSurname(sense)) {
                group = 3;
                ++counts.surnameLines;
            }
            // Only the entry's first line carries the notes; label then resets to the bare
            // reading. Lines outside group 0 all get place 0.
            lines.append({group, group == 0 ? place : 0, label + QStringLiteral("　") + plain(cleaned)});
            label = reading;
        }
    }
    // stable_sort keeps entry order within equal group and place. With readings [A, B], A's lines
    // come first, then B's, then other readings, proper names and surnames.
    std::stable_sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) {
        return a.group != b.group ? a.group < b.group : a.place < b.place;
    });
    QStringList out;
    for (const Line& l : std::as_const(lines))
        out.append(l.text);
    if (out.isEmpty()) {
        for (const QString& sense : SenseText::definitionSenses(unihanDefinition)) {
            const QString cleaned = SenseText::codePointsAsCharacters(sense);
            if (cleaned != sense)
                ++counts.notationCleaned;
            out.append(plain(cleaned));
        }
    }
    counts.lines += out.size();
    return out.join(QStringLiteral("\r\n"));
}

QString Explanation::wordGloss(const CedictIndex::Entry& entry, const QString& character) {
    // traditional is true when the word holds the character only in its traditional form.
    // Cross-references are dropped and the remaining senses are joined with "; ".
    const bool traditional = entry.traditional.contains(character) && !entry.simplified.contains(character);
    QStringList out;
    for (const QString& sense : entry.senses) {
        if (!isCrossReference(sense))
            out.append(SenseText::clean(sense, traditional));
    }
    return out.join(QStringLiteral("; "));
}
