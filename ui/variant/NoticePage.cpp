#include "NoticePage.h"

#include "VariantAddOn.h"

#include <QStringList>

namespace NoticePage {

namespace {
// Two spaces, an ideographic space, the label, the code and a space.
QString withCode(const QString& place) {
    return place + QStringLiteral("  \u3000密码: 无需密码 ");
}
} // namespace

QString address(const QString& programFolder) {
    const QString home = VariantAddOn::home() + QStringLiteral("index.htm");
    const QString files = (programFolder + QStringLiteral("qingwu-variants")).toHtmlEscaped() +
                          QStringLiteral("（页面资料在 ") +
                          (programFolder + QStringLiteral("variants/")).toHtmlEscaped() +
                          QStringLiteral("）");
    const QStringList lines = {
        QStringLiteral("请先下载《异体字字典》补丁： "),
        withCode(QStringLiteral("<a href=\"%1\">%1</a>").arg(home)),
        withCode(files),
        QStringLiteral("声明：本补丁非本人提供，由热心网友提供；与本人无关。"),
        QStringLiteral("本工具只提供检索方法，如需要自行下载。"),
        QString(),
        QStringLiteral("如果上面的搜索框不能检索，请进QQ群咨询万能的网友。"),
    };
    return QStringLiteral("about:<html><head><meta charset=\"utf-8\"></head><body><br><h2>") +
           lines.join(QStringLiteral("<br>")) + QStringLiteral("</h2></body></html>");
}

} // namespace NoticePage
