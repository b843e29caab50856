#include "ImageOnlyPictures.h"

#include "FontFallback.h"
#include "GlyphPainter.h"
#include "StagedFolder.h"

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
    // Drawn beside the folder and swapped in at the end: a build stopped half-way leaves the
    // pictures of the last complete one, never a folder half full.
    StagedFolder staged(folder);
    const QDir dir(staged.path());
    int written = 0;
    for (const ImageCharRecord& r : records) {
        const QString path = dir.filePath(QString::number(r.id) + QStringLiteral(".png"));
        if (GlyphPainter::drawToPng(r.zi, QString::fromLatin1(kFamily), path))
            ++written;
        if (progress && written > 0 && written % 2000 == 0)
            progress(QStringLiteral("  %1 of %2 pictures").arg(written).arg(records.size()));
    }
    staged.commit();
    return written;
}
