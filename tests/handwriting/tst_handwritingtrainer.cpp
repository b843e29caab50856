// The pieces of the training that the recogniser relies on: the library's feature extraction
// as the trainer declares it, the multi-class training, and the file of stroke-count groups.
#include "InkFrame.h"
#include "MulticlassTrainer.h"
#include "StrokeGroupedModel.h"
#include "WeightRounding.h"
#include "ZinniaFeatures.h"

#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {

// A straight stroke of three points, its two ends and its midpoint, on a 1000 by 1000 canvas.
Ink line(const QPointF& from, const QPointF& to) {
    Ink ink;
    ink.canvas = QSizeF(1000, 1000);
    ink.strokes = {{from, (from + to) / 2, to}};
    return ink;
}

// Gives each stroke to the zinnia library at integer coordinates (fractions are cut off) on a
// fixed 1000 by 1000 character, whatever ink.canvas says. It then copies the extracted index and
// value pairs; if the library cannot read the character, the list is empty.
MulticlassTrainer::Sparse featuresOf(const Ink& ink) {
    std::unique_ptr<zinnia::Character> c(zinnia::Character::create());
    c->set_width(1000);
    c->set_height(1000);
    for (int s = 0; s < ink.strokes.size(); ++s) {
        for (const QPointF& p : ink.strokes[s])
            c->add(size_t(s), int(p.x()), int(p.y()));
    }
    zinnia::Features features;
    MulticlassTrainer::Sparse sparse;
    if (features.read(*c)) {
        for (const zinnia::FeatureNode& n : features.nodes())
            sparse.push_back({n.index, n.value});
    }
    return sparse;
}

} // namespace

class TestHandwritingTrainer : public QObject {
    Q_OBJECT
private slots:
    void featureLayoutMatchesTheLibrary();
    void trainsModelsTheRecogniserReads();
    void refusesDamagedFiles_data();
    void refusesDamagedFiles();

private:
    QTemporaryDir m_dir;
};

void TestHandwritingTrainer::featureLayoutMatchesTheLibrary() {
    // The library's features start with the constant 1 at index 0 (the bias), rise in index,
    // and end with index -1. A declaration out of step with the library would read garbage.
    const MulticlassTrainer::Sparse f = featuresOf(line(QPointF(100, 500), QPointF(900, 500)));
    // More than three entries: the bias, the end marker and at least two real features.
    QVERIFY(f.size() > 3);
    QCOMPARE(f.front().first, 0);
    QCOMPARE(f.front().second, 1.0f);
    QCOMPARE(f.back().first, -1);
    // The loop stops before the last entry, so the end marker's -1 is not held to the rising
    // order.
    for (size_t i = 1; i + 1 < f.size(); ++i)
        QVERIFY(f[i].first > f[i - 1].first);
}

