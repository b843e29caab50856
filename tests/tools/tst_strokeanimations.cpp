// The stroke-order animation in the dictionary build: which entries get it, what their bodies
// carry, the stroke counts that disagree, and the files laid out under html/.

#include "DictionaryBuilder.h"
#include "EntryBody.h"
#include "FixtureSources.h"
#include "StrokeAnimations.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// One dictionary build, made in initTestCase, is shared by every slot through m_content; record()
// hands out pointers into it.
class TestStrokeAnimations : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void entries_data();
    void entries();
    void disagreementsAreCounted();
    void malformedFilesAreSkipped();
    void layout();

private:
    const CharRecord* record(const QString& zi) const;
    QTemporaryDir m_dir;
    SourcePaths m_sources;
    DictionaryContent m_content;
};

// It runs once before any test slot, and a failure here skips them all, since each one reads
// m_sources or m_content.
void TestStrokeAnimations::initTestCase() {
    QVERIFY(m_dir.isValid());
    m_sources = FixtureSources::write(m_dir.path() + QStringLiteral("/sources"));
    m_content = DictionaryBuilder(m_sources).build();
}

// It scans the records in order and returns the first one that matches; the pointer stays valid
// only while m_content is unchanged, and it is null when nothing matches.
const CharRecord* TestStrokeAnimations::record(const QString& zi) const {
    for (const CharRecord& r : m_content.records) {
        if (r.zi == zi)
            return &r;
    }
    return nullptr;
}

void TestStrokeAnimations::entries_data() {
    QTest::addColumn<QString>("zi");
    QTest::addColumn<bool>("animated");
    QTest::newRow("paths and stroke digits") << "工" << true;
    QTest::newRow("paths, count disagrees") << "水" << true;
    QTest::newRow("paths, no stroke digits") << "一" << true;
    QTest::newRow("no paths") << "江" << false;
}

void TestStrokeAnimations::entries() {
    QFETCH(QString, zi);
    QFETCH(bool, animated);
    const CharRecord* r = record(zi);
    QVERIFY(r);
    QCOMPARE(r->strokeAnimation, animated);
    // Composing the same record again with the flag cleared isolates exactly what the animation
    // adds to the body.
    const QString body = EntryBody::compose(*r);
    CharRecord without = *r;
    without.strokeAnimation = false;
    const QString plain = EntryBody::compose(without);

    if (!animated) {
        // A record without animation must not contain the substring hw at all, nor any reference
        // to the script.
        QVERIFY(!body.contains(QStringLiteral("hw")));
        QVERIFY(!body.contains(QStringLiteral("strokeorder.js")));
        return;
    }
    // The drawing area stands in the stroke-order row, after the digits where there are some.
    const int row = body.indexOf(QStringLiteral("<tr><th>笔顺</th><td>"));
    QVERIFY(row >= 0);
    const int area = body.indexOf(StrokeAnimations::drawingArea(r->ucode));
    // The area must fall between the start of the stroke-order row and that row's first closing
    // tr.
    QVERIFY(area > row);
    QVERIFY(area < body.indexOf(QStringLiteral("</tr>"), row));
    if (!r->bishun.isEmpty())
        QVERIFY(body.indexOf(QStringLiteral("<kbd>") + r->bishun) < area);
    // One script of its own (the 國語小字典 section may bring another).
    QCOMPARE(body.count(QStringLiteral("<script")) - plain.count(QStringLiteral("<script")), 1);
    QVERIFY(body.contains(QStringLiteral("src=\"../html/strokeorder.js\" defer")));
    // Every body of hanzidb.dbx carries it: a few hundred bytes at most.
    const qsizetype added = body.toUtf8().size() - plain.toUtf8().size();
    QVERIFY2(added > 0 && added <= 300, qPrintable(QString::number(added)));
}

void TestStrokeAnimations::disagreementsAreCounted() {
    // 水 is the only character whose stroke data gives 3 strokes while its record's bhs stays 4.
    QCOMPARE(m_content.strokeCountDisagreements, QStringList{QStringLiteral("水")});
    QCOMPARE(m_content.strokeAnimations.strokeCount(QStringLiteral("水")), 3);
    QCOMPARE(record(QStringLiteral("水"))->bhs, 4);
}

void TestStrokeAnimations::malformedFilesAreSkipped() {
    QTemporaryDir dir;
    auto put = [&](const QString& name, const QByteArray& bytes) {
        QFile f(dir.filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    put(QStringLiteral("package.json"), "{\"name\": \"x\"}");
    put(QStringLiteral("一.json"), "{\"strokes\": [\"M 0 0 Z\"], \"medians\": [[[0, 0]]]}");
    put(QStringLiteral("二.json"), "{\"strokes\": [\"M 0 0 Z\"], \"medians\": []}");
    put(QStringLiteral("三.json"), "not json");
    StrokeAnimations strokes;
    strokes.addPackage(dir.path());
    // package.json is neither loaded nor counted as skipped; 二's empty medians and 三's non-JSON
    // text are the two skipped files, which leaves only 一.
    QCOMPARE(strokes.size(), 1);
    QCOMPARE(strokes.skipped(), 2);
    QVERIFY(strokes.contains(QStringLiteral("一")));
}

void TestStrokeAnimations::layout() {
    QTemporaryDir out;
    const QString html = out.filePath(QStringLiteral("html"));
    QVERIFY(QDir().mkpath(html + QStringLiteral("/strokes")));
    QFile stale(html + QStringLiteral("/strokes/9F8D.js"));
    QVERIFY(stale.open(QIODevice::WriteOnly));
    stale.close();

    const QString library = m_sources.hanziWriterDir + QStringLiteral("/dist/hanzi-writer.min.js");
    const QHash<QString, QString> characters{{QStringLiteral("工"), QStringLiteral("5DE5")},
                                             {QStringLiteral("江"), QStringLiteral("6C5F")}};
    // It returns 1 because 江 has no paths, so only 工's file is written; the stale 9F8D.js created
    // above must be gone afterwards.
    QCOMPARE(m_content.strokeAnimations.writeLayout(html, library, characters), 1);
    QCOMPARE(QDir(html + QStringLiteral("/strokes")).entryList(QDir::Files), QStringList{"5DE5.js"});
    QVERIFY(QFile::exists(html + QStringLiteral("/hanzi-writer.min.js")));

    QFile data(html + QStringLiteral("/strokes/5DE5.js"));
    QVERIFY(data.open(QIODevice::ReadOnly));
    const QByteArray script = data.readAll();
    // Each file is a script that assigns to window.qingwuStrokes, and its three occurrences of "M
    // start 工's three stroke paths.
    QVERIFY(script.startsWith("window.qingwuStrokes={\"character\":\"工\",\"data\":{"));
    QVERIFY(script.endsWith("};\n"));
    QCOMPARE(script.count("\"M "), 3);
}

QTEST_GUILESS_MAIN(TestStrokeAnimations)
#include "tst_strokeanimations.moc"
