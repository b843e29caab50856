// handwriting-train-shape: trains the shape model of the handwriting recogniser (ShapeModel)
// from the stroke medians and writes it.
//
//   handwriting-train-shape --medians <dir> --out <file> [--copies N] [--seed N]
//                           [--dimensions N] [--regularisation X]
//
// Each character is drawn `copies` times as learners draw it (LearnerHabits, family Training:
// InkDistorter's unevenness, then strokes swapped, reversed, run together, resampled), placed
// in the recogniser's frame and read as direction features.
#include "InkFrame.h"
#include "LearnerHabits.h"
#include "ShapeTrainer.h"
#include "StrokeMedians.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSaveFile>
#include <cstdio>

// Reads every character's medians and draws `copies` learner-like copies of each. It feeds their
// direction features to a ShapeTrainer, trains it and saves the serialised model. It returns 2 on
// a usage error and 1 when nothing can be read or written.
int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption mediansOption(QStringLiteral("medians"),
                                           QStringLiteral("hanzi-writer-data folder"), QStringLiteral("dir"));
    const QCommandLineOption outOption(QStringLiteral("out"), QStringLiteral("model file"),
                                       QStringLiteral("file"));
    const QCommandLineOption copiesOption(QStringLiteral("copies"), QStringLiteral("copies per character"),
                                          QStringLiteral("n"), QStringLiteral("30"));
    const QCommandLineOption seedOption(QStringLiteral("seed"), QStringLiteral("random seed"),
                                        QStringLiteral("n"), QStringLiteral("1"));
    const QCommandLineOption dimensionsOption(QStringLiteral("dimensions"),
                                              QStringLiteral("discriminant directions kept"),
                                              QStringLiteral("n"), QStringLiteral("128"));
    const QCommandLineOption regularisationOption(QStringLiteral("regularisation"),
                                                  QStringLiteral("share of the mean variance added"),
                                                  QStringLiteral("x"), QStringLiteral("0.05"));
    parser.addOptions(
        {mediansOption, outOption, copiesOption, seedOption, dimensionsOption, regularisationOption});
    // process() answers --help and rejects unknown options by exiting on its own.
    parser.process(app);
    if (!parser.isSet(mediansOption) || !parser.isSet(outOption)) {
        std::fprintf(stderr, "handwriting-train-shape: --medians and --out are required (see --help)\n");
        return 2;
    }
    const QString medians = parser.value(mediansOption);
    // A value that is not a number gives 0 copies, so no samples are added.
    const int copies = parser.value(copiesOption).toInt();
    const std::uint32_t seed = parser.value(seedOption).toUInt();

    QElapsedTimer clock;
    clock.start();
    // This list fixes the index c that goes with each sample, since the trainer is built from the
    // same list.
    const QStringList characters = StrokeMedians::characters(medians);
    if (characters.isEmpty()) {
        std::fprintf(stderr, "handwriting-train-shape: no stroke medians in %s\n", qPrintable(medians));
        return 1;
    }
    ShapeTrainer trainer(characters);
    for (int c = 0; c < characters.size(); ++c) {
        // read() gives an empty Ink for an unreadable file; copies are still requested for it.
        const Ink ideal = StrokeMedians::read(medians, characters[c]);
        // Each sample goes through four steps: copyOf draws it from the ideal, framed places it in
        // the recogniser's frame, DirectionFeatures::of reads it, and addSample folds it in under
        // index c.
        for (int copy = 0; copy < copies; ++copy)
            trainer.addSample(c, DirectionFeatures::of(InkFrame::framed(LearnerHabits::copyOf(
                                     ideal, characters[c], copy, seed, LearnerHabits::Family::Training))));
    }
    // The clock started before the folder was listed, so this time covers reading, drawing and
    // feature extraction.
    std::fprintf(stderr, "%d characters, %lld samples, read in %.0f s\n", int(characters.size()),
                 trainer.sampleCount(), clock.elapsed() / 1000.0);
    // Training runs only after every sample is in; dimensions and regularisation are passed
    // straight to train.
    const QByteArray model = ShapeModel::serialise(
        trainer.train(parser.value(dimensionsOption).toInt(), parser.value(regularisationOption).toDouble()));
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves any earlier model in place.
    QSaveFile file(parser.value(outOption));
    if (!file.open(QIODevice::WriteOnly) || file.write(model) != model.size() || !file.commit()) {
        std::fprintf(stderr, "handwriting-train-shape: cannot write %s\n",
                     qPrintable(parser.value(outOption)));
        return 1;
    }
    // This time still counts from the start, so it includes the reading time reported above.
    std::fprintf(stderr, "wrote %s (%lld bytes) in %.0f s\n", qPrintable(parser.value(outOption)),
                 (long long)model.size(), clock.elapsed() / 1000.0);
    return 0;
}
