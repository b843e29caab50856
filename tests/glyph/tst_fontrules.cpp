#include "FontRules.h"

#include <QFontInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <fontconfig/fontconfig.h>

namespace {
// What fontconfig itself gives for a name, without the toolkit's caches in between.
QString matchedFamily(const QString& name) {
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(name.toUtf8().constData()));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    QString family;
    FcChar8* text = nullptr;
    if (match && FcPatternGetString(match, FC_FAMILY, 0, &text) == FcResultMatch)
        family = QString::fromUtf8(reinterpret_cast<const char*>(text));
    if (match)
        FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return family;
}
} // namespace

// The face rules, loaded by the process itself. The test runs without the user's fontconfig
// folder (XDG_CONFIG_HOME points at an empty one), as a user who never ran the install script.
class TestFontRules : public QObject {
    Q_OBJECT
private slots:
    void faces_data();
    void withoutRulesTheNamesFallBack();
    void loading();
    void faces();
};

void TestFontRules::faces_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("face");
    QTest::newRow("KaiXinSong") << QStringLiteral("KaiXinSong") << QStringLiteral("TW-Kai");
    QTest::newRow("楷体") << QStringLiteral("楷体") << QStringLiteral("LXGW WenKai");
    QTest::newRow("宋体") << QStringLiteral("宋体") << QStringLiteral("Noto Serif CJK SC");
    QTest::newRow("Tahoma") << QStringLiteral("Tahoma") << QStringLiteral("DejaVu Sans");
}

void TestFontRules::withoutRulesTheNamesFallBack() {
    // Runs first: no font has been resolved and no rule loaded yet.
    QCOMPARE(matchedFamily(QStringLiteral("KaiXinSong")) == QLatin1String("TW-Kai"), false);
    QCOMPARE(matchedFamily(QStringLiteral("楷体")) == QLatin1String("LXGW WenKai"), false);
}

void TestFontRules::loading() {
    QTemporaryDir empty;
    QVERIFY(!FontRules::load(FontRules::pathIn(empty.path() + QLatin1Char('/'))));
    QTemporaryDir broken;
    const QString brokenFile = broken.filePath(QStringLiteral("broken.conf"));
    QFile f(brokenFile);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("<fontconfig><alias>");
    f.close();
    QVERIFY(!FontRules::load(brokenFile));

    QCOMPARE(FontRules::pathIn(QStringLiteral("/opt/qingwu/")),
             QStringLiteral("/opt/qingwu/fontconfig/qingwu.conf"));
    QVERIFY(FontRules::load(QStringLiteral(QINGWU_FONT_RULES)));
    QVERIFY(FontRules::load(QStringLiteral(QINGWU_FONT_RULES)));
}

void TestFontRules::faces() {
    QFETCH(QString, name);
    QFETCH(QString, face);
    QCOMPARE(matchedFamily(name), face);
    // The toolkit resolves the name the same way.
    QCOMPARE(QFontInfo(QFont(name)).family(), face);
}

QTEST_MAIN(TestFontRules)
#include "tst_fontrules.moc"
