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
    void drawsCharacters_data();
    void drawsCharacters();
    void savedPictureIsPng();
    void existingFileIsKept();
    void nothingSavedWithoutFolderOrFace();
};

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

QTEST_MAIN(TestGlyph)
#include "tst_glyph.moc"
