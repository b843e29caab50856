/*
 * Turns a navigation address into a character lookup: parse strips the script wrapper to leave the
 * key and picks the column, and statement gives the matching query.
 */
#include "InPageLink.h"

InPageLink InPageLink::parse(const QString& address) {
    InPageLink link;
    if (!address.contains(QStringLiteral("gotozi")))
        return link;
    link.isLink = true;
    QString key = address;
    key.remove(QStringLiteral("');"));
    key.remove(QStringLiteral("javascript:gotozi('"));
    link.column = QStringLiteral("zi");
    // "javascript:gotozi('" does not match the gotozi2 prefix, so "javascript:gotozi2('6C5F');" is
    // still "javascript:gotozi2('6C5F" at this point, and this branch leaves "6C5F".
    if (address.contains(QStringLiteral("gotozi2"))) {
        key.remove(QStringLiteral("javascript:gotozi2('"));
        link.column = QStringLiteral("ucode");
    }
    link.key = key;
    return link;
}

QString InPageLink::statement() const {
    return column == QLatin1String("ucode") ? QStringLiteral("select * from ziindex where ucode=? limit 1")
                                            : QStringLiteral("select * from ziindex where zi=? limit 1");
}
