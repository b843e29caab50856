#include "GuoyuText.h"

#include "Zhuyin.h"

#include <QRegularExpression>

namespace {

const QLatin1String kMark("&&");

// The length of the first character of `s` from `at`, a surrogate pair counting as one.
int characterLength(const QString& s, int at) {
    return s.at(at).isHighSurrogate() && at + 1 < s.size() ? 2 : 1;
}

// A zhuyin annotation begins with a zhuyin letter or tone mark, or with "(" and one
// ("不(ㄅㄨˋ;ㄅㄨˊ)" gives both readings of a character read two ways).
bool startsAnnotation(const QString& s, int at) {
    if (at >= s.size())
        return false;
    if (Zhuyin::isZhuyinCharacter(s.at(at)))
        return true;
    return s.at(at) == QLatin1Char('(') && at + 1 < s.size() && Zhuyin::isZhuyinCharacter(s.at(at + 1));
}

void appendPlain(QVector<GuoyuText::Segment>& out, const QString& text) {
    if (text.isEmpty())
        return;
    if (!out.isEmpty() && out.back().kind == GuoyuText::Segment::Plain)
        out.back().text += text;
    else
        out.append({GuoyuText::Segment::Plain, text, QString()});
}

// One piece between two marks: a character with its zhuyin, a picture with its zhuyin, or plain
// text. Spaces that the source left around a pair stay plain text.
void parsePiece(QVector<GuoyuText::Segment>& out, const QString& piece) {
    int begin = 0;
    while (begin < piece.size() && piece.at(begin).isSpace())
        ++begin;
    if (begin < piece.size() && piece.at(begin) == QLatin1Char('&')) {
        const int end = piece.indexOf(QLatin1Char(';'), begin);
        if (end > begin && startsAnnotation(piece, end + 1)) {
            appendPlain(out, piece.left(begin));
            out.append({GuoyuText::Segment::Picture, piece.mid(begin, end + 1 - begin), piece.mid(end + 1)});
            return;
        }
    }
    // Punctuation is never annotated: "（ㄍㄨˇ　ㄐㄧ)" after "讀作" is a reading note written in
    // zhuyin, which stays text.
    if (begin < piece.size() && !Zhuyin::isZhuyinCharacter(piece.at(begin)) && !piece.at(begin).isPunct()) {
        const int length = characterLength(piece, begin);
        if (startsAnnotation(piece, begin + length)) {
            appendPlain(out, piece.left(begin));
            out.append({GuoyuText::Segment::Annotated, piece.mid(begin, length), piece.mid(begin + length)});
            return;
        }
    }
    appendPlain(out, piece);
}

// "A>", "B>" … open the sub-senses of a sense ("躍躍：A>心情激動的樣子。B>高興的樣子。").
const QRegularExpression& subSenseMarker() {
    static const QRegularExpression marker(QStringLiteral("(?<![A-Za-z])([A-Z])>"));
    return marker;
}

// Plain text with each sub-sense marker shown as the label of a line of its own.
QString plainHtml(const QString& text) {
    QString out;
    int at = 0;
    QRegularExpressionMatchIterator it = subSenseMarker().globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        out += text.mid(at, m.capturedStart() - at).toHtmlEscaped() +
               QStringLiteral("<br><span class=\"sub\">") + m.captured(1) + QStringLiteral("</span>");
        at = m.capturedEnd();
    }
    return out + text.mid(at).toHtmlEscaped();
}

void appendLines(const QString& text, QString& html) {
    QString rest = text;
    for (;;) {
        const int newline = rest.indexOf(QLatin1Char('\n'));
        if (newline < 0)
            break;
        html += plainHtml(rest.left(newline)) + QStringLiteral("</p>\r\n<p>");
        rest = rest.mid(newline + 1);
    }
    html += plainHtml(rest);
}

} // namespace

namespace GuoyuText {

QVector<Segment> parse(const QString& markup) {
    QVector<Segment> out;
    int at = 0;
    while (at < markup.size()) {
        const int mark = markup.indexOf(kMark, at);
        const int end = mark < 0 ? markup.size() : mark;
        if (end > at)
            parsePiece(out, markup.mid(at, end - at));
        if (mark < 0)
            break;
        at = mark + kMark.size();
    }
    return out;
}

QString html(const QString& markup, const QHash<QString, QString>& pictures) {
    QString out = QStringLiteral("<p>");
    for (const Segment& s : parse(markup)) {
        switch (s.kind) {
        case Segment::Plain:
            appendLines(s.text, out);
            break;
        case Segment::Annotated:
            // The closing </ruby> ends the annotation: entry bodies are stored for thousands of
            // characters, and this is most of their text.
            out += QStringLiteral("<ruby>") + s.text.toHtmlEscaped() + QStringLiteral("<rt>") +
                   s.annotation.toHtmlEscaped() + QStringLiteral("</ruby>");
            break;
        case Segment::Picture:
            if (pictures.contains(s.text))
                out += QStringLiteral("<ruby>") + pictures.value(s.text).toHtmlEscaped() +
                       QStringLiteral("<rt>") + s.annotation.toHtmlEscaped() + QStringLiteral("</ruby>");
            else
                out += QStringLiteral("<ruby><span class=\"nopic\">") + s.text.toHtmlEscaped() +
                       QStringLiteral("</span><rt>") + s.annotation.toHtmlEscaped() +
                       QStringLiteral("</ruby>");
            break;
        }
    }
    out += QStringLiteral("</p>");
    return out;
}

QString plainText(const QString& markup, const QHash<QString, QString>& pictures) {
    QString out;
    for (const Segment& s : parse(markup)) {
        if (s.kind == Segment::Plain)
            out += QString(s.text).remove(subSenseMarker());
        else if (s.kind == Segment::Annotated)
            out += s.text;
        else
            out += pictures.value(s.text);
    }
    out.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return out;
}

QHash<QString, QString> headwordPictures(const QVector<GuoyuEntry>& entries) {
    QHash<QString, QString> out;
    for (const GuoyuEntry& e : entries) {
        if (!e.text.contains(QLatin1String(".gif;")))
            continue;
        for (const Segment& s : parse(e.text)) {
            if (s.kind == Segment::Picture && s.annotation == e.zhuyin)
                out.insert(s.text, e.character);
        }
    }
    return out;
}

} // namespace GuoyuText
