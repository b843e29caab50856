/*
 * Helpers for variant lookup. trimmed and notFoundMessage prepare the user's text and the reply
 * when nothing is found. find looks the text up in table yitizi and turns the row's u field into a
 * page address on the add-on's site through pagePath. newWindowTarget decides whether a link meant
 * for a new window goes to the pane, to the desktop browser or nowhere.
 */
#include "VariantLookup.h"

#include "ExternalBrowser.h"
#include "Query.h"
#include "VariantAddOn.h"

namespace VariantLookup {

QString notFoundMessage(const QString& trimmedText) {
    const QString subject = trimmedText.isEmpty() ? QStringLiteral("这个字")
                                                  : QStringLiteral("「") + trimmedText + QStringLiteral("」");
    return subject + QStringLiteral("在异体字字典中没有页面：字典只收有异体字的汉字。\r\r"
                                    "点“主页”，可从首页的部首索引浏览字典所收的全部汉字。\r");
}

QString trimmed(const QString& text) {
    int first = 0;
    int last = text.size();
    // Strips every code unit at or below 32, which covers control characters and space, from both
    // ends. For example, "\t字 \n" gives "字", and text that is all blanks gives an empty string.
    while (first < last && text.at(first).unicode() <= 32)
        ++first;
    while (last > first && text.at(last - 1).unicode() <= 32)
        --last;
    return text.mid(first, last - first);
}

QString pagePath(const QString& pageName) {
    QString name = pageName;
    for (QChar& c : name) {
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + ('a' - 'A'));
    }
    // Letters were lowered first, so this test ignores case; the name's third character names both
    // folders in the path.
    if (name.contains(QLatin1String("fu"))) {
        const QString letter = name.mid(2, 1);
        return QStringLiteral("yiti") + letter + QStringLiteral("/fu") + letter + QLatin1Char('/') + name +
               QStringLiteral(".htm");
    }
    return VariantAddOn::characterPagePath(name);
}

std::optional<Found> find(Query& query, const QString& trimmedText) {
    query.setSql(QStringLiteral("select * from yitizi where zi=? limit 1"));
    query.addBindValue(trimmedText);
    query.open();
    // No row gives nullopt; limit 1 means at most one match is ever read.
    if (query.eof())
        return std::nullopt;
    return Found{VariantAddOn::home() + pagePath(query.fieldText(QStringLiteral("u"))),
                 query.fieldText(QStringLiteral("ucode"))};
}

NewWindowTarget newWindowTarget(const QString& statusText) {
    // Addresses on the add-on's site stay in the pane and are tested before any address is given
    // to the desktop browser.
    if (VariantAddOn::isOnSite(QUrl(statusText)))
        return NewWindowTarget::Pane;
    if (isDesktopBrowserAddress(statusText))
        return NewWindowTarget::DesktopBrowser;
    return NewWindowTarget::Nowhere;
}

} // namespace VariantLookup
