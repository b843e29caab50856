/*
 * Builds every page as HTML in memory from the entries, which are indexed at construction by name
 * and by radical. page() accepts only exact path spellings and then calls indexPage, radicalPage
 * or characterPage. Each of these wraps its body with document(), which adds the title, the style
 * sheet link and the home link. link() renders one character as an anchor and falls back to its U+
 * code when the name has no entry.
 */
#include "VariantSite.h"

#include "VariantAddOn.h"

#include <QRegularExpression>
#include <algorithm>

namespace {

const char kStyleSheet[] =
    R"(body { font-family: "Noto Serif CJK SC", "AR PL UMing CN", serif; margin: 1.5em 2em;
       color: #222; background: #fbfaf6; line-height: 1.6; }
a { color: #1c4f8a; text-decoration: none; }
a:hover { text-decoration: underline; }
h1 { font-size: 1.6em; margin: 0 0 .6em; }
h2 { font-size: 1.15em; margin: 1.2em 0 .4em; border-bottom: 1px solid #ddd6c8; }
.zi { font-size: 120px; line-height: 1.1; margin: .1em 0; }
.code { font-family: Tahoma, "DejaVu Sans", sans-serif; color: #666; }
table.variants td, table.variants th { padding: .25em .8em .25em 0; text-align: left; vertical-align: middle; }
table.variants th { font-weight: normal; color: #7a5b2c; white-space: nowrap; }
table.variants a { font-size: 2em; }
.list a { display: inline-block; min-width: 1.6em; font-size: 1.5em; text-align: center; }
.radicals a { display: inline-block; min-width: 3.2em; }
.home { margin-top: 2em; font-size: .95em; }
)";

// Every entry text placed in markup passes through here, so a "<" in the data cannot break the
// page.
QString escaped(const QString& text) {
    return text.toHtmlEscaped();
}

QByteArray document(const QString& title, const QString& body) {
    // Only the title is escaped here; the body is inserted as given, because callers have already
    // built it with escaped parts.
    return (QStringLiteral(
                "<!DOCTYPE html>\n<html lang=\"zh\"><head><meta charset=\"utf-8\">"
                "<title>%1</title><link rel=\"stylesheet\" href=\"/style.css\"></head>\n<body>\n%2"
                "<p class=\"home\"><a href=\"/index.htm\">异体字字典首页</a></p>\n</body></html>\n")
                .arg(escaped(title), body))
        .toUtf8();
}

QString codePointText(const QString& name) {
    return QStringLiteral("U+") + name.toUpper();
}

QString radicalPath(int radical) {
    return QStringLiteral("/bs/%1.htm").arg(radical);
}

} // namespace

VariantSite::VariantSite(QVector<VariantEntry> entries) : m_entries(std::move(entries)) {
    // A duplicate name leaves the hash pointing at its last entry. An entry with radical 0 still
    // has its own page but appears on no radical page.
    for (int i = 0; i < m_entries.size(); ++i) {
        m_byName.insert(m_entries[i].name, i);
        if (m_entries[i].radical > 0)
            m_byRadical[m_entries[i].radical].append(i);
    }
    for (QVector<int>& list : m_byRadical) {
        // Entries are ordered by residual strokes first, so -1 (unknown) comes first. Within equal
        // strokes, shorter names come before longer ones, and names of equal length are compared
        // as strings. Because the names are lower-case hex, this gives code-point order: "4e00"
        // sorts before "2000b".
        std::stable_sort(list.begin(), list.end(), [this](int a, int b) {
            const VariantEntry& x = m_entries[a];
            const VariantEntry& y = m_entries[b];
            if (x.residualStrokes != y.residualStrokes)
                return x.residualStrokes < y.residualStrokes;
            return x.name.size() != y.name.size() ? x.name.size() < y.name.size() : x.name < y.name;
        });
    }
}

QString VariantSite::pagePath(const QString& name) {
    return VariantAddOn::characterPagePath(name);
}

std::optional<VariantSite::Page> VariantSite::page(QStringView path) const {
    // This check comes first, so the regular expressions never run on an overlong path.
    if (path.size() > kMaxPathLength)
        return std::nullopt;
    const auto html = [](QByteArray body) { return Page{std::move(body), "text/html; charset=utf-8"}; };
    if (path == QLatin1String("/") || path == QLatin1String("/index.htm"))
        return html(indexPage());
    if (path == QLatin1String("/style.css"))
        return Page{QByteArray(kStyleSheet), "text/css; charset=utf-8"};

    static const QRegularExpression radicalRe(QStringLiteral("^/bs/([1-9][0-9]{0,2})\\.htm$"));
    // Capture 3 is the name, 4 to 6 lower-case hex digits, and capture 4 is its first character.
    // Capture 4 must be repeated in captures 1 and 2. An upper-case path such as
    // "/yiti9/fr9/FR9580.htm" never matches.
    static const QRegularExpression characterRe(
        QStringLiteral("^/yiti([0-9a-f])/fr([0-9a-f])/fr(([0-9a-f])[0-9a-f]{3,5})\\.htm$"));
    const QString text = path.toString();
    if (const auto m = radicalRe.match(text); m.hasMatch()) {
        // The pattern allows 1 to 999 with no leading zero, so "/bs/07.htm" is no page; a radical
        // number with no entries also gives no page.
        const int radical = m.capturedView(1).toInt();
        if (m_byRadical.contains(radical))
            return html(radicalPage(radical));
        return std::nullopt;
    }
    if (const auto m = characterRe.match(text); m.hasMatch()) {
        const QStringView letter = m.capturedView(4);
        // For example, "/yiti4/fr9/fr9580.htm" is refused here because both folder letters must
        // equal '9'.
        if (m.capturedView(1) != letter || m.capturedView(2) != letter)
            return std::nullopt;
        const auto it = m_byName.constFind(m.captured(3));
        if (it == m_byName.constEnd())
            return std::nullopt;
        return html(characterPage(m_entries[it.value()]));
    }
    return std::nullopt;
}

QString VariantSite::link(const QString& name) const {
    const auto it = m_byName.constFind(name);
    // A variant with no entry of its own still gets a link, shown as its code point; following
    // that link then gives no page.
    const QString zi = it == m_byName.constEnd() ? codePointText(name) : m_entries[it.value()].zi;
    return QStringLiteral("<a href=\"/%1\">%2</a>").arg(pagePath(name), escaped(zi));
}

QByteArray VariantSite::indexPage() const {
    QString body =
        QStringLiteral(
            "<h1>异体字字典</h1>\n"
            "<p>一个汉字常有几种写法：繁体、简体，古书里的异体，意思相通的变体，只是笔画略有出入的字形。"
            "这本小字典为 %1 个这样的汉字各备一页，列出它的各种写法；点一种写法，就转到那个字自己的一页。"
            "资料取自 Unicode 汉字数据库。</p>\n"
            "<p>怎样查：在上方“输入汉字：”框里输入一个汉字，按回车或点“查找”，这里就显示它的各种写法。"
            "“后退”回到上一页，“主页”回到这一页；也可以从下面的部首开始，一页页找下去。"
            "按 Esc 键关上这个窗口，下次打开时还在原处。</p>\n"
            "<h2>部首索引</h2>\n<p class=\"radicals\">")
            .arg(m_entries.size());
    // QMap iterates by key, so the radicals appear in ascending order. The radical's character
    // comes from the first entry in the list, and every list holds at least one entry.
    for (auto it = m_byRadical.constBegin(); it != m_byRadical.constEnd(); ++it) {
        const VariantEntry& first = m_entries[it.value().front()];
        body += QStringLiteral("<a href=\"%1\">%2 %3</a> ")
                    .arg(radicalPath(it.key()))
                    .arg(it.key())
                    .arg(escaped(first.radicalZi));
    }
    body += QStringLiteral("</p>\n");
    return document(QStringLiteral("异体字字典"), body);
}

QByteArray VariantSite::radicalPage(int radical) const {
    const QVector<int>& list = m_byRadical.value(radical);
    const QString radicalZi = m_entries[list.front()].radicalZi;
    QString body = QStringLiteral("<h1>部首 %1（%2）</h1>\n").arg(escaped(radicalZi)).arg(radical);
    // -2 is below every residual stroke count, including -1, so the first entry always opens a
    // group.
    int strokes = -2;
    for (int i : list) {
        const VariantEntry& e = m_entries[i];
        // The entries arrive sorted by strokes, so each change starts a new heading: strokes 3, 3,
        // 5 give one heading for 3 and one for 5.
        if (e.residualStrokes != strokes) {
            if (strokes != -2)
                body += QStringLiteral("</p>\n");
            strokes = e.residualStrokes;
            body += strokes >= 0 ? QStringLiteral("<h2>部外 %1 画</h2>\n").arg(strokes)
                                 : QStringLiteral("<h2>笔画不详</h2>\n");
            body += QStringLiteral("<p class=\"list\">");
        }
        body += link(e.name);
    }
    body += QStringLiteral("</p>\n");
    return document(QStringLiteral("部首 ") + radicalZi, body);
}

QByteArray VariantSite::characterPage(const VariantEntry& e) const {
    QString body = QStringLiteral("<h1 class=\"zi\">%1</h1>\n<p class=\"code\">%2</p>\n")
                       .arg(escaped(e.zi), codePointText(e.name));
    if (e.radical > 0 && e.residualStrokes >= 0)
        body += QStringLiteral("<p>部首 <a href=\"%1\">%2</a>，部外 %3 画</p>\n")
                    .arg(radicalPath(e.radical), escaped(e.radicalZi))
                    .arg(e.residualStrokes);
    body += QStringLiteral("<h2>变体</h2>\n<table class=\"variants\">\n");
    // One row per variant, naming every relation in which it stands to this character.
    QStringList order;
    QHash<QString, QStringList> relations;
    for (const VariantEntry::Link& l : e.links) {
        if (!relations.contains(l.name))
            order.append(l.name);
        relations[l.name].append(VariantEntry::relationLabel(l.relation));
    }
    for (const QString& name : std::as_const(order))
        body += QStringLiteral("<tr><th>%1</th><td>%2</td><td class=\"code\">%3</td></tr>\n")
                    .arg(relations.value(name).join(QStringLiteral("、")), link(name), codePointText(name));
    body += QStringLiteral("</table>\n");
    return document(e.zi + QStringLiteral("的异体字"), body);
}
