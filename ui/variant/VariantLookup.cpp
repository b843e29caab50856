#include "VariantLookup.h"

#include "Query.h"
#include "VariantAddOn.h"

namespace VariantLookup {

QString notFoundMessage() {
    return QStringLiteral("檢索框只可以快速定位到49000個常用漢字，\r\r"
                          "其他【非常用汉字】請用【部首索引】或【笔画索引】進行檢索。\r");
}

QString trimmed(const QString& text) {
    int first = 0;
    int last = text.size();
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
    if (query.eof())
        return std::nullopt;
    return Found{VariantAddOn::home() + pagePath(query.fieldText(QStringLiteral("u"))),
                 query.fieldText(QStringLiteral("ucode"))};
}

bool newWindowOpensInPane(const QString& statusText, const QString& domain) {
    return statusText.indexOf(domain) <= 0;
}

} // namespace VariantLookup
