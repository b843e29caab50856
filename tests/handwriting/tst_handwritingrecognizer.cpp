// The recogniser with the trained model, on characters drawn as their ideal stroke medians.
#include "HandwritingRecognizer.h"
#include "StrokeMedians.h"

#include <QSignalSpy>
#include <QtTest>

namespace {
// One JSON file per character, named by the character, as the 永.json check in initTestCase relies
// on.
const QString kMedians = QStringLiteral(QW_SOURCES_DIR "/hanzi-writer-data");
const QString kModel = QStringLiteral(QW_HANDWRITING_MODEL);

// The rank is 1-based, so 1 means best and 0 means the character is absent from the candidates.
int rankOf(const Candidates& found, const QString& character) {
    for (int i = 0; i < found.size(); ++i) {
        if (found[i].character == character)
            return i + 1;
    }
    return 0;
}
} // namespace

class TestHandwritingRecognizer : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void findsMedianCharacters_data();
    void findsMedianCharacters();
    void placeAndSizeOnTheCanvasDoNotMatter();
    void answersBestFirst();
    void loadsInTheBackgroundOnce();
    void missingModelGivesEmptyAnswers();

private:
    // Loaded once in initTestCase and shared by the tests that only classify; tests of loading or
    // of a bad model build their own recogniser.
    std::unique_ptr<HandwritingRecognizer> m_recognizer;
};

void TestHandwritingRecognizer::initTestCase() {
    QVERIFY2(QFile::exists(kMedians + QStringLiteral("/永.json")),
             qPrintable(kMedians +
                        QStringLiteral(" is missing: scripts/fetch-sources.sh build/sources fetches it")));
    m_recognizer = std::make_unique<HandwritingRecognizer>(kModel);
    // waitForModel blocks until the load ends and reports whether it worked; on failure error()
    // supplies the message.
    QVERIFY2(m_recognizer->waitForModel(), qPrintable(m_recognizer->error()));
    // Every character with medians is known, far beyond the 6,763 of GB 2312.
    QVERIFY2(m_recognizer->size() >= 9000, qPrintable(QString::number(m_recognizer->size())));
}

void TestHandwritingRecognizer::findsMedianCharacters_data() {
    QTest::addColumn<QString>("character");
    for (const char* c : {"永", "一", "我", "國", "龍", "爱", "鬱"})
        QTest::newRow(c) << QString::fromUtf8(c);
}

void TestHandwritingRecognizer::findsMedianCharacters() {
    QFETCH(QString, character);
    // Ten candidates are asked for and exactly ten must come back, with the drawn character first.
    const Candidates found = m_recognizer->classify(StrokeMedians::read(kMedians, character), 10);
    QCOMPARE(found.size(), 10);
    QCOMPARE(found.first().character, character);
}

void TestHandwritingRecognizer::placeAndSizeOnTheCanvasDoNotMatter() {
    const Ink ideal = StrokeMedians::read(kMedians, QStringLiteral("永"));
    Ink small = ideal;
    small.canvas = QSizeF(3000, 2000);
    // Each point is shrunk to 0.3 and moved to the right of a 3000 by 2000 canvas, e.g. (100, 200)
    // becomes (2530, 160); the answer must not change.
    for (auto& stroke : small.strokes) {
        for (QPointF& p : stroke)
            p = p * 0.3 + QPointF(2500, 100);
    }
    QCOMPARE(m_recognizer->classify(small, 1).value(0).character, QStringLiteral("永"));
}

void TestHandwritingRecognizer::answersBestFirst() {
    const Candidates found = m_recognizer->classify(StrokeMedians::read(kMedians, QStringLiteral("我")), 10);
    QVERIFY(rankOf(found, QStringLiteral("我")) == 1);
    // Scores must never rise along the list, and an ink with no strokes gives no candidates.
    for (int i = 1; i < found.size(); ++i)
        QVERIFY(found[i - 1].score >= found[i].score);
    QVERIFY(m_recognizer->classify(Ink(), 10).isEmpty());
}

void TestHandwritingRecognizer::loadsInTheBackgroundOnce() {
    HandwritingRecognizer recognizer(kModel);
    QSignalSpy ready(&recognizer, &HandwritingRecognizer::modelReady);
    QVERIFY(!recognizer.isReady());
    // A second startLoading while the first load runs must not add another: exactly one
    // modelReady, carrying true, is emitted, and the later classify emits none.
    recognizer.startLoading();
    recognizer.startLoading();
    QTRY_COMPARE(ready.count(), 1);
    QCOMPARE(ready.first().first().toBool(), true);
    QVERIFY(recognizer.isReady());
    QCOMPARE(recognizer.classify(StrokeMedians::read(kMedians, QStringLiteral("永")), 1).value(0).character,
             QStringLiteral("永"));
    QCOMPARE(ready.count(), 1);
}

void TestHandwritingRecognizer::missingModelGivesEmptyAnswers() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("none.model"));
    HandwritingRecognizer recognizer(path);
    QVERIFY(!recognizer.waitForModel());
    QVERIFY2(recognizer.error().contains(path), qPrintable(recognizer.error()));
    QVERIFY(recognizer.classify(StrokeMedians::read(kMedians, QStringLiteral("永")), 10).isEmpty());

    // A file that is not a model is refused the same way.
    QFile junk(dir.filePath(QStringLiteral("junk.model")));
    QVERIFY(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(4096, 'x'));
    junk.close();
    HandwritingRecognizer wrong(junk.fileName());
    QVERIFY(!wrong.waitForModel());
    QVERIFY(!wrong.error().isEmpty());
    QCOMPARE(wrong.size(), 0);
}

// A core application without widgets supplies the event loop that QTRY_COMPARE turns while waiting
// for modelReady.
QTEST_GUILESS_MAIN(TestHandwritingRecognizer)
#include "tst_handwritingrecognizer.moc"
