#pragma once

#include <QString>
#include <QStringList>

namespace TextCharacters {

// The characters of `text` in order, each as a text of its own: a high surrogate takes the next
// unit with it, whatever that unit is, so a character outside the basic plane stays whole; one
// left at the very end stands alone.
inline QStringList split(const QString& text) {
    QStringList out;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        out.append(text.mid(i, length));
        i += length;
    }
    return out;
}

} // namespace TextCharacters
