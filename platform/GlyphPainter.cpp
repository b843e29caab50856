#include "GlyphPainter.h"

#include "FontFallback.h"

#include <QFileInfo>
#include <QFont>
#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>
#include <QSaveFile>
#include <QTextLayout>
#include <QtEndian>

namespace GlyphPainter {

namespace {
constexpr int kSize = 100;
constexpr qreal kPoints = 65.0;
// 96 dots per inch, in the unit QImage keeps.
constexpr int kDotsPerMeter = 3780;

// The ideographic em box of a face, in font units above the baseline (bottom is negative).
struct EmBox {
    qreal top = 0;
    qreal bottom = 0;
};

qint16 int16At(const QByteArray& table, int offset) {
    return offset >= 0 && offset + 2 <= table.size() ? qFromBigEndian<qint16>(table.constData() + offset) : 0;
}

quint16 uint16At(const QByteArray& table, int offset) {
    return quint16(int16At(table, offset));
}

// The 'ideo' (and 'idtp' where given) baselines of the horizontal axis of the BASE table, for
// the Han script or, failing that, the first script listed.
bool emBoxFromBaseTable(const QByteArray& base, qreal unitsPerEm, EmBox* box) {
    const int axis = uint16At(base, 4);
    if (base.size() < 8 || axis == 0)
        return false;
    const int tagList = axis + uint16At(base, axis);
    const int scriptList = axis + uint16At(base, axis + 2);
    if (tagList == axis || scriptList == axis)
        return false;
    const int tagCount = uint16At(base, tagList);
    int ideo = -1;
    int idtp = -1;
    for (int i = 0; i < tagCount; ++i) {
        const QByteArray tag = base.mid(tagList + 2 + 4 * i, 4);
        if (tag == "ideo")
            ideo = i;
        else if (tag == "idtp")
            idtp = i;
    }
    const int scriptCount = uint16At(base, scriptList);
    if (ideo < 0 || scriptCount == 0)
        return false;
    int script = scriptList + uint16At(base, scriptList + 4);
    for (int i = 0; i < scriptCount; ++i)
        if (base.mid(scriptList + 2 + 6 * i, 4) == "hani")
            script = scriptList + uint16At(base, scriptList + 2 + 6 * i + 4);
    const int values = script + uint16At(base, script);
    if (values == script || uint16At(base, values + 2) <= ideo)
        return false;
    auto coordinate = [&](int index) {
        return int16At(base, values + uint16At(base, values + 4 + 2 * index) + 2);
    };
    box->bottom = coordinate(ideo);
    box->top = idtp >= 0 && idtp < uint16At(base, values + 2) ? coordinate(idtp) : box->bottom + unitsPerEm;
    return true;
}

// Faces without a BASE table: the typographic or the horizontal-header ascent and descent when
// they span exactly one em, which is how CJK faces mark their em box; otherwise an em box
// centred between the header's ascent and descent.
EmBox ideographicEmBox(const QRawFont& face) {
    const qreal em = face.unitsPerEm();
    EmBox box;
    if (emBoxFromBaseTable(face.fontTable("BASE"), em, &box))
        return box;
    const QByteArray os2 = face.fontTable("OS/2");
    const QByteArray hhea = face.fontTable("hhea");
    const qreal typoAscender = int16At(os2, 68);
    const qreal typoDescender = int16At(os2, 70);
    const qreal ascender = int16At(hhea, 4);
    const qreal descender = int16At(hhea, 6);
    if (os2.size() >= 72 && typoAscender - typoDescender == em)
        return {typoAscender, typoDescender};
    if (hhea.size() >= 8 && ascender - descender == em)
        return {ascender, descender};
    const qreal centre = hhea.size() >= 8 ? (ascender + descender) / 2 : em * 0.38;
    return {centre + em / 2, centre - em / 2};
}
} // namespace

QImage draw(const QString& text, const QString& family) {
    QImage image(kSize, kSize, QImage::Format_ARGB32);
    image.setDotsPerMeterX(kDotsPerMeter);
    image.setDotsPerMeterY(kDotsPerMeter);
    image.fill(Qt::transparent);

    QFont requested(family);
    requested.setPointSizeF(kPoints);
    // A face the toolkit would pick but whose outline is empty is passed over for one that draws.
    const std::optional<QFont> font = FontFallback::drawingFont(requested, text);
    if (text.isEmpty() || !font)
        return QImage();

    QTextLayout layout(text, *font, &image);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();

    // The layout's box is 65 points square at 96 dpi, centred in the picture. Each face puts its
    // em box at its own height above the baseline, so each run gets the baseline that brings
    // its face's ideographic em box into that square, whichever face the toolkit took.
    QPainter painter(&image);
    painter.setPen(QColor(0, 0, 0, 255));
    for (QGlyphRun run : runs) {
        const QRawFont face = run.rawFont();
        const qreal scale = face.pixelSize() / face.unitsPerEm();
        const qreal emPixels = face.pixelSize();
        const qreal margin = (kSize - emPixels) / 2.0;
        const EmBox box = ideographicEmBox(face);
        QList<QPointF> positions = run.positions();
        for (QPointF& p : positions)
            p.setY(0);
        run.setPositions(positions);
        painter.drawGlyphRun(QPointF(margin, margin + box.top * scale), run);
    }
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
