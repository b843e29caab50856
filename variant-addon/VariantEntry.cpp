/*
 * Maps each relation to the label its pages show, and each code point to its page name;
 * RelationCount has no label and gives an empty string.
 */
#include "VariantEntry.h"

QString VariantEntry::relationLabel(Relation relation) {
    switch (relation) {
    case Traditional:
        return QStringLiteral("繁体");
    case Simplified:
        return QStringLiteral("简体");
    case Semantic:
        return QStringLiteral("异体");
    case SpecializedSemantic:
        return QStringLiteral("特定语义变体");
    case Shape:
        return QStringLiteral("字形变体");
    case RelationCount:
        break;
    }
    return {};
}

QString VariantEntry::nameOf(char32_t codePoint) {
    // For example, 0x4E00 gives "4e00", and 0x2000B gives "2000b", which already has five digits.
    return QString::number(static_cast<uint>(codePoint), 16).rightJustified(4, QLatin1Char('0'));
}
