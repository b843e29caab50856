#include "SearchStatements.h"

namespace SearchStatements {

QString fullList() {
    return QStringLiteral("select id as ID1,id as ID,zi as 汉字 from ziindex order by id asc");
}

namespace {
QString upperAsciiLetters(QString text) {
    for (QChar& c : text)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    return text;
}
} // namespace

QVariant traditionalPattern(const QString& text, const TraditionalForms& traditionalForms) {
    QString pattern = QStringLiteral("*");
    bool mapped = false;
    for (int i = 0; i < text.size(); ++i) {
        const int length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString c = text.mid(i, length);
        i += length - 1;
        const QString forms = traditionalForms.value(c);
        if (!forms.isEmpty()) {
            const bool oneForm = forms.size() == 1 || (forms.size() == 2 && forms.at(0).isHighSurrogate());
            pattern += oneForm ? forms : QLatin1Char('[') + forms + QLatin1Char(']');
            mapped = true;
        } else if (c == QLatin1String("%")) {
            pattern += QLatin1Char('*');
        } else if (c == QLatin1String("_")) {
            pattern += QLatin1Char('?');
        } else if (c == QLatin1String("*") || c == QLatin1String("?") || c == QLatin1String("[")) {
            pattern += QLatin1Char('[') + c + QLatin1Char(']');
        } else if (c.size() == 1 && c.at(0).unicode() < 128 && c.at(0).isLetter()) {
            pattern += QLatin1Char('[') + c.toLower() + c.toUpper() + QLatin1Char(']');
        } else {
            pattern += c;
        }
    }
    if (!mapped)
        return QVariant();
    return pattern + QLatin1Char('*');
}

Statement forMode(Mode mode, const QString& t, const TraditionalForms& traditionalForms) {
    const QString prefix = t + QLatin1Char('%');
    switch (mode) {
    case Mode::Character:
        return {QStringLiteral("select id as ID1,id as ID ,zi as 汉字 from ziindex  where zi=? limit 1"),
                {t}};
    case Mode::CodePoint:
        return {
            QStringLiteral("select id as ID,ucode as Ucode ,zi as 汉字 from ziindex  where ucode=? limit 1"),
            {upperAsciiLetters(t)}};
    case Mode::StrokeOrder:
        return {QStringLiteral("select id as ID ,bishun as 笔顺,zi as 汉字 from ziindex  where bishun like ? "
                               "order by bhs asc limit 2000"),
                {prefix}};
    case Mode::Wubi:
        return {QStringLiteral(
                    "select id as ID, wu86 as 五笔 ,zi as 汉字 from ziindex  where wu86 like ?  limit 2000"),
                {prefix}};
    case Mode::Cangjie:
        return {
            QStringLiteral("select id as ID,cj as 仓颉 ,zi as 汉字 from zidian  where cj like ?  limit 2000"),
            {prefix}};
    case Mode::FourCorner:
        return {
            QStringLiteral("select id as ID,fc as 四角,zi as 汉字 from zidian  where fc like ?  limit 2000"),
            {prefix}};
    case Mode::StrokeCount:
        return {QStringLiteral(
                    "select id as ID ,bhs as 笔画数,zi as 汉字 from ziindex  where bhs = ?  limit 2000"),
                {t}};
    case Mode::Explanation:
        return {QStringLiteral(
                    "select id as ID1, id as ID ,zi as 汉字 from zidian_jb  where jb like ? or jb glob ?  "
                    "order by id asc limit 2000"),
                {QLatin1Char('%') + t + QLatin1Char('%'), traditionalPattern(t, traditionalForms)}};
    case Mode::Pinyin:
        return {QStringLiteral(
                    "select id as ID,yin as 拼音 ,zi as 汉字 from zipy  where yin=? order by bhs asc "),
                {t}};
    case Mode::Radical:
        return {
            QStringLiteral("select id as ID,bs as 部首 ,zi as 汉字 from zidian  where bs=? order by id asc "),
            {t}};
    }
    return {};
}

QString searchText(const QString& boxText) {
    int begin = 0;
    int end = boxText.size();
    while (begin < end && boxText.at(begin).unicode() <= 32)
        ++begin;
    while (end > begin && boxText.at(end - 1).unicode() <= 32)
        --end;
    return boxText.mid(begin, end - begin);
}

} // namespace SearchStatements
