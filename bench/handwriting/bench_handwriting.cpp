// Accuracy and speed of the handwriting recogniser against the model Debian packages
// (tegaki-zinnia-simplified-chinese), side by side, on distorted copies of the 3,500 common
// characters (level 1 of the 2013 general standard table) in four families: drawn in the
// standard order, with one pair of neighbouring strokes in the wrong order, with two
// neighbouring strokes run together, and mixed (one of those or one stroke drawn backwards).
// The copies come from another seed than the training copies, so none of them was trained on.
// Goals for ours: standard top-1 >= 98%, top-10 >= 99.5%; wrong order 90%, 98%; joined 75%,
// 90%; mixed top-10 >= 95%; at most 20 ms per character.
//
//   bench_handwriting [--copies N] [--seed N] [--limit N] [--model F] [--packaged F]
//                     [--medians DIR] [--unihan FILE] [--parts] [--weights W,W,...]
//
// --parts adds rows for each of our two models alone; --weights adds rows for our models'
// answers merged with each stroke weight (CandidateMerger), to choose it.
#include "CandidateMerger.h"
#include "CommonCharacters.h"
#include "HandwritingModel.h"
#include "HandwritingRecognizer.h"
#include "InkFrame.h"
#include "LearnerHabits.h"
#include "ShapeModel.h"
#include "StrokeGroupedModel.h"
#include "StrokeMedians.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <cstdio>
#include <ctime>
#include <functional>

namespace {

// Reads the calling thread's processor time through CLOCK_THREAD_CPUTIME_ID and turns it into
// seconds, so 2 s and 250,000,000 ns give 2.25; differences of two reads give the processor time
// spent between them on this thread only.
double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// Running tally for one recogniser on one family: `first` counts hits at rank one, and `topTen`
// counts every hit in the first ten, rank one included, so topTen >= first. The times are summed
// here and divided by `tried` only in printRow.
struct Score {
    int tried = 0;
    int first = 0;
    int topTen = 0;
    double clockSeconds = 0;
    double cpuSeconds = 0;

    // Looks at no more than the first ten candidates and stops at the first match. A match at
    // index 0 raises both `first` and `topTen`, one at index 3 raises only `topTen`, and none
    // raises only `tried`.
    void add(const Candidates& found, const QString& character, double clock, double cpu) {
        ++tried;
        clockSeconds += clock;
        cpuSeconds += cpu;
        for (int i = 0; i < found.size() && i < 10; ++i) {
            if (found[i].character == character) {
                if (i == 0)
                    ++first;
                ++topTen;
                break;
            }
        }
    }
};

using Classifier = std::function<Candidates(const Ink&)>;

// Pairs the label printed in the first column with the distortion family handed to LearnerHabits.
struct Family {
    const char* name;
    LearnerHabits::Family family;
};

// The families run and print in this order, one block of rows each.
constexpr Family kFamilies[] = {{"standard", LearnerHabits::Family::Standard},
                                {"wrong order", LearnerHabits::Family::WrongOrder},
                                {"joined", LearnerHabits::Family::Joined},
                                {"mixed", LearnerHabits::Family::Mixed}};

// The test copies, made once: every recogniser meets the same ones.
using Copies = QVector<QPair<QString, Ink>>;

// Gives ideals × copies entries, grouped by character in the order of `ideals`. Each distorted
// copy gets the character, its copy index, the seed and the family, so every copy of a character
// can differ from the others.
Copies copiesOf(const QVector<QPair<QString, Ink>>& ideals, LearnerHabits::Family family, std::uint32_t seed,
                int copies) {
    Copies out;
    for (const auto& [character, ideal] : ideals)
        for (int copy = 0; copy < copies; ++copy)
            out.append({character, LearnerHabits::copyOf(ideal, character, copy, seed, family)});
    return out;
}

// Only the classify call sits between the two clock reads. Making the copies happens earlier in
// copiesOf, so its cost never reaches the timing columns.
Score run(const Classifier& classify, const Copies& copies) {
    Score score;
    for (const auto& [character, ink] : copies) {
        QElapsedTimer clock;
        clock.start();
        const double cpu = threadSeconds();
        const Candidates found = classify(ink);
        score.add(found, character, clock.nsecsElapsed() / 1e9, threadSeconds() - cpu);
    }
    return score;
}

// Turns the sums into percentages and milliseconds per character. For example, 3,430 first hits of
// 3,500 print as 98.00%, and 35 clock seconds over 3,500 characters print as 10.00 ms.
void printRow(const char* set, const QString& name, int known, const Score& s) {
    std::printf("%-12s %-30s %7d %8.2f%% %8.2f%% %10.2f %10.2f\n", set, qUtf8Printable(name), known,
                100.0 * s.first / s.tried, 100.0 * s.topTen / s.tried, 1000 * s.clockSeconds / s.tried,
                1000 * s.cpuSeconds / s.tried);
    // Flushed after every row, so each result shows up as soon as its run ends.
    std::fflush(stdout);
}

} // namespace

