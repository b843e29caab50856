/*
 * Builds each reading's play link, reads such links back, and fills in their attributes when a
 * page is shown. control and parse mirror each other: control puts NumberedPinyin syllables
 * between kOpen and kClose, and parse strips them off and checks every syllable again, so only
 * text that control could have written gives syllables.
 */
#include "SpeechLink.h"

#include "NumberedPinyin.h"

#include <QRegularExpression>

namespace {
// kOpen and kClose must match the pattern in firstIn, or firstIn finds no control.
const QLatin1String kPlaceholder("{{say}}");
const QLatin1String kOpen("javascript:void('say ");
const QLatin1String kClose("');");
} // namespace

namespace SpeechLink {

QString control(const QString& markedReading) {
    const QStringList syllables = NumberedPinyin::syllables(markedReading);
    if (syllables.isEmpty())
        return QString();
    // Numbered syllables hold nothing that HTML or the script would read as markup.
    return QStringLiteral("<a") + kPlaceholder + QStringLiteral(" href=\"") + kOpen +
           syllables.join(QLatin1Char(' ')) + kClose + QStringLiteral("\">&#9654;</a>");
}

QString readingsWithControls(const QStringList& markedReadings, const QString& separator) {
    QStringList out;
    for (const QString& reading : markedReadings)
        out.append(reading.toHtmlEscaped() + control(reading));
    return out.join(separator);
}

QStringList parse(const QString& address) {
    const QString link = address.trimmed();
    if (!link.startsWith(kOpen) || !link.endsWith(kClose))
        return {};
    const QString text = link.mid(kOpen.size(), link.size() - kOpen.size() - kClose.size());
    // Splitting on single spaces means a doubled space, or an empty text, gives an empty part;
    // isNumberedSyllable refuses it, so the whole link is refused.
    const QStringList syllables = text.split(QLatin1Char(' '));
    for (const QString& s : syllables) {
        if (!NumberedPinyin::isNumberedSyllable(s))
            return {};
    }
    return syllables;
}

QStringList firstIn(const QString& page) {
    // The capture stops at the first quote, so it holds no more than one href value.
    static const QRegularExpression links(QStringLiteral("href=\"(javascript:void\\('say [^'\"]*'\\);)\""));
    QRegularExpressionMatchIterator it = links.globalMatch(page);
    while (it.hasNext()) {
        const QStringList syllables = parse(it.next().captured(1));
        // Controls of words are skipped; "yin2 hang2" gives two syllables.
        if (syllables.size() == 1)
            return syllables;
    }
    return {};
}

QString fill(QString page, const QString& unavailableReason) {
    const QString attributes = unavailableReason.isEmpty()
                                   ? QStringLiteral(" class=\"say\" title=\"朗读\"")
                                   : QStringLiteral(" class=\"say off\" aria-disabled=\"true\" title=\"") +
                                         unavailableReason.toHtmlEscaped() + QStringLiteral("\"");
    return page.replace(kPlaceholder, attributes);
}

} // namespace SpeechLink
