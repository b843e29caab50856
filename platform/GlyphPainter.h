#pragma once

#include <QImage>
#include <QString>

// Draws one character with a named installed face into a 100 x 100 picture: 32-bit ARGB,
// transparent background, opaque black glyph, 65 points at 96 dpi, the layout box's top-left
// corner at (-7, 2).
namespace GlyphPainter {

// A null image when no installed face (the named one or a fallback) has the character, so that
// callers do not keep a blank picture for it.
QImage draw(const QString& text, const QString& family);

// Draws and saves as PNG at `path`. An existing file is never replaced. Returns true when the
// file exists afterwards. A missing folder or a character no face has: nothing is written.
bool drawToPng(const QString& text, const QString& family, const QString& path);

} // namespace GlyphPainter
