/*
 * Draws the image-only characters as PNG pictures in one face. drawable() tells build() which
 * characters that face can draw, and drawAll() renders each record to "<id>.png" and returns how
 * many were written.
 */
#include "ImageOnlyPictures.h"

#include "FontFallback.h"
#include "GlyphPainter.h"

#include <QDir>

namespace {
QFont pictureFont() {
    QFont font(QString::fromLatin1(ImageOnlyPictures::kFamily));
    font.setPointSizeF(65.0);
    return font;
}
} // namespace

ImageOnlyPictures::ImageOnlyPictures() : m_font(pictureFont()) {}

bool ImageOnlyPictures::drawable(const QString& zi) const {
    // The face the drawing takes, which passes over faces that list the character with an
    // empty outline.
    return zi.toUcs4().size() == 1 && FontFallback::drawingFont(m_font, zi).has_value();
}

int ImageOnlyPictures::drawAll(const QVector<ImageCharRecord>& records, const QString& folder,
                               const std::function<void(const QString&)>& progress) const {
    QDir dir(folder);
    // If the folder cannot be made, nothing is drawn and 0 is returned.
    if (!dir.mkpath(QStringLiteral(".")))
        return 0;
    // Old pictures are removed first, so ids from an earlier run leave no stale files.
    for (const QString& name : dir.entryList({QStringLiteral("*.png")}, QDir::Files))
        dir.remove(name);
    int written = 0;
    for (const ImageCharRecord& r : records) {
        const QString path = dir.filePath(QString::number(r.id) + QStringLiteral(".png"));
        if (GlyphPainter::drawToPng(r.zi, QString::fromLatin1(kFamily), path))
            ++written;
        // Progress is reported at each multiple of 2000 pictures written.
        if (progress && written > 0 && written % 2000 == 0)
            progress(QStringLiteral("  %1 of %2 pictures").arg(written).arg(records.size()));
    }
    return written;
}