// Parses the options, picks the characters, opens and times the two recognisers, opens our two
// part models, reads the ideal strokes, and then prints the rows family by family.
int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    // QW_BUILD_DIR comes from the build, and the defaults for our model and the medians folder are
    // paths under it.
    const QString build = QStringLiteral(QW_BUILD_DIR);
    const QCommandLineOption copiesOption(QStringLiteral("copies"),
                                          QStringLiteral("Test copies per character."), QStringLiteral("n"),
                                          QStringLiteral("1"));
    const QCommandLineOption seedOption(QStringLiteral("seed"), QStringLiteral("Seed of the test copies."),
                                        QStringLiteral("n"), QStringLiteral("20261213"));
    const QCommandLineOption limitOption(QStringLiteral("limit"),
                                         QStringLiteral("Only the first n characters."), QStringLiteral("n"),
                                         QStringLiteral("3500"));
    const QCommandLineOption modelOption(QStringLiteral("model"), QStringLiteral("Our model."),
                                         QStringLiteral("file"),
                                         build + QStringLiteral("/handwriting/medians.model"));
    const QCommandLineOption packagedOption(
        QStringLiteral("packaged"), QStringLiteral("The packaged model."), QStringLiteral("file"),
        QStringLiteral("/usr/share/tegaki/models/zinnia/handwriting-zh_CN.model"));
    const QCommandLineOption mediansOption(QStringLiteral("medians"),
                                           QStringLiteral("hanzi-writer-data folder."), QStringLiteral("dir"),
                                           build + QStringLiteral("/sources/hanzi-writer-data"));
    const QCommandLineOption unihanOption(
        QStringLiteral("unihan"), QStringLiteral("Unihan_OtherMappings file."), QStringLiteral("file"),
        QStringLiteral("/usr/share/unicode/Unihan_OtherMappings.txt.bz2"));
    const QCommandLineOption partsOption(QStringLiteral("parts"),
                                         QStringLiteral("Also each of our models alone."));
    const QCommandLineOption weightsOption(
        QStringLiteral("weights"), QStringLiteral("Also our models merged with these stroke weights."),
        QStringLiteral("w,w,..."));
    parser.addOptions({copiesOption, seedOption, limitOption, modelOption, packagedOption, mediansOption,
                       unihanOption, partsOption, weightsOption});
    parser.process(app);
    const QString medians = parser.value(mediansOption);
    // toInt gives 0 for text that is not a number.
    const int copyCount = parser.value(copiesOption).toInt();

    QStringList characters;
    const QStringList common = CommonCharacters::level1(parser.value(unihanOption));
    // Keeps only the characters that have a medians file, in the order level1 returned them, so
    // --limit counts among those. With --limit 100 the run uses the first 100 that have medians.
    for (const QString& c : common) {
        if (QFileInfo::exists(medians + QLatin1Char('/') + c + QStringLiteral(".json")))
            characters.append(c);
    }
    // mid returns the whole list when the limit is larger than it.
    characters = characters.mid(0, parser.value(limitOption).toInt());
    if (characters.isEmpty()) {
        std::fprintf(stderr, "bench_handwriting: no common characters with medians (%s, %s)\n",
                     qPrintable(parser.value(unihanOption)), qPrintable(medians));
        return 1;
    }

    // The time for ours includes waitForModel, so it covers the model fully loaded, not only the
    // constructor.
    QElapsedTimer loadClock;
    loadClock.start();
    HandwritingRecognizer ours(parser.value(modelOption));
    if (!ours.waitForModel()) {
        std::fprintf(stderr, "bench_handwriting: %s\n", qPrintable(ours.error()));
        return 1;
    }
    const double oursLoad = loadClock.nsecsElapsed() / 1e6;
    loadClock.restart();
    HandwritingModel packaged;
    if (!packaged.open(parser.value(packagedOption))) {
        std::fprintf(stderr, "bench_handwriting: %s\n", qPrintable(packaged.error()));
        return 1;
    }
    const double packagedLoad = loadClock.nsecsElapsed() / 1e6;
    std::printf("ours:     %s, %lld bytes, %d characters, opened in %.1f ms\n",
                qPrintable(parser.value(modelOption)), QFileInfo(parser.value(modelOption)).size(),
                ours.size(), oursLoad);
    std::printf("packaged: %s, %lld bytes, %d characters, opened in %.1f ms\n",
                qPrintable(parser.value(packagedOption)), QFileInfo(parser.value(packagedOption)).size(),
                packaged.size(), packagedLoad);
    std::printf("%d common characters with medians (of %d), %d distorted cop%s each, seed %s\n\n",
                int(characters.size()), int(common.size()), copyCount, copyCount == 1 ? "y" : "ies",
                qPrintable(parser.value(seedOption)));

    // Our two part models are opened on their own so that --parts and --weights can ask each of
    // them directly. The shape model is looked for beside the --model file.
    StrokeGroupedModel strokes;
    ShapeModel shape;
    const QString shapePath =
        QFileInfo(parser.value(modelOption)).dir().filePath(QStringLiteral("shape.model"));
    // Both error texts are printed one after the other, since either model may be the one that
    // failed.
    if (!strokes.open(parser.value(modelOption)) || !shape.open(shapePath)) {
        std::fprintf(stderr, "bench_handwriting: %s%s\n", qPrintable(strokes.error()),
                     qPrintable(shape.error()));
        return 1;
    }
    std::printf("ours, shape: %s, %lld bytes, %d dimensions\n", qPrintable(shapePath),
                QFileInfo(shapePath).size(), shape.dimensions());

    // Read once and shared by all four families.
    QVector<QPair<QString, Ink>> ideals;
    for (const QString& character : characters)
        ideals.append({character, StrokeMedians::read(medians, character)});
    const std::uint32_t seed = parser.value(seedOption).toUInt();
    // Candidates asked of each part model for the merged rows, before CandidateMerger cuts them
    // down to ten.
    const int depth = 30;
    // Every recogniser is asked for ten candidates, which is as deep as Score looks. The part
    // models get framed ink, while ours and the packaged model get the ink as drawn.
    const Classifier oursClassify = [&ours](const Ink& ink) { return ours.classify(ink, 10); };
    const Classifier packagedClassify = [&packaged](const Ink& ink) { return packaged.classify(ink, 10); };
    const Classifier strokesClassify = [&strokes](const Ink& ink) {
        return strokes.classify(InkFrame::framed(ink), 10);
    };
    const Classifier shapeClassify = [&shape](const Ink& ink) {
        return shape.classify(InkFrame::framed(ink), 10);
    };
    QVector<double> weights;
    // SkipEmptyParts drops empty items, so "0.5,,1" gives two weights. An item that is not a
    // number gives 0.
    for (const QString& w : parser.value(weightsOption).split(QLatin1Char(','), Qt::SkipEmptyParts))
        weights.append(w.toDouble());

    // These column widths match the format in printRow, so the headings line up with the rows.
    std::printf("%-12s %-30s %7s %9s %9s %10s %10s\n", "family", "recogniser", "known", "top-1", "top-10",
                "ms (clock)", "ms (cpu)");
    for (const Family& family : kFamilies) {
        // Made once per family, so every recogniser in this block meets the same distorted ink.
        const Copies copies = copiesOf(ideals, family.family, seed, copyCount);
        printRow(family.name, QStringLiteral("ours (strokes + shape)"), ours.size(),
                 run(oursClassify, copies));
        printRow(family.name, QStringLiteral("packaged (tegaki zh_CN)"), packaged.size(),
                 run(packagedClassify, copies));
        if (parser.isSet(partsOption)) {
            printRow(family.name, QStringLiteral("ours, strokes alone"), strokes.size(),
                     run(strokesClassify, copies));
            printRow(family.name, QStringLiteral("ours, shape alone"), shape.size(),
                     run(shapeClassify, copies));
        }
        if (!weights.isEmpty()) {
            // Each model asked once per copy; the merge is tried with every weight.
            QVector<QPair<Candidates, Candidates>> answers;
            // Each copy is framed once and answered by both part models, and these answers are
            // then reused for every weight.
            for (const auto& [character, ink] : copies) {
                const Ink framed = InkFrame::framed(ink);
                answers.append({strokes.classify(framed, depth), shape.classify(framed, depth)});
            }
            // Merged rows are scored with zero times, so their two ms columns print 0. Their known
            // column shows ours.size().
            for (double w : weights) {
                Score score;
                for (int i = 0; i < copies.size(); ++i)
                    score.add(CandidateMerger::merged(answers[i].first, answers[i].second, 10, w),
                              copies[i].first, 0, 0);
                printRow(family.name, QStringLiteral("ours merged, stroke weight %1").arg(w), ours.size(),
                         score);
            }
        }
    }
    return 0;
}
