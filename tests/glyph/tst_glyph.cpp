#include "FontRules.h"
#include "GlyphPainter.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Number of opaque black pixels, and whether every other pixel is fully transparent.
int blackPixels(const QImage& image, bool* restTransparent) {
    int black = 0;
    *restTransparent = true;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (qAlpha(p) == 255 && qRed(p) == 0 && qGreen(p) == 0 && qBlue(p) == 0)
                ++black;
            else if (qRed(p) != 0 || qGreen(p) != 0 || qBlue(p) != 0)
                *restTransparent = false;
        }
    return black;
}
// The painted pixels' bounding box.
QRect inkBox(const QImage& image) {
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0)
                box |= QRect(x, y, 1, 1);
    return box;
}
} // namespace

class TestGlyph : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void drawsCharacters_data();
    void drawsCharacters();
    void savedPictureIsPng();
    void existingFileIsKept();
    void nothingSavedWithoutFolderOrFace();
    void emBoxCentredWhateverTheFace_data();
    void emBoxCentredWhateverTheFace();
    void blankFaceFallsBack();
};

void TestGlyph::initTestCase() {
    QVERIFY(FontRules::load(QStringLiteral(QINGWU_FONT_RULES)));
}

void TestGlyph::drawsCharacters_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("family");
    QTest::newRow("common face") << QStringLiteral("江") << QStringLiteral("楷体");
    QTest::newRow("wide-coverage face") << QStringLiteral("䶵") << QStringLiteral("KaiXinSong");
    QTest::newRow("supplementary plane") << QStringLiteral("𠀀") << QStringLiteral("KaiXinSong");
}

void TestGlyph::drawsCharacters() {
    QFETCH(QString, text);
    QFETCH(QString, family);
    const QImage image = GlyphPainter::draw(text, family);
    QVERIFY2(!image.isNull(), "no installed face has the character");
    QCOMPARE(image.size(), QSize(100, 100));
    QVERIFY(image.hasAlphaChannel());
    QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
    bool restTransparent = false;
    QVERIFY(blackPixels(image, &restTransparent) > 100);
    QVERIFY(restTransparent);
    // One glyph, most of the picture: a surrogate pair drawn as two halves would not fill it.
    const QRect box = inkBox(image);
    QVERIFY2(box.width() > 40 && box.height() > 40,
             qPrintable(QStringLiteral("%1x%2").arg(box.width()).arg(box.height())));
}

void TestGlyph::savedPictureIsPng() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("7776.png"));
    QVERIFY(GlyphPainter::drawToPng(QStringLiteral("江"), QStringLiteral("楷体"), path));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QVERIFY(f.read(8).startsWith("\x89PNG"));
    const QImage loaded(path);
    QCOMPARE(loaded.size(), QSize(100, 100));
    QVERIFY(loaded.hasAlphaChannel());
}

void TestGlyph::existingFileIsKept() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("1.png"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("not a picture");
    f.close();
    QVERIFY(GlyphPainter::drawToPng(QStringLiteral("一"), QStringLiteral("楷体"), path));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("not a picture"));
}

void TestGlyph::nothingSavedWithoutFolderOrFace() {
    QTemporaryDir dir;
    const QString missingFolder = dir.filePath(QStringLiteral("hanzi/1.png"));
    QVERIFY(!GlyphPainter::drawToPng(QStringLiteral("一"), QStringLiteral("楷体"), missingFolder));
    QVERIFY(!QFile::exists(missingFolder));
    // A noncharacter, which no face maps (private-use points are not safe: some Han faces fill
    // them): nothing is cached, so a later try with a face installed can still succeed.
    const QString noFace = dir.filePath(QStringLiteral("2.png"));
    QVERIFY(!GlyphPainter::drawToPng(QString(QChar(0xFDD0)), QStringLiteral("楷体"), noFace));
    QVERIFY(!QFile::exists(noFace));
}

void TestGlyph::emBoxCentredWhateverTheFace_data() {
    QTest::addColumn<QString>("text");
    // Characters that fill their em box evenly on every side.
    QTest::newRow("口") << QStringLiteral("口");
    QTest::newRow("国") << QStringLiteral("国");
}

void TestGlyph::emBoxCentredWhateverTheFace() {
    QFETCH(QString, text);
    // Two kai faces whose ascents differ by a quarter of an em: TW-Kai rises 0.80 em above the
    // baseline and marks its em box by its typographic ascent and descent; LXGW WenKai (what
    // "楷体" maps to) rises 1.03 em and gives its em box in a baseline table. Placed by their
    // ascents, the same character stood 13 pixels higher in one than in the other.
    QPointF centres[2];
    QString where;
    const QString faces[2] = {QStringLiteral("TW-Kai"), QStringLiteral("楷体")};
    for (int i = 0; i < 2; ++i) {
        const QImage image = GlyphPainter::draw(text, faces[i]);
        QVERIFY(!image.isNull());
        const QRect ink = inkBox(image);
        centres[i] = QRectF(ink).center();
        where += QStringLiteral("%1: ink %2,%3 %4x%5; ")
                     .arg(faces[i])
                     .arg(ink.x())
                     .arg(ink.y())
                     .arg(ink.width())
                     .arg(ink.height());
        // The em box is 86.7 px square with 6.7 px around it: the ink keeps clear of the edges
        // and its centre lies near the picture's.
        QVERIFY2(ink.top() >= 3 && ink.left() >= 3 && ink.bottom() <= 96 && ink.right() <= 96,
                 qPrintable(where));
        QVERIFY2(qAbs(centres[i].x() - 49.5) <= 5 && qAbs(centres[i].y() - 49.5) <= 5, qPrintable(where));
    }
    QVERIFY2((centres[0] - centres[1]).manhattanLength() <= 6, qPrintable(where));
}

void TestGlyph::blankFaceFallsBack() {
    // This face lists U+20089 with an empty outline; another face draws the picture.
    const QImage image = GlyphPainter::draw(QStringLiteral("𠂉"), QStringLiteral("AR PL UKai CN"));
    QVERIFY(!image.isNull());
    bool restTransparent = false;
    QVERIFY(blackPixels(image, &restTransparent) > 100);
}

QTEST_MAIN(TestGlyph)
#include "tst_glyph.moc"
