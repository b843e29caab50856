// qingwu-variants: the variant dictionary's add-on, a small web site on 127.0.0.1:8868.
//
//   qingwu-variants [--help] [--version]
//
// Its pages are made from "variants/variants.txt" in its own folder, which the dictionary tool
// writes. It runs until it is stopped; 青梧字匣 starts it in the background when the program
// starts and nothing answers on the port, and stops it when the program ends. It proves to the
// program that it is the add-on with the user's add-on secret (AddOnIdentity), which it makes
// when there is none yet. Once it listens it prints one line on its standard output.

#include "AddOnIdentity.h"
#include "VariantAddOn.h"
#include "VariantDataFile.h"
#include "VariantServer.h"
#include "VariantSite.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <cstdio>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("qingwu-variants"));
    QCoreApplication::setApplicationVersion(QStringLiteral("1.0"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("The variant dictionary of 青梧字匣: serves its pages at http://127.0.0.1:%1/ "
                       "(index.htm, one page per character) from %2/%3 beside this program.")
            .arg(VariantAddOn::kPort)
            .arg(QLatin1String(VariantDataFile::kFolder), QLatin1String(VariantDataFile::kFileName)));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.process(app);

    const QString dataPath = QDir(QCoreApplication::applicationDirPath())
                                 .filePath(QLatin1String(VariantDataFile::kFolder) + QLatin1Char('/') +
                                           QLatin1String(VariantDataFile::kFileName));
    QVector<VariantEntry> entries;
    QString error;
    if (!VariantDataFile::read(dataPath, &entries, &error)) {
        std::fprintf(stderr, "qingwu-variants: %s\n", qPrintable(error));
        return 1;
    }
    QString replaced;
    const QByteArray secret =
        AddOnIdentity::loadOrCreateSecret(AddOnIdentity::secretPath(), &error, &replaced);
    if (!replaced.isEmpty())
        std::fprintf(stderr, "qingwu-variants: %s\n", qPrintable(replaced));
    if (secret.isEmpty()) {
        std::fprintf(stderr, "qingwu-variants: %s\n", qPrintable(error));
        return 1;
    }
    const VariantSite site(std::move(entries));
    VariantServer server(&site, secret);
    if (!server.listenOnLoopback(VariantAddOn::kPort, &error)) {
        std::fprintf(stderr, "qingwu-variants: cannot listen on 127.0.0.1:%d: %s\n", VariantAddOn::kPort,
                     qPrintable(error));
        return 1;
    }
    std::fprintf(stdout, "qingwu-variants: %d pages at http://127.0.0.1:%d/index.htm\n", site.entryCount(),
                 VariantAddOn::kPort);
    std::fflush(stdout);
    return app.exec();
}
