// The shape model on its own: direction features that ignore how the strokes were ordered,
// directed and sampled; a small model trained here that finds characters drawn in any order
// or run together; the file reader refusing damaged files; and the merge of the two models'
// answers.
#include "CandidateMerger.h"
#include "DirectionFeatures.h"
#include "InkFrame.h"
#include "LearnerHabits.h"
#include "ShapeModel.h"
#include "ShapeTrainer.h"

#include <QtEndian>
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Every toy character and every test drawing shares this 1024 by 1024 canvas.
Ink inkOf(const QVector<QVector<QPointF>>& strokes) {
    Ink ink;
    ink.canvas = QSizeF(1024, 1024);
    ink.strokes = strokes;
    return ink;
}

// Four characters told apart by shape alone, on a 1024 square.
const QVector<QPair<QString, Ink>>& toyCharacters() {
    // Built once on first use and shared by every test that calls toyCharacters().
    static const QVector<QPair<QString, Ink>> toys{
        {QStringLiteral("十"), inkOf({{{200, 500}, {820, 500}}, {{510, 180}, {510, 860}}})},
        {QStringLiteral("口"),
         inkOf({{{250, 250}, {250, 780}}, {{250, 250}, {780, 250}, {780, 780}}, {{250, 780}, {780, 780}}})},
        {QStringLiteral("人"),
         inkOf({{{520, 180}, {450, 500}, {220, 840}}, {{500, 420}, {640, 640}, {840, 840}}})},
        {QStringLiteral("三"),
         inkOf({{{300, 250}, {720, 250}}, {{340, 500}, {680, 500}}, {{200, 780}, {820, 780}}})},
    };
    return toys;
}

// Trains on 40 copies of each toy character. Each copy comes from LearnerHabits::copyOf with its
// own copy index, and is framed and turned into direction features. The result is then serialised.
// Each call trains again from scratch. The 3 passed to train is the dimension count that
// trainedModelFindsAnyOrder expects.
QByteArray toyModel() {
    QStringList names;
    for (const auto& toy : toyCharacters())
        names.append(toy.first);
    ShapeTrainer trainer(names);
    for (int c = 0; c < names.size(); ++c)
        for (int copy = 0; copy < 40; ++copy)
            trainer.addSample(
                c, DirectionFeatures::of(InkFrame::framed(LearnerHabits::copyOf(
                       toyCharacters()[c].second, names[c], copy, 1, LearnerHabits::Family::Training))));
    return ShapeModel::serialise(trainer.train(3, 0.05));
}

// Euclidean distance between two feature vectors, read over a's size.
float distance(const DirectionFeatures::Vector& a, const DirectionFeatures::Vector& b) {
    float sum = 0;
    for (size_t i = 0; i < a.size(); ++i)
        sum += (a[i] - b[i]) * (a[i] - b[i]);
    return std::sqrt(sum);
}

// Bytes after the magic line: the four header counts.
constexpr int kHeader = int(sizeof(ShapeModel::kMagic)); // the magic, its line feed

// Overwrites four bytes at the given offset with the value in little-endian order.
void putU32(QByteArray& data, int at, quint32 value) {
    qToLittleEndian(value, data.data() + at);
}

} // namespace

class TestShapeModel : public QObject {
    Q_OBJECT
private slots:
    void featuresIgnoreOrderDirectionAndSampling();
    void trainedModelFindsAnyOrder_data();
    void trainedModelFindsAnyOrder();
    void damagedFilesAreRefused_data();
    void damagedFilesAreRefused();
    void mergedListFavoursBothModels();
};

