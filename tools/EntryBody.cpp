#include "EntryBody.h"

#include "GuoyuSection.h"
#include "SpeechLink.h"
#include "StrokeAnimations.h"
#include "WordLinks.h"

#include <algorithm>

namespace {

QString esc(const QString& text) {
    return text.toHtmlEscaped();
}

// Bodies are stored for every character, so the markup is kept terse: one line per table row,
// classes only where the style sheet needs them.
void row(QString& out, const char* caption, const QString& html) {
    if (html.isEmpty())
        return;
    out += QStringLiteral("<tr><th>") + QString::fromUtf8(caption) + QStringLiteral("</th><td>") + html +
           QStringLiteral("</td></tr>\r\n");
}

QString code(const QString& text) {
    return QStringLiteral("<kbd>") + esc(text) + QStringLiteral("</kbd>");
}

} // namespace

namespace EntryBody {

QString strokeShapes(const QString& digits) {
    static const QString shapes = QStringLiteral("一丨丿丶乛");
    QString out;
    for (QChar d : digits) {
        const int v = d.digitValue();
        if (v >= 1 && v <= 5)
            out += shapes.at(v - 1);
    }
    return out;
}

QString characterLink(const QString& character) {
    // A character never contains a quote, so the script argument needs nothing beyond HTML escaping.
    return QStringLiteral("<a href=\"javascript:gotozi('") + esc(character) + QStringLiteral("');\">") +
           esc(character) + QStringLiteral("</a>");
}

QString compose(const CharRecord& r, const std::function<bool(const QString&)>& isIndexed) {
    auto charactersHtml = [&](const QStringList& characters) {
        QStringList out;
        for (const QString& c : characters)
            out.append(!isIndexed || isIndexed(c) ? characterLink(c) : esc(c));
        return out.join(QLatin1Char(' '));
    };

    QString out;
    out.reserve(1024);
    out += QStringLiteral("<body>\r\n<div class=\"entry\">\r\n<div class=\"head\">"
                          "<img class=\"glyph\" src=\"{{tupian}}\" width=\"100\" height=\"100\" alt=\"\">"
                          "<div><h1>{{zi}}</h1><p class=\"cp\">U+{{ucode}}</p>");
    if (!r.readings.isEmpty()) {
        // The general-standard readings make the reading line; the old, regional and rare ones
        // follow on a line of their own, so that none of them is taken for the standard one.
        const int mainCount =
            r.mainReadingCount > 0 ? std::min<int>(r.mainReadingCount, r.readings.size()) : r.readings.size();
        out += QStringLiteral("<p class=\"py\">") +
               SpeechLink::readingsWithControls(r.readings.mid(0, mainCount), QStringLiteral("　")) +
               QStringLiteral("</p>");
        if (mainCount < r.readings.size())
            out += QStringLiteral("<p class=\"py2\">其他读音：") +
                   SpeechLink::readingsWithControls(r.readings.mid(mainCount), QStringLiteral("　")) +
                   QStringLiteral("</p>");
    }
    out += QStringLiteral("</div></div>\r\n<table class=\"fields\">\r\n");

    if (!r.bs.isEmpty()) {
        QString radical = charactersHtml({r.bs});
        if (r.residualStrokes >= 0)
            radical += QStringLiteral(" <small>部外 %1 画</small>").arg(r.residualStrokes);
        row(out, "部首", radical);
    }
    if (r.bhs > 0)
        row(out, "总笔画", QString::number(r.bhs));
    // An order that disagrees with the count above it is kept for the search, not shown.
    const bool showOrder = !r.bishun.isEmpty() && r.orderAgreesWithCount;
    if (showOrder || r.strokeAnimation) {
        QString strokes;
        if (showOrder)
            strokes = code(r.bishun) + QStringLiteral(" <span class=\"strokes\">") +
                      esc(strokeShapes(r.bishun)) + QStringLiteral("</span>");
        if (r.strokeAnimation)
            strokes += StrokeAnimations::drawingArea(r.ucode);
        row(out, "笔顺", strokes);
    }
    if (!r.wu86.isEmpty())
        row(out, "五笔86", code(r.wu86));
    if (!r.cj.isEmpty())
        row(out, "仓颉", code(r.cj));
    if (!r.fc.isEmpty())
        row(out, "四角号码", code(r.fc));
    row(out, "统一码", code(QStringLiteral("U+") + r.ucode));
    if (!r.kangxiu.isEmpty() && r.kangxiInDictionary)
        row(out, "康熙字典", QStringLiteral("第 ") + esc(r.kangxiu) + QStringLiteral(" 页"));
    if (r.hydzd > 0)
        row(out, "汉语大字典", QStringLiteral("第 %1 页").arg(r.hydzd));
    row(out, "繁体", charactersHtml(r.traditional));
    row(out, "简体", charactersHtml(r.simplified));
    row(out, "异体", charactersHtml(r.otherVariants));
    row(out, "特定语义变体", charactersHtml(r.specializedVariants));
    row(out, "字形变体", charactersHtml(r.shapeVariants));
    row(out, "部件", charactersHtml(r.parts));
    out += QStringLiteral("</table>\r\n");

    // The Chinese explanation first, the English one after it.
    out += GuoyuSection::html(r.zi, r.guoyu);
    if (!r.jb.isEmpty()) {
        // The program puts the senses in place of the placeholder and closes the paragraph.
        out += QStringLiteral("<h2>英文释义</h2>\r\n<p class=\"jb\">{{jb}}\r\n");
    }
    if (!r.words.isEmpty()) {
        out += QStringLiteral("<h2>常用词语</h2>\r\n<ul class=\"words\">\r\n");
        for (const CharRecord::Word& w : r.words) {
            out += QStringLiteral("<li><b>") + WordLinks::html(w.text, isIndexed) +
                   QStringLiteral("</b> <i>") + esc(w.reading) + QStringLiteral("</i>") +
                   SpeechLink::control(w.reading) + QStringLiteral(" ") + esc(w.gloss) +
                   QStringLiteral("</li>\r\n");
        }
        out += QStringLiteral("</ul>\r\n");
    }
    out += QStringLiteral("</div>\r\n");
    if (r.strokeAnimation)
        out += StrokeAnimations::pageScript();
    if (!r.guoyu.isEmpty())
        out += GuoyuSection::pageScript();
    out += QStringLiteral("</body>\r\n</html>\r\n");
    return out;
}

} // namespace EntryBody
