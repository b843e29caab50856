// handwriting-round-model: rounds the weights of a stroke-grouped model file (WeightRounding)
// so that its xz-compressed copy in the repository is smaller.
//
//   handwriting-round-model <in> <out> [bits]     (bits of mantissa kept, default 9)
#include "WeightRounding.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <cstdio>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: handwriting-round-model <in> <out> [bits]\n");
        return 2;
    }
    QFile in(args[1]);
    if (!in.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "handwriting-round-model: cannot read %s\n", qPrintable(args[1]));
        return 1;
    }
    QByteArray model = in.readAll();
    QString error;
    if (!WeightRounding::round(model, args.value(3, QStringLiteral("9")).toInt(), &error)) {
        std::fprintf(stderr, "handwriting-round-model: %s: %s\n", qPrintable(args[1]), qPrintable(error));
        return 1;
    }
    QSaveFile out(args[2]);
    if (!out.open(QIODevice::WriteOnly) || out.write(model) != model.size() || !out.commit()) {
        std::fprintf(stderr, "handwriting-round-model: cannot write %s\n", qPrintable(args[2]));
        return 1;
    }
    return 0;
}