void TestShapeModel::featuresIgnoreOrderDirectionAndSampling() {
    const Ink mouth = toyCharacters()[1].second;
    const DirectionFeatures::Vector taught = DirectionFeatures::of(InkFrame::framed(mouth));
    Ink reordered = mouth;
    // Reverses both the stroke order and each stroke's direction. The features must then match the
    // taught ones exactly (distance 0).
    std::reverse(reordered.strokes.begin(), reordered.strokes.end());
    for (auto& stroke : reordered.strokes)
        std::reverse(stroke.begin(), stroke.end());
    QCOMPARE(distance(taught, DirectionFeatures::of(InkFrame::framed(reordered))), 0.0f);
    // A mouse's dense points and a tablet's sparse ones (which cut corners a little) draw
    // nearly the same lines: far nearer than another character.
    const float other = distance(taught, DirectionFeatures::of(InkFrame::framed(toyCharacters()[0].second)));
    for (double step : {3.0, 40.0}) {
        Ink sampled = mouth;
        LearnerHabits::resample(sampled, step);
        // Resampling must actually change the point count; otherwise the comparison below would
        // test nothing.
        QVERIFY(sampled.strokes[0].size() != mouth.strokes[0].size());
        const float d = distance(taught, DirectionFeatures::of(InkFrame::framed(sampled)));
        // Both the dense (step 3) and the sparse (step 40) version must stay within a tenth of the
        // distance to 十.
        QVERIFY2(d < 0.1f * other, qPrintable(QStringLiteral("%1 against %2").arg(d).arg(other)));
    }
}

void TestShapeModel::trainedModelFindsAnyOrder_data() {
    QTest::addColumn<QString>("character");
    QTest::addColumn<QVector<QVector<QPointF>>>("strokes");
    // Each row draws against the training: 十 upwards with the vertical first, 口 in one stroke, 人
    // with its strokes swapped, and 三 bottom up with two bars joined.
    QTest::newRow("十 vertical first, drawn upwards")
        << QStringLiteral("十")
        << QVector<QVector<QPointF>>{{{505, 850}, {505, 190}}, {{210, 510}, {800, 490}}};
    QTest::newRow("口 in one movement")
        << QStringLiteral("口")
        << QVector<QVector<QPointF>>{{{260, 260}, {260, 770}, {770, 770}, {770, 260}, {260, 260}}};
    QTest::newRow("人 right stroke first") << QStringLiteral("人")
                                           << QVector<QVector<QPointF>>{{{490, 430}, {650, 650}, {830, 830}},
                                                                        {{520, 190}, {440, 510}, {230, 830}}};
    QTest::newRow("三 bottom up, joined")
        << QStringLiteral("三")
        << QVector<QVector<QPointF>>{{{210, 770}, {810, 770}, {350, 510}, {670, 500}},
                                     {{310, 260}, {710, 250}}};
}

void TestShapeModel::trainedModelFindsAnyOrder() {
    QFETCH(QString, character);
    QFETCH(QVector<QVector<QPointF>>, strokes);
    ShapeModel model;
    QVERIFY2(model.openData(toyModel(), QStringLiteral("toy")), qPrintable(model.error()));
    QCOMPARE(model.size(), 4);
    QCOMPARE(model.dimensions(), 3);
    // Ten are asked for but the model holds four characters, so four come back.
    const Candidates found = model.classify(InkFrame::framed(inkOf(strokes)), 10);
    QCOMPARE(found.size(), 4);
    QCOMPARE(found.first().character, character);
    // Candidates come back with the best score first.
    QVERIFY(found[0].score >= found[1].score);
}

