/*
 * Maps each search mode to two fixed texts: a short example for the empty search box and the hint
 * shown when that mode finds nothing. Both switches list every Mode value with no default case,
 * and an unlisted value reaches the empty string after the switch.
 */
#include "SearchHints.h"

namespace SearchHints {

using SearchStatements::Mode;

// The examples fit the search box: a few characters, found in the dictionary as written.
QString example(Mode mode) {
    switch (mode) {
    case Mode::Character:
        return QStringLiteral("例：江 或 江河");
    case Mode::CodePoint:
        return QStringLiteral("例：6C5F");
    case Mode::StrokeOrder:
        return QStringLiteral("例：44112");
    case Mode::Wubi:
        return QStringLiteral("例：iag");
    case Mode::Cangjie:
        return QStringLiteral("例：em");
    case Mode::FourCorner:
        return QStringLiteral("例：3111");
    case Mode::StrokeCount:
        return QStringLiteral("例：6");
    case Mode::Explanation:
        return QStringLiteral("例：river");
    case Mode::Pinyin:
        return QStringLiteral("例：jiang1");
    case Mode::Radical:
        return QStringLiteral("例：氵 或 水");
    case Mode::Components:
        return QStringLiteral("例：木口");
    }
    // Reached only for a value outside the listed enumerators; the caller then gets an empty
    // example.
    return QString();
}

QString notFoundHint(Mode mode) {
    switch (mode) {
    case Mode::Character:
        return QStringLiteral(
            "请输入汉字本身，可一次输入几个，如“江河”。要按读音、部首或编码查字，请先选相应的检索方式。");
    case Mode::CodePoint:
        return QStringLiteral("请输入码位，如 6C5F、U+6C5F、0x6C5F，或十进制的 27743。");
    case Mode::StrokeOrder:
        // Strokes go in as digits 1 to 5 in writing order; a prefix is enough because
        // SearchStatements matches this mode with like and a trailing %.
        return QStringLiteral(
            "请按笔顺输入笔画的数字：横1、竖2、撇3、点4、折5，如“江”为 441121；可只输入开头几笔。");
    case Mode::Wubi:
        // Wubi, Cangjie and four-corner codes are likewise matched as prefixes, so the hints ask
        // for the code's beginning.
        return QStringLiteral("请输入五笔86版编码的开头，如“江”为 iag。");
    case Mode::Cangjie:
        return QStringLiteral("请输入仓颉编码的开头（字母），如“江”为 em。");
    case Mode::FourCorner:
        return QStringLiteral("请输入四角号码的开头，如“江”为 3111。");
    case Mode::StrokeCount:
        return QStringLiteral("请输入笔画总数（数字），如 6。");
    case Mode::Explanation:
        // Explanation text is matched anywhere in the explanation, not only at its start.
        return QStringLiteral("反查按解释中的文字查字，解释多为英文，如 river、water。");
    case Mode::Pinyin:
        // Pinyin is compared for equality after SearchTextRules::pinyin, so a whole syllable is
        // needed, unlike the code modes.
        return QStringLiteral("请输入一个音节的拼音，可带声调数字或声调符号，如 jiang、jiang1、jiāng；"
                              "ü 可写作 v、u: 或 ü，如 nv3、nü3。");
    case Mode::Radical:
        return QStringLiteral("请输入部首，如 水 或 氵；也可点“部首”按钮从表中选取。");
    case Mode::Components:
        return QStringLiteral("请输入字中含有的部件，如 木口；也可点“部件”按钮从表中选取。"
                              "部件较多时不易同时出现在一个字中，可减少几个再试。");
    }
    return QString();
}

} // namespace SearchHints
