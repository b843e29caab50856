/*
 * Renders the 國語小字典 entries chosen for a page as one HTML block. GuoyuText produces each entry's
 * body, and Zhuyin and SpeechLink produce its reading heading.
 */
#include "GuoyuSection.h"

#include "GuoyuText.h"
#include "SpeechLink.h"
#include "Zhuyin.h"

namespace GuoyuSection {

QString html(const QString& character, const QVector<GuoyuEntry>& entries) {
    if (entries.isEmpty())
        return QString();
    QString out;
    out += QStringLiteral(
        "<h2>释义 (國語小字典)</h2>\r\n<div class=\"guoyu{{zhuyin}}\">\r\n"
        "<p class=\"zybar\">字上标音："
        "<a class=\"zymode\" data-mode=\"zhuyin\" href=\"javascript:qingwuZhuyin('zhuyin');\">注音</a>"
        "<a class=\"zymode\" data-mode=\"pinyin\" href=\"javascript:qingwuZhuyin('pinyin');\">拼音</a>"
        "<a class=\"zymode\" data-mode=\"none\" href=\"javascript:qingwuZhuyin('none');\">不标</a></p>\r\n");
    // Starting from the page's character means its own entries get no introduction. A form line is
    // written each time the entry character changes, so entries must arrive grouped by form, as
    // GuoyuChoice::entries appends them.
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
        // A zhuyin that gives no pinyin gets neither the pinyin nor the speech control.
        if (!pinyin.isEmpty())
            out += QStringLiteral(" <i>") + pinyin + QStringLiteral("</i>") + SpeechLink::control(pinyin);
        // The Taiwan dictionary's reading where the mainland standard reads the character otherwise.
        if (e.taiwanReading)
            out += QStringLiteral(" <span class=\"tw\">台湾读音</span>");
        // The body from GuoyuText::html is already HTML and is inserted without escaping.
        out += QStringLiteral("</h3>\r\n<div class=\"senses\">") + GuoyuText::html(e.text, e.pictures) +
               QStringLiteral("</div>\r\n");
    }
    out += QStringLiteral("<p class=\"source\">") + GuoyuDictionary::attribution().toHtmlEscaped() +
           QStringLiteral("（CC BY-ND 3.0 TW，原文照录）</p>\r\n</div>\r\n");
    return out;
}

QString pageScript() {
    // The path is relative to the page: one folder up, then into html.
    return QStringLiteral("<script src=\"../html/guoyu.js\"></script>\r\n");
}

} // namespace GuoyuSection
