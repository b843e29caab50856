#pragma once

#include <QImage>
#include <QString>

// Draws one character with a named installed face into a 100 x 100 picture: 32-bit ARGB,
// transparent background, opaque black glyph, 65 points at 96 dpi. The character's ideographic
// em box (86.7 pixels square) stands centred in the picture, whichever face draws it: the named
// one, or the first face in fontconfig's order that has the character when the named one has
// not or draws it blank.
namespace GlyphPainter {

// A null image when no installed face (the named one or a fallback) draws the character, so
// that callers do not keep a blank picture for it.
QImage draw(const QString& text, const QString& family);

// Draws and saves as PNG at `path`. An existing file is never replaced. Returns true when the
// file exists afterwards. A missing folder or a character no face has: nothing is written.
bool drawToPng(const QString& text, const QString& family, const QString& path);

} // namespace GlyphPainter
