#include "SpeechVoice.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

namespace {
const QLatin1String kDataFolderName("espeak-ng-data");
const QLatin1String kVoicesFolderName("voices");
} // namespace

namespace SpeechVoice {

QByteArray voiceFile() {
    // The pinyin voice's own lines, then ours. "pitch <base> <top>" sets the range (in Hz) that
    // the tones' pitch shapes are spread over; the pinyin voice has 80 118. With 60 200 the
    // voice stays male, tone 1 near 150 Hz, and the dip of tone 3 reaches some 85 Hz.
    return QByteArrayLiteral("name qingwu-pinyin\n"
                             "language cmn-latn-pinyin\n"
                             "phonemes cmn\n"
                             "dictionary cmn\n"
                             "words 1\n"
                             "dict_min 100000\n"
                             "pitch 60 200\n");
}

QString installedDataFolder(const QByteArray& versionOutput) {
    static const QRegularExpression dataAt(QStringLiteral("Data at:\\s*(\\S.*\\S)\\s*$"),
                                           QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = dataAt.match(QString::fromLocal8Bit(versionOutput));
    return match.hasMatch() ? match.captured(1) : QString();
}

bool layOut(const QString& folder, const QString& installedData) {
    const QDir installed(installedData);
    if (installedData.isEmpty() || !installed.exists())
        return false;
    const QString data = QDir(folder).filePath(kDataFolderName);
    const QDir dataDir(data);
    if (!dataDir.mkpath(kVoicesFolderName))
        return false;
    // Links of an earlier run may lead to a data folder that has since moved.
    const QStringList entries = installed.entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        if (entry == kVoicesFolderName)
            continue;
        const QString link = dataDir.filePath(entry);
        if (QFileInfo(link).isSymLink() || QFileInfo::exists(link))
            QFile::remove(link);
        if (!QFile::link(installed.filePath(entry), link))
            return false;
    }
    QSaveFile voice(dataDir.filePath(kVoicesFolderName + QLatin1Char('/') + QLatin1String(kVoiceName)));
    if (!voice.open(QIODevice::WriteOnly))
        return false;
    voice.write(voiceFile());
    return voice.commit();
}

QStringList arguments(const QString& folder, const QStringList& syllables, const QString& wavFile) {
    QStringList args;
    if (!folder.isEmpty())
        args << QStringLiteral("--path=") + folder;
    args << QStringLiteral("-v") << QLatin1String(folder.isEmpty() ? kFallbackVoiceName : kVoiceName);
    args << QStringLiteral("-s") << QString::number(kWordsPerMinute);
    // UTF-8: ê is the one letter beyond ASCII.
    args << QStringLiteral("-b") << QStringLiteral("1");
    if (!wavFile.isEmpty())
        args << QStringLiteral("-w") << wavFile;
    // The text follows the end of the options, so that it is never read as one.
    args << QStringLiteral("--") << syllables.join(QLatin1Char(' '));
    return args;
}

} // namespace SpeechVoice
