#pragma once

#include <QFont>
#include <QString>
#include <optional>

// A face that really draws a text. The toolkit's own fallback takes the first face whose
// character map lists a character, and some faces list characters whose outlines are empty:
// the text is then drawn blank although other installed faces have it.
// Threading: user-interface thread (fontconfig and the toolkit's font database).
namespace FontFallback {

// Whether the faces the toolkit picks for `font` draw every character of `text` other than
// white space with ink.
bool drawsEveryCharacter(const QFont& font, const QString& text);

// `font` itself when it draws `text`; otherwise `font` with the first installed face, in
// fontconfig's order of preference for the font's family, that draws every character of it.
// Nothing when no face does.
std::optional<QFont> drawingFont(const QFont& font, const QString& text);
// drawingFont(), or `font` unchanged when no face draws `text`.
QFont forText(const QFont& font, const QString& text);

} // namespace FontFallback
