#pragma once

#include <QString>

// A character link inside an entry page: "javascript:gotozi('字');" looks the character up by
// its text, "javascript:gotozi2('6C5F');" by its code point. Any address that merely contains
// "gotozi" is read the same way and usually finds nothing.
struct InPageLink {
    bool isLink = false;
    QString column; // "zi" or "ucode"
    QString key;

    // The key is neither decoded, trimmed nor escaped: text after "');" stays in it.
    static InPageLink parse(const QString& address);
    // The lookup statement; the key is its one parameter.
    QString statement() const;
};
