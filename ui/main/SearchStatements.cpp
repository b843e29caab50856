/*
 * Builds the SQL text and bound parameters for each search mode, plus the full listing, over the
 * tables ziindex, zidian, zidian_jb and zipy. forMode picks the form: exact lookups for characters
 * and code points (several typed values keep their typed order through inTypedOrder), prefix like
 * searches capped at kListCap with a probe that tells whether rows were cut, a like-or-glob search
 * for explanations built with traditionalPattern and selfForms, and an in-list for radicals. Text
 * from the search box only ever goes into parameters; the SQL holds fixed fragments and
 * placeholders.
 */
#include "SearchStatements.h"

#include "SearchTextRules.h"
#include "TextCharacters.h"

#include <QStringList>

namespace SearchStatements {

// Every row of ziindex by id, with id given twice as ID1 and ID, as the Character mode's
// statements give it.
QString fullList() {
    return QStringLiteral("select id as ID1,id as ID,zi as 汉字 from ziindex order by id asc");
}

namespace {

// The rows of ziindex whose `column` is one of `values`, in the order of the values. The values
// are bound; only their positions are written into the statement.
Statement inTypedOrder(const QString& columns, const QString& column, const QStringList& values) {
    QStringList rows;
    QVariantList params;
    // Example: values {"江","河"} give "values (0,?),(1,?)" with the two bound; the join with order
    // by n returns rows in typed order, drops a value with no row and repeats one that matches
    // several rows.
    for (qsizetype i = 0; i < values.size(); ++i) {
        rows << QStringLiteral("(%1,?)").arg(i);
        params << values.at(i);
    }
    return {QStringLiteral("with typed(n, v) as (values ") + rows.join(QLatin1Char(',')) +
                QStringLiteral(") select ") + columns +
                QStringLiteral(" from typed, ziindex where ziindex.") + column +
                QStringLiteral("=typed.v order by typed.n"),
            params};
}

// A capped statement: `select` and `where` joined with the order and the cap; the probe asks
// for a row past the cap.
Statement capped(const QString& select, const QString& from, const QString& where, const QString& order,
                 const QVariantList& params) {
    // The main statement returns at most kListCap rows; the probe skips that many matching rows
    // and returns a row only if one remains, so any probe result means the list was cut. The probe
    // needs no order because only whether a row exists matters.
    const QString cap = QString::number(kListCap);
    return {select + from + where + QStringLiteral(" order by ") + order + QStringLiteral(" limit ") + cap,
            params, QStringLiteral("select 1") + from + where + QStringLiteral(" limit 1 offset ") + cap};
}

// Example: placeholders(3) gives "?,?,?"; a count of zero gives an empty string.
QString placeholders(qsizetype count) {
    QStringList marks;
    for (qsizetype i = 0; i < count; ++i)
        marks << QStringLiteral("?");
    return marks.join(QLatin1Char(','));
}

QVariantList bound(const QStringList& values) {
    QVariantList params;
    for (const QString& v : values)
        params << v;
    return params;
}

} // namespace

// Builds a GLOB pattern for the explanation search: a character with traditional forms becomes its
// one form or a [..] class of its forms, like's % and _ become glob's * and ?, glob's own *, ? and
// [ are bracketed to match literally, and ASCII letters match both cases as like does. The pattern
// is wrapped in * for a match anywhere. With no mapped character it returns a null QVariant, so
// the glob clause is never true and like alone decides.
QVariant traditionalPattern(const QString& text, const TraditionalForms& traditionalForms) {
    QString pattern = QStringLiteral("*");
    bool mapped = false;
    for (int i = 0; i < text.size(); ++i) {
        // A surrogate pair is taken as one character; a high surrogate at the end of the text is
        // taken alone.
        const int length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString c = text.mid(i, length);
        i += length - 1;
        const QString forms = traditionalForms.value(c);
        if (!forms.isEmpty()) {
            // One form is one QChar or one surrogate pair; any longer string is treated as several
            // forms inside one bracket class.
            const bool oneForm = forms.size() == 1 || (forms.size() == 2 && forms.at(0).isHighSurrogate());
            pattern += oneForm ? forms : QLatin1Char('[') + forms + QLatin1Char(']');
            mapped = true;
        } else if (c == QLatin1String("%")) {
            pattern += QLatin1Char('*');
        } else if (c == QLatin1String("_")) {
            pattern += QLatin1Char('?');
        } else if (c == QLatin1String("*") || c == QLatin1String("?") || c == QLatin1String("[")) {
            pattern += QLatin1Char('[') + c + QLatin1Char(']');
        } else if (c.size() == 1 && c.at(0).unicode() < 128 && c.at(0).isLetter()) {
            pattern += QLatin1Char('[') + c.toLower() + c.toUpper() + QLatin1Char(']');
        } else {
            pattern += c;
        }
    }
    if (!mapped)
        return QVariant();
    return pattern + QLatin1Char('*');
}

Statement forMode(Mode mode, const QString& t, const TraditionalForms& traditionalForms) {
    // Example: "iag" becomes "iag%", so like finds every code that begins with the typed text.
    const QString prefix = t + QLatin1Char('%');
    switch (mode) {
    case Mode::Character: {
        const QStringList characters = SearchTextRules::characters(t);
        // Several characters keep their typed order; otherwise the single-row form is used with
        // the first character.
        if (characters.size() > 1)
            return inTypedOrder(QStringLiteral("ziindex.id as ID1,ziindex.id as ID ,ziindex.zi as 汉字"),
                                QStringLiteral("zi"), characters);
        return {QStringLiteral("select id as ID1,id as ID ,zi as 汉字 from ziindex  where zi=? limit 1"),
                {characters.value(0)}};
    }
    case Mode::CodePoint: {
        const QStringList codes = SearchTextRules::codePoints(t);
        if (codes.size() > 1)
            return inTypedOrder(QStringLiteral("ziindex.id as ID,ziindex.ucode as Ucode ,ziindex.zi as 汉字"),
                                QStringLiteral("ucode"), codes);
        return {
            QStringLiteral("select id as ID,ucode as Ucode ,zi as 汉字 from ziindex  where ucode=? limit 1"),
            {codes.value(0)}};
    }
    case Mode::StrokeOrder:
        return capped(QStringLiteral("select id as ID ,bishun as 笔顺,zi as 汉字"),
                      QStringLiteral(" from ziindex"), QStringLiteral("  where bishun like ?"),
                      QStringLiteral("bhs asc, cypm asc"), {prefix});
    case Mode::Wubi:
        return capped(QStringLiteral("select id as ID, wu86 as 五笔 ,zi as 汉字"),
                      QStringLiteral(" from ziindex"), QStringLiteral("  where wu86 like ?"),
                      QStringLiteral("wu86 collate nocase, cypm asc"), {prefix});
    case Mode::Cangjie:
        return capped(QStringLiteral("select id as ID,cj as 仓颉 ,zi as 汉字"),
                      QStringLiteral(" from zidian"), QStringLiteral("  where cj like ?"),
                      QStringLiteral("cj collate nocase, cypm asc"), {prefix});
    case Mode::FourCorner:
        return capped(QStringLiteral("select id as ID,fc as 四角,zi as 汉字"), QStringLiteral(" from zidian"),
                      QStringLiteral("  where fc like ?"), QStringLiteral("fc collate nocase, cypm asc"),
                      {prefix});
    case Mode::StrokeCount:
        return capped(QStringLiteral("select id as ID ,bhs as 笔画数,zi as 汉字"),
                      QStringLiteral(" from ziindex"), QStringLiteral("  where bhs = ?"),
                      QStringLiteral("cypm asc"), {t});
    case Mode::Explanation: {
        // The second parameter finds a simplified query in the traditional Chinese text.
        // The third, only for a text of one character: a test on every row costs time.
        const QString self = selfForms(t, traditionalForms);
        Statement st{QStringLiteral(
                         "select id as ID1, id as ID ,zi as 汉字, jb, cypm from zidian_jb  where jb like ?1 "
                         "or jb glob ?2"),
                     {QLatin1Char('%') + t + QLatin1Char('%'), traditionalPattern(t, traditionalForms)}};
        if (!self.isEmpty()) {
            // instr returns 1 for an empty needle, so the length test keeps rows with an empty zi
            // from matching every search. ?3 is the text plus each key whose forms contain it, so
            // one character also finds the characters mapped to it.
            st.sql += QStringLiteral(" or (length(zi) > 0 and instr(?3, zi) > 0)");
            st.params << self;
        }
        return st;
    }
    case Mode::Pinyin:
        // Common first, as in the other modes: a reading is shared by characters of every rarity,
        // and a reader looks for the common one. The rank is unique, so strokes never decide.
        return {QStringLiteral(
                    "select id as ID,yin as 拼音 ,zi as 汉字 from zipy  where yin=? order by cypm asc, "
                    "bhs asc"),
                {SearchTextRules::pinyin(t)}};
    case Mode::Radical: {
        // Filed by strokes, as a dictionary's radical index is.
        const QStringList radicals = SearchTextRules::radicals(t);
        // One placeholder per radical, each radical bound in the same order.
        return {QStringLiteral("select id as ID,bs as 部首 ,zi as 汉字 from zidian  where bs in (") +
                    placeholders(radicals.size()) + QStringLiteral(") order by bhs asc, cypm asc"),
                bound(radicals)};
    }
    case Mode::Components:
        break;
    }
    return {};
}

QString selfForms(const QString& text, const TraditionalForms& traditionalForms) {
    const QStringList own = TextCharacters::split(text);
    // Only one character whose first code unit is at least 0x2E80 qualifies; longer text or ASCII
    // gives an empty string, and forMode then leaves out the instr clause.
    if (own.size() != 1 || text.at(0).unicode() < 0x2E80)
        return QString();
    QString forms = text;
    // Scans the whole map on each call; a key equal to the text is skipped so it is not added
    // twice, and contains is a substring test on the forms string.
    for (auto it = traditionalForms.constBegin(); it != traditionalForms.constEnd(); ++it)
        if (it.key() != text && it.value().contains(text))
            forms += it.key();
    return forms;
}

QString searchText(const QString& boxText) {
    int begin = 0;
    int end = boxText.size();
    // Trims every code unit at or below 32, controls as well as spaces and tabs, from both ends;
    // inner ones and wider spaces such as U+3000 stay. Example: " \t江河\n" gives "江河"; all-blank
    // text gives an empty string.
    while (begin < end && boxText.at(begin).unicode() <= 32)
        ++begin;
    while (end > begin && boxText.at(end - 1).unicode() <= 32)
        --end;
    return boxText.mid(begin, end - begin);
}

} // namespace SearchStatements
