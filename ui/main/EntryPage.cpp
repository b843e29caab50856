/*
 * Turns a dictionary row into the HTML of its entry page by replacing placeholders. composeIndexed
 * fills an indexed character's stored body and puts documentHead in front of it. composeImageOnly
 * fills a template for a character known only by its picture, with pictureAddress and pageLink
 * supplying the picture and the printed-page reference. Both pass their text through
 * rewriteSiteLinks. The remaining functions build keys for the online dictionary and test text for
 * blankness.
 */
#include "EntryPage.h"

#include "CharIds.h"
#include "VariantAddOn.h"

#include <QRegularExpression>

namespace EntryPage {

QString documentHead() {
    return QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" "
                          "\"http://www.w3.org/TR/html4/loose.dtd\">\r\n"
                          "<html><head>\r\n"
                          "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\" />\r\n"
                          "<link href=\"../html/style.css\" rel=\"stylesheet\" type=\"text/css\" />\r\n"
                          "</head>");
}

// With an empty website the leading slash simply disappears: href="/a.html" becomes href="a.html".
QString rewriteSiteLinks(QString text, const QString& website) {
    // The website's closing "/" takes the place of the removed one.
    return text.replace(QStringLiteral("href=\"/"), QStringLiteral("href=\"") + website);
}

QString composeIndexed(const IndexedPage& p) {
    QString text = p.body;
    text.replace(QStringLiteral("{{zi}}"),
                 QStringLiteral("<span class=\"zi2\">") + p.character + QStringLiteral("</span>"));
    text.replace(QStringLiteral("{{ucode}}"), p.codePoint);
    text.replace(QStringLiteral("{{tupian}}"), QStringLiteral("../hanzi/") + p.id + QStringLiteral(".png"));
    // When both flags are set, hidden wins and the result is " zyoff".
    text.replace(QStringLiteral("{{zhuyin}}"), p.zhuyinHidden     ? QStringLiteral(" zyoff")
                                               : p.zhuyinAsPinyin ? QStringLiteral(" zypy")
                                                                  : QString());
    // Links are rewritten after the placeholders are filled, so site-relative links inside the
    // inserted values are caught too. The variant-site replacement then runs on the already
    // rewritten text.
    text = rewriteSiteLinks(text, p.website);
    if (!p.variantSite.isEmpty())
        text.replace(p.variantSite, VariantAddOn::home());
    // CR LF pairs become <br>, so each line of the explanation breaks in HTML; a lone "\n" is left
    // as it is.
    if (p.hasJb) {
        QString jb = p.jb;
        jb.replace(QStringLiteral("\r\n"), QStringLiteral("<br>"));
        text.replace(QStringLiteral("{{jb}}"), jb + QStringLiteral("</p>"));
    }
    // The head is prepended last, so none of the replacements above ever touch its text.
    return documentHead() + text;
}

QString pictureAddress(const QString& imageServer, const QString& id) {
    // A non-numeric id reads as 0 and goes to "zi2/".
    const bool second = id.toLongLong() > CharIds::kLastFirstPictureFolder;
    return imageServer + (second ? QStringLiteral("zi3/") : QStringLiteral("zi2/")) + id +
           QStringLiteral(".png");
}

QString pageLink(qint64 id, qint64 ym, const QString& ymText, const QString& sx) {
    // For example, ym 12 and sx "3" below the boundary give a dzd link with p=12, reading
    // 《汉语大字典》第12页，第3字. ymText serves both as the query value and as the visible page number.
    if (ym <= 0 || id == CharIds::kPageReferenceBoundary)
        return QString();
    const bool hanyu = id < CharIds::kPageReferenceBoundary;
    const QString piece1 = hanyu ? QStringLiteral("<font size=\"4\" ><a href=\"/kangxi/pic.php?f=dzd&p=")
                                 : QStringLiteral("<font size=\"4\" ><a href=\"/kangxi/pic.php?f=zihai&p=");
    const QString piece3 = hanyu ? QStringLiteral("\" target=\"_blank\">《汉语大字典》第")
                                 : QStringLiteral("\" target=\"_blank\">《中华字海》第");
    return piece1 + ymText + piece3 + ymText + QStringLiteral("页，第") + sx +
           QStringLiteral("字</a></font>");
}

QString composeImageOnly(const ImageOnlyPage& p) {
    QString text = p.templateText;
    text.replace(QStringLiteral("{{tupian}}"), pictureAddress(p.imageServer, p.id));
    text.replace(QStringLiteral("{{id}}"), p.id);
    text.replace(QStringLiteral("{{bs}}"), p.bs);
    text.replace(QStringLiteral("{{bhs}}"), p.bhs);
    text.replace(QStringLiteral("{{js}}"), p.js);
    QString reference = pageLink(p.idValue, p.ymValue, p.ymText, p.sx);
    if (p.website.isEmpty()) {
        // The scanned page lies on the maker's website; while that is unset the reference stays
        // as plain text rather than a link that leads nowhere.
        reference.remove(QRegularExpression(QStringLiteral("<a [^>]*>")));
        reference.remove(QStringLiteral("</a>"));
    }
    text.replace(QStringLiteral("{{ym}}"), reference);
    return rewriteSiteLinks(text, p.website);
}

QString dictionaryKeyForIndexed(const QString& id, const QString& ucode, const QString& zmf) {
    // For example, id "200000" with zmf "x" gives "z200000x"; ids up to the constant use the code
    // point alone.
    if (id.toLongLong() <= CharIds::kLastCodePointKeyed)
        return ucode;
    return QStringLiteral("z") + id + zmf;
}

QString dictionaryKeyForImageOnly(const QString& id, const QString& zmf) {
    return QStringLiteral("zi_") + id + zmf;
}

bool isBlank(const QString& text) {
    // An empty text is blank. Each UTF-16 unit is tested on its own, and surrogates are above 32,
    // so they make the text non-blank.
    for (const QChar c : text)
        if (c.unicode() > 32)
            return false;
    return true;
}

} // namespace EntryPage