void TestShapeModel::damagedFilesAreRefused_data() {
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("reason");
    const QByteArray good = toyModel();
    QTest::newRow("empty") << QByteArray() << "does not start with";
    // The magic line is replaced and the rest of the model is kept, so only the magic is wrong.
    QTest::newRow("another magic") << QByteArray("qingwu-shape-model 9\n") + good.mid(kHeader)
                                   << "does not start with";
    // Only six header bytes follow the magic, fewer than the four counts need.
    QTest::newRow("header cut") << good.left(kHeader + 6) << "header is cut short";
    QByteArray features = good;
    putU32(features, kHeader, 511);
    QTest::newRow("feature count") << features << "511 features";
    QByteArray noDimensions = good;
    putU32(noDimensions, kHeader + 4, 0);
    QTest::newRow("no dimensions") << noDimensions << "0 dimensions";
    QByteArray huge = good;
    // The character count is the largest quint32, more than any file could hold; the error must
    // mention characters.
    putU32(huge, kHeader + 8, std::numeric_limits<quint32>::max());
    QTest::newRow("characters beyond any file") << huge << "characters";
    QByteArray moreCharacters = good;
    // Five characters are claimed but four are stored, so the body is the wrong size.
    putU32(moreCharacters, kHeader + 8, 5);
    QTest::newRow("a count the file does not hold") << moreCharacters << "bytes after the header";
    QTest::newRow("one byte short") << good.chopped(1) << "bytes after the header";
    QTest::newRow("one byte more") << good + 'x' << "bytes after the header";
    QByteArray names = good;
    // Searching back from the second-last byte finds the line feed before the last name.
    // Overwriting it joins the last two names.
    names[names.lastIndexOf('\n', names.size() - 2)] = 'x'; // 人 and 三 run into one name
    QTest::newRow("names do not match") << names << "names";
    QByteArray notANumber = good;
    // Puts a NaN in the first float after the four counts.
    qToLittleEndian(std::numeric_limits<float>::quiet_NaN(), notANumber.data() + kHeader + 16);
    QTest::newRow("centre not a number") << notANumber << "not a number";
}

void TestShapeModel::damagedFilesAreRefused() {
    QFETCH(QByteArray, data);
    QFETCH(QString, reason);
    ShapeModel model;
    // After a failed read, the model must be closed and classify must return nothing.
    QVERIFY(!model.openData(data, QStringLiteral("damaged")));
    QVERIFY2(model.error().contains(reason), qPrintable(model.error()));
    QVERIFY(!model.isOpen());
    QVERIFY(model.classify(InkFrame::framed(toyCharacters()[0].second), 10).isEmpty());
    // A good model read afterwards into the same object works.
    QVERIFY(model.openData(toyModel(), QStringLiteral("toy")));
    // A missing file fails with its own message, even on an object that holds a good model.
    QVERIFY(model.open(QStringLiteral("/nonexistent/shape.model")) == false);
    QVERIFY(model.error().contains(QStringLiteral("no handwriting shape model")));
}

void TestShapeModel::mergedListFavoursBothModels() {
    // 甲 is second in both lists, 乙 first by strokes only, 丙 first by shape only, 丁 only by
    // shape, and the stroke list names 乙 twice (two stroke counts).
    const Candidates strokes{{QStringLiteral("乙"), 5.0f},
                             {QStringLiteral("甲"), 4.8f},
                             {QStringLiteral("丙"), 1.2f},
                             {QStringLiteral("乙"), 0.5f}};
    const Candidates shape{{QStringLiteral("丙"), -10.0f},
                           {QStringLiteral("甲"), -10.3f},
                           {QStringLiteral("丁"), -11.0f},
                           {QStringLiteral("乙"), -14.0f}};
    const Candidates merged = CandidateMerger::merged(strokes, shape, 10, 1.0);
    QStringList order;
    for (const Candidate& c : merged)
        order.append(c.character);
    QCOMPARE(order, (QStringList{"甲", "丙", "乙", "丁"}));
    // The third argument caps the merged list, here at two.
    QCOMPARE(CandidateMerger::merged(strokes, shape, 2, 1.0).size(), 2);
    // One model silent: the other's order stands.
    QCOMPARE(CandidateMerger::merged({}, shape, 10, 1.0).value(0).character, QStringLiteral("丙"));
    QCOMPARE(CandidateMerger::merged(strokes, {}, 10, 1.0).value(0).character, QStringLiteral("乙"));
}

QTEST_GUILESS_MAIN(TestShapeModel)
#include "tst_shapemodel.moc"
