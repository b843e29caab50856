// handwriting-train: trains the handwriting model from the stroke medians and writes it as one
// file of zinnia models, one per stroke count (see StrokeGroupedModel).
//
//   handwriting-train --medians <dir> --out <file> [--copies N] [--epochs N] [--seed N]
//                     [--strokes <low>-<high>] [--keep <low>-<high>]
//
// --strokes trains only the characters of those stroke counts; --keep writes only the groups of
// those counts. Runs over overlapping --strokes ranges, each keeping the counts whose rivals
// (one stroke more and one fewer) it trained with, split the work between processes; their
// files are joined by dropping the first line of all but the first (train-model.sh).
//
// Each character is drawn `copies` times by InkDistorter with `seed`, placed in the
// recogniser's frame, and read by the recogniser's own feature extraction.
#include "InkDistorter.h"
#include "InkFrame.h"
#include "MulticlassTrainer.h"
#include "StrokeGroupedModel.h"
#include "StrokeMedians.h"
#include "ZinniaFeatures.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

namespace {

MulticlassTrainer::Sparse featuresOf(const Ink& ink) {
    std::unique_ptr<zinnia::Character> character(zinnia::Character::create());
    character->set_width(size_t(ink.canvas.width()));
    character->set_height(size_t(ink.canvas.height()));
    for (int s = 0; s < ink.strokes.size(); ++s) {
        for (const QPointF& p : ink.strokes[s])
            character->add(size_t(s), int(std::lround(p.x())), int(std::lround(p.y())));
    }
    zinnia::Features features;
    MulticlassTrainer::Sparse sparse;
    if (!features.read(*character))
        return sparse;
    for (const zinnia::FeatureNode& node : features.nodes()) {
        if (node.index < 0)
            break;
        sparse.push_back({node.index, node.value});
    }
    return sparse;
}

void report(int epoch, double separated) {
    std::fprintf(stderr, "epoch %d: %.2f%% of the samples separated by the margin\n", epoch, 100 * separated);
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption mediansOption(QStringLiteral("medians"),
                                           QStringLiteral("hanzi-writer-data folder"), QStringLiteral("dir"));
    const QCommandLineOption outOption(QStringLiteral("out"), QStringLiteral("model file"),
                                       QStringLiteral("file"));
    const QCommandLineOption copiesOption(QStringLiteral("copies"), QStringLiteral("copies per character"),
                                          QStringLiteral("n"), QStringLiteral("10"));
    const QCommandLineOption epochsOption(QStringLiteral("epochs"), QStringLiteral("passes"),
                                          QStringLiteral("n"), QStringLiteral("5"));
    const QCommandLineOption seedOption(QStringLiteral("seed"), QStringLiteral("random seed"),
                                        QStringLiteral("n"), QStringLiteral("1"));
    const QCommandLineOption strokesOption(QStringLiteral("strokes"),
                                           QStringLiteral("stroke counts low-high"), QStringLiteral("range"),
                                           QStringLiteral("1-999"));
    const QCommandLineOption keepOption(QStringLiteral("keep"),
                                        QStringLiteral("stroke counts to write low-high"),
                                        QStringLiteral("range"), QStringLiteral("1-999"));
    parser.addOptions(
        {mediansOption, outOption, copiesOption, epochsOption, seedOption, strokesOption, keepOption});
    parser.process(app);
    if (!parser.isSet(mediansOption) || !parser.isSet(outOption)) {
        std::fprintf(stderr, "handwriting-train: --medians and --out are required (see --help)\n");
        return 2;
    }
    const QString medians = parser.value(mediansOption);
    const QStringList range = parser.value(strokesOption).split(QLatin1Char('-'));
    const int low = range.value(0).toInt(), high = range.value(1).toInt();
    const QStringList keep = parser.value(keepOption).split(QLatin1Char('-'));
    const int keepLow = keep.value(0).toInt(), keepHigh = keep.value(1).toInt();
    const int copies = parser.value(copiesOption).toInt();
    const std::uint32_t seed = parser.value(seedOption).toUInt();

    QElapsedTimer clock;
    clock.start();
    QStringList characters;
    QVector<Ink> ideals;
    QVector<int> strokeCounts;
    for (const QString& c : StrokeMedians::characters(medians)) {
        const Ink ink = StrokeMedians::read(medians, c);
        if (ink.strokes.size() < low || ink.strokes.size() > high)
            continue;
        characters.append(c);
        ideals.append(ink);
        strokeCounts.append(int(ink.strokes.size()));
    }
    if (characters.isEmpty()) {
        std::fprintf(stderr, "handwriting-train: no stroke medians in %s\n", qPrintable(medians));
        return 1;
    }
    MulticlassTrainer trainer(characters, strokeCounts);
    const InkDistorter distorter(seed);
    for (int c = 0; c < characters.size(); ++c) {
        for (int copy = 0; copy < copies; ++copy)
            trainer.addSample(
                c, featuresOf(InkFrame::framed(distorter.distorted(ideals[c], characters[c], copy))));
    }
    std::fprintf(stderr, "%d characters, %d samples, %d features, read in %.0f s\n", int(characters.size()),
                 trainer.sampleCount(), trainer.featureCount(), clock.elapsed() / 1000.0);
    trainer.train(parser.value(epochsOption).toInt(), seed, report);
    std::fprintf(stderr, "trained in %.0f s\n", clock.elapsed() / 1000.0);

    QTemporaryDir work;
    StrokeGroupedModel::Writer writer;
    for (int strokes = std::max(1, keepLow); strokes <= std::min(keepHigh, trainer.maxStrokes()); ++strokes) {
        const QByteArray text = trainer.textModel(strokes);
        if (text.isEmpty())
            continue;
        const QString txt = work.filePath(QStringLiteral("%1.txt").arg(strokes));
        const QString bin = work.filePath(QStringLiteral("%1.model").arg(strokes));
        QFile file(txt);
        if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size()) {
            std::fprintf(stderr, "handwriting-train: cannot write %s\n", qPrintable(txt));
            return 1;
        }
        file.close();
        // Weights this close to zero change no ranking; leaving them out halves the file.
        if (!zinnia::Trainer::convert(QFile::encodeName(txt).constData(), QFile::encodeName(bin).constData(),
                                      1e-7)) {
            std::fprintf(stderr, "handwriting-train: zinnia cannot convert the model of %d strokes\n",
                         strokes);
            return 1;
        }
        QFile binary(bin);
        if (!binary.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "handwriting-train: cannot read %s\n", qPrintable(bin));
            return 1;
        }
        writer.add(strokes, binary.readAll());
    }
    QString error;
    if (!writer.write(parser.value(outOption), &error)) {
        std::fprintf(stderr, "handwriting-train: %s\n", qPrintable(error));
        return 1;
    }
    std::fprintf(stderr, "wrote %s in %.0f s\n", qPrintable(parser.value(outOption)),
                 clock.elapsed() / 1000.0);
    return 0;
}
