/*
 * Builds the captions of the main and variant windows and counts the characters the main caption
 * promises. characterCount turns a count into a reader's figure, which mainWindow places in the
 * caption only when it is above 0. countCharacters sets the statement from countStatement on a
 * query the caller gives, opens it, and adds the indexed count it was handed.
 */
#include "WindowCaptions.h"

#include "DbError.h"
#include "DictionarySchema.h"
#include "Query.h"

namespace WindowCaptions {

namespace {
constexpr qint64 kWan = 10000;
}

QString characterCount(qint64 count) {
    if (count < kWan)
        return QString::number(count);
    // From a hundred thousand on, integer division drops the rest: 159,999 gives "15万".
    if (count >= 10 * kWan)
        return QString::number(count / kWan) + QStringLiteral("万");
    // Here count is 10,000 to 99,999, so tenths is 10 to 99, cut off rather than rounded. For
    // 93,245, tenths is 93, which gives "9.3万". For 90,000, tenths is 90, which gives "9万".
    const qint64 tenths = count / (kWan / 10);
    const QString number = tenths % 10 == 0 ? QString::number(tenths / 10)
                                            : QStringLiteral("%1.%2").arg(tenths / 10).arg(tenths % 10);
    return number + QStringLiteral("万");
}

QString mainWindow(qint64 characters, const QString& domain) {
    // The gaps between the parts are ideographic spaces; an ordinary one stands before the domain.
    QString caption = QStringLiteral("青梧字匣　独创部件查字　");
    if (characters > 0)
        caption += QStringLiteral("可查") + characterCount(characters) + QStringLiteral("汉字　");
    caption += QStringLiteral("澄观书坊出品");
    if (!domain.isEmpty())
        caption += QLatin1Char(' ') + domain;
    return caption;
}

QString variantWindow(const QString& domain) {
    if (domain.isEmpty())
        return QStringLiteral("异体字字典  ( 青梧字匣 )");
    return QStringLiteral("异体字字典  ( 澄观书坊出品 ") + domain + QStringLiteral(" )");
}

// With the indexed count known, only the kZihai6 table is counted. Otherwise one row sums the
// kZiindex count and that count.
QString countStatement(bool indexedKnown) {
    const QString imageOnly = QStringLiteral("select count(*) from %1").arg(QLatin1String(DictionarySchema::kZihai6));
    if (indexedKnown)
        return imageOnly;
    return QStringLiteral("select (select count(*) from %1) + (%2)")
        .arg(QLatin1String(DictionarySchema::kZiindex), imageOnly);
}

qint64 countCharacters(Query& count, qint64 indexed) {
    try {
        count.setSql(countStatement(indexed >= 0));
        count.open();
        // qMax turns the unknown -1 into 0, since the statement then counts the indexed rows
        // itself. With indexed 5000 and 300 rows in kZihai6, the result is 5300.
        return qMax<qint64>(indexed, 0) + count.valueText(0, 0).toLongLong();
    } catch (const DbError&) {
        // The caption then promises no number rather than a wrong one.
        return 0;
    }
}

} // namespace WindowCaptions
