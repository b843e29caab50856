/*
 * Supplies the image-only entry page template: the fixed text of builtInDefault, or a file read by
 * load whose line breaks are made CR LF to match the built-in text.
 */
#include "PageTemplate.h"

#include <QFile>
#include <QRegularExpression>

namespace PageTemplate {

QString builtInDefault() {
    // The {{…}} placeholders are left in the text as they stand, and the text ends with the
    // closing body and html tags.
    return QStringLiteral(
        "<div class=\"zj clearfix\">\r\n"
        "<div class=\"info_txt2 clearfix\">\r\n"
        "<h2 class=\"tit03\">汉字：<img src='{{tupian}}' width='20' height='20'></h2>\r\n"
        "<table class=\"zui\" style=\"margin:6px;\">\r\n"
        "<tr>\r\n"
        "<td class=\"zuib100\" ><img src=\"{{tupian}}\" border=\"0\" width=\"100\" height=\"100\"  "
        "width='20' "
        "height='20'>汉字\"></td>\r\n"
        "<td align=\"center\" width=\"600\"  style=\"padding-left:18px;\">\r\n"
        "<table  width=\"600\" border=\"0\" style=\"font-size:16px\">\r\n"
        "<tr><td colspan=\"3\">拼音：</td></tr>\r\n"
        "<tr><td width=\"30%\">部首：{{bs}}</td><td width=\"30%\">四角码：</td><td "
        "width=\"40%\">仓颉：</td></tr>\r\n"
        "<tr><td>86五笔：</td><td>98五笔：</td><td>郑码：</td></tr>\r\n"
        "<tr><td>编号：{{id}}</td><td>总笔画数：{{bhs}}</td><td>笔顺：</td></tr>\r\n"
        "</table>\r\n"
        "</td>\r\n"
        "</tr>\r\n"
        "</table>\r\n"
        "<h2 class=\"tit03\">汉字：「<img src='{{tupian}}' width='20' height='20'>」的解释</h2>\r\n"
        "<p></p>\r\n"
        "<hr>\r\n"
        "{{ym}}\r\n"
        "</div>\r\n"
        "</div>\r\n"
        "</body>\r\n"
        "</html>");
}

bool load(const QString& path, QString* text, QString* error) {
    QFile file(path);
    // On failure `text` is left untouched and only `error` is set, with the path and the reason.
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("Cannot open file \"%1\". %2").arg(path, file.errorString());
        return false;
    }
    QByteArray bytes = file.readAll();
    // The byte-order mark is dropped before decoding so it does not become a leading character of
    // the template.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    QString content = QString::fromUtf8(bytes);
    // CR LF is tried before a lone CR or LF, so an existing CR LF stays one break; example:
    // "a\rb\nc" becomes "a\r\nb\r\nc". Static, so the expression is compiled once.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    content.replace(lineBreak, QStringLiteral("\r\n"));
    *text = content;
    return true;
}

} // namespace PageTemplate
