#include "WordLinks.h"

#include "EntryBody.h"

namespace WordLinks {

QString html(const QString& word, const std::function<bool(const QString&)>& isIndexed) {
    QString out;
    for (qsizetype i = 0; i < word.size(); ++i) {
        // A character outside the basic plane is one link, not two halves.
        const qsizetype length = word.at(i).isHighSurrogate() && i + 1 < word.size() ? 2 : 1;
        const QString character = word.mid(i, length);
        i += length - 1;
        const bool linked = character.at(0).unicode() > 0x7F && (!isIndexed || isIndexed(character));
        out += linked ? EntryBody::characterLink(character) : character.toHtmlEscaped();
    }
    return out;
}

} // namespace WordLinks
