#include "SearchTextRules.h"

#include <QHash>
#include <QRegularExpression>

#include <cstring>

namespace SearchTextRules {

namespace {

// What people type between characters or components: blanks, punctuation (，、。 too) and signs
// such as + and =. Symbols of other kinds stay: strokes (㇇) and radical signs (⺡) are
// components.
bool isSeparator(char32_t c) {
    switch (QChar::category(c)) {
    case QChar::Separator_Space:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
    case QChar::Other_Control:
    case QChar::Punctuation_Connector:
    case QChar::Punctuation_Dash:
    case QChar::Punctuation_Open:
    case QChar::Punctuation_Close:
    case QChar::Punctuation_InitialQuote:
    case QChar::Punctuation_FinalQuote:
    case QChar::Punctuation_Other:
    case QChar::Symbol_Math:
    case QChar::Symbol_Currency:
    case QChar::Symbol_Modifier:
        return true;
    default:
        return false;
    }
}

// The characters of a text that are not separators, a surrogate pair kept whole.
QStringList pieces(const QString& text) {
    QStringList out;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString piece = text.mid(i, length);
        if (!isSeparator(piece.toUcs4().value(0)))
            out.append(piece);
        i += length;
    }
    return out;
}

bool allOf(const QString& text, const char* digits) {
    if (text.isEmpty())
        return false;
    for (const QChar c : text)
        if (c.unicode() > 0x7F || !std::strchr(digits, c.toLatin1()))
            return false;
    return true;
}

QString codeText(uint value) {
    return QString::number(value, 16).toUpper().rightJustified(4, QLatin1Char('0'));
}

QString upperAsciiLetters(QString text) {
    for (QChar& c : text)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    return text;
}

// Variant forms of radicals, as people type them or pickers elsewhere give them, with the
// radicals they stand for, written as the dictionary writes its radicals. The simplified
// radicals (讠, 钅, …) are radicals of the dictionary themselves; they also find the characters
// filed under the full form. Kangxi radical signs (⽔) need no row: they fold to their ideograph.
const char* const kRadicalFormRows[][2] = {
    {"氵", "水"}, {"⺡", "水"}, {"氺", "水"}, {"⺢", "水"}, {"扌", "手"}, {"⺘", "手"}, {"亻", "人"},
    {"⺅", "人"}, {"忄", "心"}, {"⺖", "心"}, {"⺗", "心"}, {"讠", "言"}, {"⻈", "言"}, {"訁", "言"},
    {"钅", "金"}, {"⻐", "金"}, {"釒", "金"}, {"饣", "食"}, {"⻠", "食"}, {"飠", "食"}, {"⻟", "食"},
    {"纟", "糸"}, {"⺯", "糸"}, {"糹", "糸"}, {"⺰", "糸"}, {"艹", "艸"}, {"⺾", "艸"}, {"⺿", "艸"},
    {"⻀", "艸"}, {"卄", "艸"}, {"辶", "辵"}, {"⻌", "辵"}, {"⻍", "辵"}, {"⻎", "辵"}, {"刂", "刀"},
    {"⺉", "刀"}, {"阝", "阜"}, {"阝", "邑"}, {"⻖", "阜"}, {"⻏", "邑"}, {"犭", "犬"}, {"⺨", "犬"},
    {"礻", "示"}, {"⺭", "示"}, {"衤", "衣"}, {"⻂", "衣"}, {"灬", "火"}, {"⺣", "火"}, {"爫", "爪"},
    {"⺤", "爪"}, {"罒", "网"}, {"⺫", "网"}, {"罓", "网"}, {"⺲", "网"}, {"⺳", "网"}, {"王", "玉"},
    {"⺩", "玉"}, {"⺼", "肉"}, {"月", "肉"}, {"牜", "牛"}, {"⺧", "牛"}, {"攵", "攴"}, {"⺙", "攴"},
    {"尣", "尢"}, {"⺐", "尢"}, {"兀", "尢"}, {"旡", "无"}, {"⺛", "无"}, {"歺", "歹"}, {"⺞", "歹"},
    {"覀", "襾"}, {"⻃", "襾"}, {"西", "襾"}, {"耂", "老"}, {"⺹", "老"}, {"⺶", "羊"}, {"⺷", "羊"},
    {"⺮", "竹"}, {"𥫗", "竹"}, {"户", "戶"}, {"戸", "戶"}, {"川", "巛"}, {"⻊", "足"}, {"𧾷", "足"},
    {"彑", "彐"}, {"⺔", "彐"}, {"⺌", "小"}, {"⺍", "小"}, {"镸", "長"}, {"丬", "爿"}, {"见", "見"},
    {"贝", "貝"}, {"车", "車"}, {"长", "長"}, {"门", "門"}, {"韦", "韋"}, {"页", "頁"}, {"风", "風"},
    {"飞", "飛"}, {"马", "馬"}, {"鱼", "魚"}, {"鸟", "鳥"}, {"卤", "鹵"}, {"麦", "麥"}, {"黄", "黃"},
    {"黾", "黽"}, {"齐", "齊"}, {"齿", "齒"}, {"龙", "龍"}, {"龟", "龜"},
};

const QHash<QString, QStringList>& radicalForms() {
    static const QHash<QString, QStringList> forms = [] {
        QHash<QString, QStringList> table;
        for (const auto& row : kRadicalFormRows)
            table[QString::fromUtf8(row[0])].append(QString::fromUtf8(row[1]));
        return table;
    }();
    return forms;
}

} // namespace

