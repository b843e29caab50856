#include "GuoyuSection.h"

#include "GuoyuText.h"
#include "SpeechLink.h"
#include "Zhuyin.h"

namespace GuoyuSection {

QString html(const QString& character, const QVector<GuoyuEntry>& entries) {
    if (entries.isEmpty())
        return QString();
    QString out;
    out +=
        QStringLiteral("<h2>释义 (國語小字典)</h2>\r\n<div class=\"guoyu{{zhuyin}}\">\r\n"
                       "<p class=\"zybar\"><a class=\"zytoggle\" href=\"javascript:qingwuZhuyin('hide');\">"
                       "隐藏注音</a></p>\r\n");
    QString form = character;
    for (const GuoyuEntry& e : entries) {
        if (e.character != form) {
            form = e.character;
            out += QStringLiteral("<p class=\"form\">以下释文属繁体字「") + form.toHtmlEscaped() +
                   QStringLiteral("」（") + character.toHtmlEscaped() + QStringLiteral(" → ") +
                   form.toHtmlEscaped() + QStringLiteral("）</p>\r\n");
        }
        out += QStringLiteral("<h3 class=\"reading\">") + e.zhuyin.toHtmlEscaped();
        const QString pinyin = Zhuyin::toPinyin(e.zhuyin);
        if (!pinyin.isEmpty())
            out += QStringLiteral(" <i>") + pinyin + QStringLiteral("</i>") + SpeechLink::control(pinyin);
        out += QStringLiteral("</h3>\r\n<div class=\"senses\">") + GuoyuText::html(e.text) +
               QStringLiteral("</div>\r\n");
    }
    out += QStringLiteral("<p class=\"source\">") + GuoyuDictionary::attribution().toHtmlEscaped() +
           QStringLiteral("（CC BY-ND 3.0 TW，原文照录）</p>\r\n</div>\r\n");
    return out;
}

QString pageScript() {
    return QStringLiteral("<script src=\"../html/guoyu.js\"></script>\r\n");
}

} // namespace GuoyuSection
