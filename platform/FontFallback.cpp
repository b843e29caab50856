/*
 * Finds a font that draws every non-space character of a text with visible ink. drawingFont first
 * tries the given font, judging each character by its first face's glyph or else by the faces the
 * toolkit's layout picks. It then asks fontconfig for the family's sorted faces whose character
 * sets list every code point, and tries each alone with font merging off. forText falls back to
 * the given font when none draws the text.
 */
#include "FontFallback.h"

#include <QGlyphRun>
#include <QPainterPath>
#include <QRawFont>
#include <QTextLayout>

#include <fontconfig/fontconfig.h>
#include <memory>

namespace FontFallback {

namespace {
struct PatternDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
struct FontSetDeleter {
    void operator()(FcFontSet* s) const { FcFontSetDestroy(s); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;
using FontSet = std::unique_ptr<FcFontSet, FontSetDeleter>;

// Glyph 0 is the font's missing-glyph, and a glyph with an empty bounding rectangle draws nothing,
// so both count as no ink.
bool hasInk(const QRawFont& raw, quint32 glyph) {
    return glyph != 0 && !raw.boundingRect(glyph).isEmpty();
}

bool drawsCharacter(const QFont& font, const QString& character) {
    // Most characters are in the first face: its glyph decides, without laying the text out.
    const QRawFont first = QRawFont::fromFont(font);
    if (first.isValid()) {
        const QList<quint32> glyphs = first.glyphIndexesForString(character);
        // One nonzero glyph means the first face maps the character, so that face's ink decides; a
        // character needing several glyphs goes to layout.
        if (glyphs.size() == 1 && glyphs.first() != 0)
            return hasInk(first, glyphs.first());
    }
    // Otherwise the toolkit's fallback picks the face: lay the text out to see which.
    QTextLayout layout(character, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    // No runs means the layout placed no glyph for the character, which counts as not drawn.
    if (runs.isEmpty())
        return false;
    for (const QGlyphRun& run : runs) {
        const QRawFont raw = run.rawFont();
        for (quint32 glyph : run.glyphIndexes())
            if (!hasInk(raw, glyph))
                return false;
    }
    return true;
}

// The faces fontconfig would offer for the family, best first, that list every code point.
QStringList candidateFamilies(const QString& family, const QList<uint>& codePoints) {
    QStringList families;
    Pattern pattern(FcPatternCreate());
    const QByteArray name = family.toUtf8();
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(name.constData()));
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    // FcFalse keeps faces that add no new coverage in the sorted list; a null result means no
    // list, and the empty list is returned.
    FontSet sorted(FcFontSort(nullptr, pattern.get(), FcFalse, nullptr, &result));
    if (!sorted)
        return families;
    for (int i = 0; i < sorted->nfont; ++i) {
        FcCharSet* charset = nullptr;
        if (FcPatternGetCharSet(sorted->fonts[i], FC_CHARSET, 0, &charset) != FcResultMatch)
            continue;
        bool listsAll = true;
        // A face must list every code point: with code points A and B, a face listing only A is
        // skipped.
        for (uint cp : codePoints)
            listsAll = listsAll && FcCharSetHasChar(charset, cp);
        FcChar8* candidate = nullptr;
        if (listsAll && FcPatternGetString(sorted->fonts[i], FC_FAMILY, 0, &candidate) == FcResultMatch) {
            const QString text = QString::fromUtf8(reinterpret_cast<const char*>(candidate));
            // Several faces of one family can appear in the sorted list; only its first,
            // best-placed appearance is kept.
            if (!families.contains(text))
                families << text;
        }
    }
    return families;
}

QStringList inkedCharacters(const QString& text) {
    QStringList characters;
    for (uint cp : text.toUcs4()) {
        const char32_t c = cp;
        // Spaces draw no ink, so they are left out of every check; a text of only spaces counts as
        // drawn.
        if (!QChar::isSpace(cp))
            characters << QString::fromUcs4(&c, 1);
    }
    return characters;
}
} // namespace

bool drawsEveryCharacter(const QFont& font, const QString& text) {
    for (const QString& character : inkedCharacters(text))
        if (!drawsCharacter(font, character))
            return false;
    return true;
}

std::optional<QFont> drawingFont(const QFont& font, const QString& text) {
    if (drawsEveryCharacter(font, text))
        return font;
    const QStringList characters = inkedCharacters(text);
    QList<uint> codePoints;
    for (const QString& character : characters)
        codePoints << character.toUcs4().constFirst();
    for (const QString& family : candidateFamilies(font.family(), codePoints)) {
        QFont candidate = font;
        candidate.setFamilies({family});
        // Only the face itself: the toolkit's fallback is what left the text blank.
        candidate.setStyleStrategy(QFont::StyleStrategy(candidate.styleStrategy() | QFont::NoFontMerging));
        if (drawsEveryCharacter(candidate, text))
            return candidate;
    }
    return std::nullopt;
}

QFont forText(const QFont& font, const QString& text) {
    return drawingFont(font, text).value_or(font);
}

} // namespace FontFallback
