#include "FontFallback.h"
#include "FontRules.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

// Rare characters of the component picker: several faces list them, and one of them (the
// first the toolkit falls back to for a Han text) has only empty outlines for them.
class TestFontFallback : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void blankFaceIsPassedOver_data();
    void blankFaceIsPassedOver();
    void faceThatDrawsIsKept_data();
    void faceThatDrawsIsKept();
    void noFaceDraws();
};

namespace {
QFont sized(const QString& family) {
    QFont font(family);
    font.setPixelSize(16);
    return font;
}
} // namespace

void TestFontFallback::initTestCase() {
    QVERIFY(FontRules::load(QStringLiteral(QINGWU_FONT_RULES)));
}

void TestFontFallback::blankFaceIsPassedOver_data() {
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("face");
    // Through the program's name: the next face its rules prefer.
    QTest::newRow("U+20089 by name") << "KaiXinSong"
                                     << "𠂉"
                                     << "TW-Kai-Ext-B";
    QTest::newRow("U+215D7 by name") << "KaiXinSong"
                                     << "𡗗"
                                     << "TW-Kai-Ext-B";
    // The blank face asked for directly: any face that draws.
    QTest::newRow("blank face itself") << "AR PL UKai CN"
                                       << "𠂉" << QString();
    QTest::newRow("two characters") << "KaiXinSong"
                                    << "𠂉𡗗"
                                    << "TW-Kai-Ext-B";
}

void TestFontFallback::blankFaceIsPassedOver() {
    QFETCH(QString, family);
    QFETCH(QString, text);
    QFETCH(QString, face);
    const QFont requested = sized(family);
    QVERIFY2(!FontFallback::drawsEveryCharacter(requested, text), "the toolkit's own choice draws it");
    const QFont chosen = FontFallback::forText(requested, text);
    QVERIFY(FontFallback::drawsEveryCharacter(chosen, text));
    QCOMPARE(chosen.pixelSize(), 16);
    if (!face.isEmpty())
        QCOMPARE(chosen.families(), QStringList{face});
    // And the pixels say so.
    QImage image(64, 32, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(chosen);
    painter.setPen(Qt::black);
    painter.drawText(image.rect(), Qt::AlignCenter, text);
    painter.end();
    int ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ink += qGray(image.pixel(x, y)) < 128;
    QVERIFY2(ink >= 10, qPrintable(QString::number(ink)));
}

void TestFontFallback::faceThatDrawsIsKept_data() {
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("text");
    QTest::newRow("common character") << "KaiXinSong"
                                      << "江";
    QTest::newRow("radical in a Latin face") << "Tahoma"
                                             << "亻";
    QTest::newRow("blanks only") << "KaiXinSong"
                                 << " ";
    QTest::newRow("number") << "KaiXinSong"
                            << "13+";
}

void TestFontFallback::faceThatDrawsIsKept() {
    QFETCH(QString, family);
    QFETCH(QString, text);
    const QFont requested = sized(family);
    QVERIFY(FontFallback::drawsEveryCharacter(requested, text));
    QCOMPARE(FontFallback::forText(requested, text), requested);
}

void TestFontFallback::noFaceDraws() {
    // A noncharacter: no face maps it, and the font is left as it was.
    const QString text(QChar(0xFDD0));
    const QFont requested = sized(QStringLiteral("KaiXinSong"));
    QVERIFY(!FontFallback::drawsEveryCharacter(requested, text));
    QCOMPARE(FontFallback::forText(requested, text), requested);
}

QTEST_MAIN(TestFontFallback)
#include "tst_fontfallback.moc"