void TestHandwritingTrainer::trainsModelsTheRecogniserReads() {
    // Three one-stroke characters that differ in direction, and one of two strokes.
    const QStringList characters{QStringLiteral("一"), QStringLiteral("丨"), QStringLiteral("丿"),
                                 QStringLiteral("十")};
    // The second list gives each character's stroke count, in the order of the characters; it
    // decides which stroke-count group each character lands in.
    MulticlassTrainer trainer(characters, {1, 1, 1, 2});
    // A 十 tilted by d: for d = 40 the horizontal runs from (100, 540) to (900, 460) and the
    // vertical from (460, 100) to (540, 900).
    auto cross = [](double d) {
        Ink ink = line(QPointF(100, 500 + d), QPointF(900, 500 - d));
        ink.strokes.append(line(QPointF(500 - d, 100), QPointF(500 + d, 900)).strokes.first());
        return ink;
    };
    // Three samples per character, tilted by -40, 0 and 40, each passed through InkFrame::framed
    // first, as the classify calls below also do.
    for (double d : {-40.0, 0.0, 40.0}) {
        trainer.addSample(0,
                          featuresOf(InkFrame::framed(line(QPointF(100, 500 + d), QPointF(900, 500 - d)))));
        trainer.addSample(1,
                          featuresOf(InkFrame::framed(line(QPointF(500 + d, 100), QPointF(500 - d, 900)))));
        trainer.addSample(2,
                          featuresOf(InkFrame::framed(line(QPointF(800 + d, 100), QPointF(200, 900 + d)))));
        trainer.addSample(3, featuresOf(InkFrame::framed(cross(d))));
    }
    trainer.train(5, 1);
    // 2, the most strokes of any character given.
    QCOMPARE(trainer.maxStrokes(), 2);
    const QByteArray one = trainer.textModel(1);
    // The one-stroke group holds three characters, one line each, and starts with 一.
    QCOMPARE(one.count('\n'), 3);
    QVERIFY2(one.startsWith("一 "), one.constData());
    // No character has three strokes, so that group's text is empty.
    QVERIFY(trainer.textModel(3).isEmpty());

    // Through the library's converter into one file, and back through the recogniser's reader.
    StrokeGroupedModel::Writer writer;
    for (int strokes : {1, 2}) {
        const QString txt = m_dir.filePath(QStringLiteral("%1.txt").arg(strokes));
        const QString bin = m_dir.filePath(QStringLiteral("%1.bin").arg(strokes));
        QFile t(txt);
        QVERIFY(t.open(QIODevice::WriteOnly));
        t.write(trainer.textModel(strokes));
        t.close();
        // Each group's text is converted to the library's binary form, which the writer then files
        // under its stroke count.
        QVERIFY(zinnia::Trainer::convert(QFile::encodeName(txt).constData(),
                                         QFile::encodeName(bin).constData(), 0));
        QFile b(bin);
        QVERIFY(b.open(QIODevice::ReadOnly));
        writer.add(strokes, b.readAll());
    }
    const QString path = m_dir.filePath(QStringLiteral("grouped.model"));
    QString error;
    QVERIFY2(writer.write(path, &error), qPrintable(error));
    StrokeGroupedModel model;
    QVERIFY2(model.open(path), qPrintable(model.error()));
    // Four characters across the two groups together.
    QCOMPARE(model.size(), 4);
    QCOMPARE(
        model.classify(InkFrame::framed(line(QPointF(120, 520), QPointF(880, 480))), 4).value(0).character,
        QStringLiteral("一"));
    QCOMPARE(
        model.classify(InkFrame::framed(line(QPointF(510, 120), QPointF(490, 880))), 4).value(0).character,
        QStringLiteral("丨"));
    QCOMPARE(model.classify(InkFrame::framed(cross(10)), 4).value(0).character, QStringLiteral("十"));
    // Far more strokes than any character has: the nearest group still answers.
    Ink many = cross(0);
    // Six copies of the first stroke make eight strokes, beyond the two-stroke group.
    for (int i = 0; i < 6; ++i)
        many.strokes.append(many.strokes.first());
    QVERIFY(!model.classify(InkFrame::framed(many), 4).isEmpty());

    // Rounded to a few bits of mantissa, the weights change but the answers stay.
    QFile grouped(path);
    QVERIFY(grouped.open(QIODevice::ReadOnly));
    const QByteArray exact = grouped.readAll();
    grouped.close();
    QByteArray rounded = exact;
    // Rounding works in place to 5 mantissa bits: the size is kept, some bytes change, and a
    // second pass changes nothing more.
    QVERIFY2(WeightRounding::round(rounded, 5, &error), qPrintable(error));
    QCOMPARE(rounded.size(), exact.size());
    QVERIFY(rounded != exact);
    QByteArray again = rounded;
    QVERIFY(WeightRounding::round(again, 5, &error));
    QCOMPARE(again, rounded);
    const QString roundedPath = m_dir.filePath(QStringLiteral("rounded.model"));
    QFile out(roundedPath);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(rounded);
    out.close();
    StrokeGroupedModel roundedModel;
    QVERIFY2(roundedModel.open(roundedPath), qPrintable(roundedModel.error()));
    QCOMPARE(roundedModel.classify(InkFrame::framed(cross(10)), 4).value(0).character, QStringLiteral("十"));
    // A file that does not walk to its group sizes is left as it was.
    for (const QByteArray& damaged : {exact.chopped(4), exact + QByteArray(8, 0), QByteArray("junk")}) {
        QByteArray copy = damaged;
        QVERIFY(!WeightRounding::round(copy, 5, &error));
        QVERIFY(!error.isEmpty());
        QCOMPARE(copy, damaged);
    }
}

void TestHandwritingTrainer::refusesDamagedFiles_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty") << QByteArray() << "cannot be mapped";
    QTest::newRow("another file") << QByteArray("PNG\n1 2\nxx") << "does not start";
    QTest::newRow("header only") << QByteArray(StrokeGroupedModel::kMagic) + "\n"
                                 << "holds no model";
    // The header declares 999 bytes but only 3 follow.
    QTest::newRow("size past the end") << QByteArray(StrokeGroupedModel::kMagic) + "\n3 999\nabc"
                                       << "bad group header \"3 999\"";
    // Here the 4 declared bytes are present, so the group is read and then refused as a zinnia
    // model, with the message naming its stroke count.
    QTest::newRow("not a zinnia model") << QByteArray(StrokeGroupedModel::kMagic) + "\n3 4\nabcd"
                                        << "3 strokes";
}

void TestHandwritingTrainer::refusesDamagedFiles() {
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    const QString path = m_dir.filePath(QStringLiteral("damaged.model"));
    QFile f(path);
    // Truncate lets each data row overwrite the file left by the row before.
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(content);
    f.close();
    StrokeGroupedModel model;
    QVERIFY(!model.open(path));
    QVERIFY2(model.error().contains(message), qPrintable(model.error()));
    // A failed open leaves the model closed, and classify on it answers with nothing rather than
    // failing.
    QVERIFY(!model.isOpen());
    QVERIFY(model.classify(line(QPointF(0, 0), QPointF(9, 9)), 10).isEmpty());
}

// No application object is made: the trainer and model calls here need no event loop.
QTEST_APPLESS_MAIN(TestHandwritingTrainer)
#include "tst_handwritingtrainer.moc"
