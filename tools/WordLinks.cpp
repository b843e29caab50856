#include "WordLinks.h"

#include "EntryBody.h"
#include "TextCharacters.h"

namespace WordLinks {

QString html(const QString& word, const std::function<bool(const QString&)>& isIndexed) {
    QString out;
    // A character outside the basic plane is one link, not two halves.
    for (const QString& character : TextCharacters::split(word)) {
        const bool linked = character.at(0).unicode() > 0x7F && (!isIndexed || isIndexed(character));
        out += linked ? EntryBody::characterLink(character) : character.toHtmlEscaped();
    }
    return out;
}

} // namespace WordLinks
