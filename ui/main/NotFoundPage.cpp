#include "NotFoundPage.h"

#include "EntryPage.h"

namespace NotFoundPage {

namespace {
// A long text would push the hint out of sight.
QString shown(const QString& searchText) {
    constexpr int kShownLength = 40;
    if (searchText.size() <= kShownLength)
        return searchText;
    // Not between the halves of a surrogate pair.
    const int cut = searchText.at(kShownLength - 1).isHighSurrogate() ? kShownLength - 1 : kShownLength;
    return searchText.left(cut) + QStringLiteral("…");
}
} // namespace

QString compose(const QString& searchText, const QString& hint) {
    return EntryPage::documentHead() +
           QStringLiteral(
               "\r\n<body>\r\n<p class=\"notfound\">未找到 “%1”</p>\r\n<p>%2</p>\r\n</body></html>")
               .arg(shown(searchText).toHtmlEscaped(), hint.toHtmlEscaped());
}

QString statusLine(const QString& searchText) {
    return QStringLiteral("未找到 “%1”").arg(shown(searchText));
}

} // namespace NotFoundPage
