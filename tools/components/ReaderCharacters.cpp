#include "ReaderCharacters.h"

#include "CharBlocks.h"

bool ReaderCharacters::isUnifiedIdeograph(char32_t cp) {
    return (cp >= 0x3400 && cp <= 0x4DBF) || (cp >= 0x4E00 && cp <= 0x9FFF) || (cp >= 0x20000 && cp <= 0x323AF);
}

void ReaderCharacters::add(const QString& character, int strokes) {
    if (strokes >= kMinimumStrokes && isUnifiedIdeograph(CharBlocks::singleCodePoint(character)))
        m_whole.insert(character);
}
