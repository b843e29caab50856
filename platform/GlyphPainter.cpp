#include "GlyphPainter.h"

#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QSaveFile>

namespace GlyphPainter {

namespace {
constexpr int kSize = 100;
constexpr qreal kPoints = 65.0;
constexpr qreal kOriginX = -7.0;
constexpr qreal kOriginY = 2.0;
// 96 dots per inch, in the unit QImage keeps.
constexpr int kDotsPerMeter = 3780;

bool everyCharacterDrawable(const QFontMetricsF& metrics, const QString& text) {
    const QList<uint> codePoints = text.toUcs4();
    for (uint cp : codePoints)
        if (!metrics.inFontUcs4(cp))
            return false;
    return !codePoints.isEmpty();
}
} // namespace

QImage draw(const QString& text, const QString& family) {
    QImage image(kSize, kSize, QImage::Format_ARGB32);
    image.setDotsPerMeterX(kDotsPerMeter);
    image.setDotsPerMeterY(kDotsPerMeter);
    image.fill(Qt::transparent);

    QFont font(family);
    font.setPointSizeF(kPoints);
    QPainter painter(&image);
    painter.setFont(font);
    const QFontMetricsF metrics(painter.font(), &image);
    // inFontUcs4 asks the fallback faces too: a character that none of them has would only
    // give the missing-glyph box.
    if (!everyCharacterDrawable(metrics, text))
        return QImage();

    // The layout box starts at the origin; a generic layout box leaves a sixth of an em before
    // the first glyph, and the first line's baseline lies one ascent below the box's top.
    const qreal em = metrics.height() > 0 ? font.pointSizeF() * kDotsPerMeter * 0.0254 / 72.0 : 0;
    painter.setPen(QColor(0, 0, 0, 255));
    painter.drawText(QPointF(kOriginX + em / 6.0, kOriginY + metrics.ascent()), text);
    painter.end();
    return image;
}

bool drawToPng(const QString& text, const QString& family, const QString& path) {
    if (QFileInfo::exists(path))
        return true;
    const QImage image = draw(text, family);
    if (image.isNull())
        return false;
    // Written under a temporary name first: a half-written picture is never cached.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (!image.save(&file, "PNG"))
        return false;
    return file.commit();
}

} // namespace GlyphPainter
