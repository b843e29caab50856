/*
 * Turns the Unihan entries of the image-only characters into zihai6 records and inserts them.
 * build() walks the code points in the order the Unihan source gives and skips those that drawable
 * rejects. It fills each record from its entry: the radical via the radical table, the total
 * strokes, an explanation text, a Hanyu Da Zidian page reference and a component map. Ids are
 * kFirstId plus the number of records kept so far, so skipped characters leave no gap. insert()
 * then writes one zihai6 row per record and one zibujian2 row per component.
 */
#include "ImageOnlyCharacters.h"

#include "CharBlocks.h"
#include "Decomposition.h"
#include "StatementExecutor.h"
#include "UnihanValues.h"

#include <QRegularExpression>
#include <algorithm>

namespace {

// The page shows the text as it stands, so the markup characters of the English definition
// become their full-width forms, which read the same.
QString plain(QString text) {
    text.replace(QLatin1Char('&'), QChar(0xFF06));
    text.replace(QLatin1Char('<'), QChar(0xFF1C));
    text.replace(QLatin1Char('>'), QChar(0xFF1E));
    return text;
}

// operator[] creates a missing key at 0, so the count is only ever raised to `count`, never
// lowered or added to.
void addAtLeast(QMap<QString, int>& components, const QString& c, int count) {
    int& n = components[c];
    n = std::max(n, count);
}

QMap<QString, int> componentsOf(const ImageOnlyCharacters::Sources& s, char32_t cp, const QString& radical,
                                const QString& radicalNumber) {
    // Counts add up across levels: a part described twice whose decomposition holds X once gives X
    // a count of 2, besides the part's own 2.
    QMap<QString, int> out;
    const auto described = s.descriptions ? s.descriptions->parts(cp) : QList<QPair<QString, int>>();
    for (const auto& [part, count] : described) {
        out[part] += count;
        if (!s.decomposition)
            continue;
        const QMap<QString, int> deeper = s.decomposition->components(part);
        for (auto it = deeper.constBegin(); it != deeper.constEnd(); ++it)
            out[it.key()] += count * it.value();
    }
    // The radical counts at least once, even when no description mentions it.
    if (!radical.isEmpty())
        addAtLeast(out, radical, 1);
    // Without a description the radical's shape inside the character is unknown, so each of its
    // forms is offered: 氵 and 水 both find a character of radical 85.
    if (described.isEmpty() && s.radicalForms) {
        for (const QString& form : s.radicalForms->forms(radicalNumber))
            addAtLeast(out, form, 1);
    }
    // A character never lists itself as one of its own components.
    out.remove(CharBlocks::characterText(cp));
    return out;
}

} // namespace

ImageOnlyCharacters::PageReference ImageOnlyCharacters::hanyuSecondEdition(const QStringList& sources) {
    static const QRegularExpression pattern(QStringLiteral("^GHZR-(\\d)(\\d{4})\\.(\\d{2})$"));
    for (const QString& source : sources) {
        const QRegularExpressionMatch m = pattern.match(source);
        if (!m.hasMatch())
            continue;
        // captured(1), the volume digit, is ignored; "01" reads as 1, hence the position "1".
        const int page = m.captured(2).toInt();
        const int position = m.captured(3).toInt();
        // The first source with a nonzero page and position wins; with none, the page is 0 and the
        // position empty.
        if (page > 0 && position > 0)
            return {page, QString::number(position)};
    }
    return {};
}

QString ImageOnlyCharacters::explanation(char32_t cp, const ImageOnlyUnihan::Entry& e) {
    QStringList lines;
    if (!e.definition.isEmpty())
        lines.append(QStringLiteral("英文释义：") + plain(e.definition));
    const QString block = cp >= 0x31350 ? QStringLiteral("扩展H区") : QStringLiteral("扩展G区");
    lines.append(QStringLiteral("统一码：U+") + CharBlocks::ucodeText(cp) + QStringLiteral("（") + block +
                 QStringLiteral("）"));
    if (!e.sources.isEmpty())
        lines.append(QStringLiteral("字源：") + plain(e.sources.join(QStringLiteral("；"))));
    // The definition and source lines are optional, so the text has one to three lines.
    return lines.join(QStringLiteral("<br>"));
}

QVector<ImageCharRecord> ImageOnlyCharacters::build(const Sources& s, const Drawable& drawable) {
    QVector<ImageCharRecord> out;
    for (char32_t cp : s.unihan->codePoints()) {
        const QString zi = CharBlocks::characterText(cp);
        if (drawable && !drawable(zi))
            continue;
        const ImageOnlyUnihan::Entry& e = *s.unihan->entry(cp);
        const UnihanValues::RadicalStroke rs = UnihanValues::radicalStroke(e.rsUnicode);
        ImageCharRecord r;
        r.id = kFirstId + out.size();
        r.codePoint = cp;
        r.zi = zi;
        // Without a radical table, bs stays empty, and componentsOf then adds no radical.
        r.bs = s.radicals ? s.radicals->ideograph(rs.radical) : QString();
        // A total that is not a number gives 0, which insert writes as NULL.
        r.bhs = UnihanValues::firstValue(e.totalStrokes).toInt();
        r.js = explanation(cp, e);
        const PageReference page = hanyuSecondEdition(e.sources);
        r.ym = page.page;
        r.sx = page.position;
        // The radical number from rsUnicode chooses the radical forms offered when the character
        // has no description.
        r.components = componentsOf(s, cp, r.bs, rs.radical);
        out.append(r);
    }
    return out;
}

void ImageOnlyCharacters::insert(StatementExecutor& exec, const QVector<ImageCharRecord>& records) {
    const QString rowSql = QStringLiteral(
        "insert into zihai6 (id, zi, zmf, bs, bhs, js, ym, sx) values (?, ?, ?, ?, ?, ?, ?, ?)");
    const QString componentSql = QStringLiteral("insert into zibujian2 (a, cnt, b) values (?, ?, ?)");
    // For each record, a bhs of 0 and an empty sx become NULL, while ym is written as it stands, 0
    // included.
    for (const ImageCharRecord& r : records) {
        // zmf stays empty: the maker's online dictionary has no pages of its own for these.
        exec.execute(rowSql, {r.id, r.zi, QVariant(), r.bs, r.bhs > 0 ? QVariant(r.bhs) : QVariant(), r.js,
                              r.ym, r.sx.isEmpty() ? QVariant() : QVariant(r.sx)});
        // Component rows refer to the record by its id as text.
        const QString id = QString::number(r.id);
        for (auto it = r.components.constBegin(); it != r.components.constEnd(); ++it)
            exec.execute(componentSql, {it.key(), it.value(), id});
    }
}