QStringList characters(const QString& text) {
    QStringList out;
    for (const QString& piece : pieces(text)) {
        if (out.size() == kMaxValues)
            break;
        if (!out.contains(piece))
            out.append(piece);
    }
    if (out.isEmpty())
        out.append(text);
    return out;
}

QStringList codePoints(const QString& text) {
    QString digits = text;
    bool prefixed = false;
    for (const char* prefix : {"U+", "u+", "0x", "0X"}) {
        if (digits.startsWith(QLatin1String(prefix))) {
            digits = digits.mid(2);
            prefixed = true;
            break;
        }
    }
    // At most six digits: U+10FFFF is the last code point.
    if (digits.size() > 6 || !allOf(digits, "0123456789abcdefABCDEF"))
        return {upperAsciiLetters(text)};
    QStringList out;
    const uint hex = digits.toUInt(nullptr, 16);
    if (hex <= 0x10FFFF)
        out.append(codeText(hex));
    if (!prefixed && allOf(digits, "0123456789")) {
        const uint decimal = digits.toUInt();
        if (decimal <= 0x10FFFF && !out.contains(codeText(decimal)))
            out.append(codeText(decimal));
    }
    if (out.isEmpty())
        out.append(upperAsciiLetters(text));
    return out;
}

QString pinyin(const QString& text) {
    QString reading = text.toLower().normalized(QString::NormalizationForm_C);
    reading.replace(QLatin1String("u:"), QStringLiteral("ü"));
    // A tone mark (grave, acute, macron, caron), on ü or any other vowel: the reading is written
    // as the marked readings are.
    static const QRegularExpression marked(QStringLiteral("[\\x{0300}\\x{0301}\\x{0304}\\x{030C}]"));
    if (reading.normalized(QString::NormalizationForm_D).contains(marked)) {
        reading.replace(QLatin1Char('v'), QStringLiteral("ü"));
        return reading.normalized(QString::NormalizationForm_C);
    }
    reading.replace(QStringLiteral("ü"), QStringLiteral("v"));
    // nyu, lyu: ü as some input methods spell it. nue, lue: ü before e, which has no plain u
    // after n and l.
    static const QRegularExpression yuStyle(QStringLiteral("^([nl])yu"));
    reading.replace(yuStyle, QStringLiteral("\\1v"));
    static const QRegularExpression ueStyle(QStringLiteral("^([nl])ue"));
    reading.replace(ueStyle, QStringLiteral("\\1ve"));
    return reading;
}

QStringList radicals(const QString& text) {
    QStringList out{text};
    // Kangxi radical signs and compatibility ideographs fold to the ideograph.
    const QString folded = text.normalized(QString::NormalizationForm_KC);
    if (!out.contains(folded))
        out.append(folded);
    for (const QString& radical : radicalForms().value(folded))
        if (!out.contains(radical))
            out.append(radical);
    return out;
}

QStringList sideForms(const QString& radical) {
    // Asked for each of the radical picker's entries as it is filled at start-up: the rows are
    // gathered by radical once, not decoded again for every entry.
    static const QHash<QString, QStringList> forms = [] {
        QHash<QString, QStringList> table;
        for (const auto& row : kRadicalFormRows) {
            const QString form = QString::fromUtf8(row[0]);
            const char32_t first = form.toUcs4().value(0);
            // Radical signs (U+2E80 to U+2FDF) stand for the forms below but few faces draw them.
            const bool sign = first >= 0x2E80 && first <= 0x2FDF;
            QStringList& listed = table[QString::fromUtf8(row[1])];
            if (!sign && !listed.contains(form))
                listed.append(form);
        }
        return table;
    }();
    return forms.value(radical);
}

QString components(const QString& text) {
    const QString joined = pieces(text).join(QString());
    return joined.isEmpty() ? text : joined;
}

} // namespace SearchTextRules
