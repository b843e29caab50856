// qingwu-handwriting: recognises handwritten characters given as text, one per line.
//
//   qingwu-handwriting [--model <file>] < lines
//
// Each line is a character in the recogniser's text form,
//   (character (value 永) (width 1000) (height 1000) (strokes ((x y) (x y) …) …))
// with (value …) optional; each answer is a line of up to ten candidates, best first, separated
// by spaces. A bad line (malformed, not UTF-8, holding a NUL byte, or longer than 1 MiB) gets one message on
// standard error and an empty answer; reading goes on. The exit code is 0 when every line was read, 1 when
// some were bad, 2 when the model cannot be opened.
#include "HandwritingLines.h"
#include "HandwritingRecognizer.h"
#include "StandardInput.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <cstdio>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("qingwu-handwriting"));
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Reads characters as (character (width W) (height H) (strokes ((x y) …) …)) lines and "
                       "prints up to ten candidates for each, best first."));
    parser.addHelpOption();
    const QCommandLineOption modelOption(QStringLiteral("model"),
                                         QStringLiteral("The model file (default: handwriting/medians.model "
                                                        "beside the program)."),
                                         QStringLiteral("file"), HandwritingRecognizer::defaultModelPath());
    parser.addOption(modelOption);
    parser.process(app);

    HandwritingRecognizer recognizer(parser.value(modelOption));
    recognizer.startLoading();
    if (!recognizer.waitForModel()) {
        std::fprintf(stderr, "qingwu-handwriting: %s\n", qUtf8Printable(recognizer.error()));
        return 2;
    }
    StandardInput in;
    QFile out, err;
    if (!in.open() || !out.open(stdout, QIODevice::WriteOnly) ||
        !err.open(stderr, QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        std::fprintf(stderr, "qingwu-handwriting: cannot use the standard streams\n");
        return 2;
    }
    HandwritingLines lines(
        [&recognizer](const Ink& ink, int count) { return recognizer.classify(ink, count); });
    return lines.run(in, out, err) == 0 ? 0 : 1;
}
