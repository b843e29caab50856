#include "ReaderCharacters.h"

#include "CharBlocks.h"

bool ReaderCharacters::isUnifiedIdeograph(char32_t cp) {
    return (cp >= 0x3400 && cp <= 0x4DBF) || (cp >= 0x4E00 && cp <= 0x9FFF) ||
           (cp >= 0x20000 && cp <= 0x323AF);
}

void ReaderCharacters::add(const QString& character, int strokes) {
    // The enclosure is a part where it frames the whole character (国 图), which the chosen
    // sequence names; anywhere a rule would add it, it is a small box (口 日 目 免).
    const char32_t cp = CharBlocks::singleCodePoint(character);
    if (cp == 0x56D7) // 囗
        return;
    if (strokes >= kMinimumStrokes && isUnifiedIdeograph(cp))
        m_whole.insert(character);
}

bool ReaderCharacters::isTyped(const QString& character) const {
    static const QSet<QString> twoStrokes = [] {
        QSet<QString> out;
        for (const QString& c :
             QStringLiteral("人入八儿几九刀力又十七乃卜匕厂了").split(QString(), Qt::SkipEmptyParts))
            out.insert(c);
        return out;
    }();
    return isWhole(character) || twoStrokes.contains(character);
}
