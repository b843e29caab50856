// Accuracy and speed of the handwriting recogniser against the model Debian packages
// (tegaki-zinnia-simplified-chinese), side by side, on distorted copies of the 3,500 common
// characters (level 1 of the 2013 general standard table). The copies come from another seed
// than the training copies, so none of them was trained on. Goals for ours: top-10 >= 98%,
// top-1 >= 90%, at most 20 ms per classification.
//
//   bench_handwriting [--copies N] [--seed N] [--limit N] [--model F] [--packaged F]
//                     [--medians DIR] [--unihan FILE]
#include "CommonCharacters.h"
#include "HandwritingModel.h"
#include "HandwritingRecognizer.h"
#include "InkDistorter.h"
#include "StrokeMedians.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <cstdio>
#include <ctime>
#include <functional>

namespace {

double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

struct Score {
    int tried = 0;
    int first = 0;
    int topTen = 0;
    double clockSeconds = 0;
    double cpuSeconds = 0;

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

Score run(const Classifier& classify, const QStringList& characters, const QString& medians,
          const InkDistorter* distorter, int copies) {
    Score score;
    for (const QString& character : characters) {
        const Ink ideal = StrokeMedians::read(medians, character);
        for (int copy = 0; copy < copies; ++copy) {
            const Ink ink = distorter ? distorter->distorted(ideal, character, copy) : ideal;
            QElapsedTimer clock;
            clock.start();
            const double cpu = threadSeconds();
            const Candidates found = classify(ink);
            score.add(found, character, clock.nsecsElapsed() / 1e9, threadSeconds() - cpu);
        }
    }
    return score;
}

void printRow(const char* set, const char* name, int known, const Score& s) {
    std::printf("%-16s %-26s %7d %8.2f%% %8.2f%% %10.2f %10.2f\n", set, name, known,
                100.0 * s.first / s.tried, 100.0 * s.topTen / s.tried, 1000 * s.clockSeconds / s.tried,
                1000 * s.cpuSeconds / s.tried);
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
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
    parser.addOptions(
        {copiesOption, seedOption, limitOption, modelOption, packagedOption, mediansOption, unihanOption});
    parser.process(app);
    const QString medians = parser.value(mediansOption);
    const int copies = parser.value(copiesOption).toInt();

    QStringList characters;
    const QStringList common = CommonCharacters::level1(parser.value(unihanOption));
    for (const QString& c : common) {
        if (QFileInfo::exists(medians + QLatin1Char('/') + c + QStringLiteral(".json")))
            characters.append(c);
    }
    characters = characters.mid(0, parser.value(limitOption).toInt());
    if (characters.isEmpty()) {
        std::fprintf(stderr, "bench_handwriting: no common characters with medians (%s, %s)\n",
                     qPrintable(parser.value(unihanOption)), qPrintable(medians));
        return 1;
    }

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
                int(characters.size()), int(common.size()), copies, copies == 1 ? "y" : "ies",
                qPrintable(parser.value(seedOption)));

    const Classifier oursClassify = [&ours](const Ink& ink) { return ours.classify(ink, 10); };
    const Classifier packagedClassify = [&packaged](const Ink& ink) { return packaged.classify(ink, 10); };
    const InkDistorter distorter(parser.value(seedOption).toUInt());

    std::printf("%-16s %-26s %7s %9s %9s %10s %10s\n", "copies", "recogniser", "known", "top-1", "top-10",
                "ms (clock)", "ms (cpu)");
    printRow("distorted", "ours (stroke medians)", ours.size(),
             run(oursClassify, characters, medians, &distorter, copies));
    printRow("distorted", "packaged (tegaki zh_CN)", packaged.size(),
             run(packagedClassify, characters, medians, &distorter, copies));
    printRow("ideal medians", "ours (stroke medians)", ours.size(),
             run(oursClassify, characters, medians, nullptr, 1));
    printRow("ideal medians", "packaged (tegaki zh_CN)", packaged.size(),
             run(packagedClassify, characters, medians, nullptr, 1));
    return 0;
}
