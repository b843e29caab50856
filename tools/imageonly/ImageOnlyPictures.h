#pragma once

#include "ImageOnlyCharacters.h"

#include <QFont>
#include <QString>
#include <functional>

// The pictures of the image-only characters, drawn at build time exactly as the program draws
// the glyph picture of a rare indexed character (100 x 100, the "KaiXinSong" face and its
// fallbacks), and laid out as "zi2/<id>.png" for the program to show from its own folder.
// Needs a QGuiApplication (the offscreen platform will do).
class ImageOnlyPictures {
public:
    static constexpr const char* kFamily = "KaiXinSong";
    static constexpr const char* kFolder = "zi2";

    ImageOnlyPictures();

    // Whether an installed face has the character; only such characters get a row.
    bool drawable(const QString& zi) const;

    // Empties `folder`'s pictures (ids may have moved since the last build), then draws one per
    // record. Returns how many were written.
    int drawAll(const QVector<ImageCharRecord>& records, const QString& folder,
                const std::function<void(const QString&)>& progress = {}) const;

private:
    QFont m_font;
};
