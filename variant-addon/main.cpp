// qingwu-variants: the variant dictionary's add-on, a small web site.
//
//   qingwu-variants [--private] [--help] [--version]
//
// Its pages are made from "variants/variants.txt" in its own folder, which the dictionary tool
// writes. It runs until it is stopped. Alone it serves them over HTTP at 127.0.0.1:8868, for a
// browser. With --private it serves them only over the user's own channel (ChannelPlace), a
// local socket in the user's private runtime folder that no other user can reach: 青梧字匣
// starts it so in the background when the program starts and nothing answers on the channel,
// and stops it when the program ends. Either way it proves that it is the add-on with the user's
// add-on secret (AddOnIdentity), which it makes when there is none yet. Once it listens it prints
// one line on its standard output.

#include "AddOnIdentity.h"
#include "ChannelPlace.h"
#include "ChannelServer.h"
#include "SiteAnswers.h"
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
                       "(index.htm, one page per character) from %2/%3 beside this program; with "
                       "--private, to 青梧字匣 only, over a socket in the user's private runtime folder.")
            .arg(VariantAddOn::kPort)
            .arg(QLatin1String(VariantDataFile::kFolder), QLatin1String(VariantDataFile::kFileName)));
    const QCommandLineOption privateOption(
        QStringLiteral("private"),
        QStringLiteral("Serve the program over the user's own local socket instead of the HTTP port."));
    parser.addOption(privateOption);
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
    if (parser.isSet(privateOption)) {
        const QString socketPath = ChannelPlace::socketPath(&error);
        if (socketPath.isEmpty()) {
            std::fprintf(stderr, "qingwu-variants: no private channel: %s\n", qPrintable(error));
            return 1;
        }
        const SiteAnswers answers(&site, secret);
        ChannelServer channel([&answers](const QByteArray& path) { return answers.answer(path); });
        if (!channel.listen(socketPath, &error)) {
            std::fprintf(stderr, "qingwu-variants: cannot listen at %s: %s\n", qPrintable(socketPath),
                         qPrintable(error));
            return 1;
        }
        std::fprintf(stdout, "qingwu-variants: %d pages at %s\n", site.entryCount(), qPrintable(socketPath));
        std::fflush(stdout);
        return app.exec();
    }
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
