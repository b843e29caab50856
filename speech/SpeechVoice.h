#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The voice readings are spoken with, and the command line of espeak-ng that speaks them: the
// program and the tone test use these alone, so the test hears what the user hears.
//
// espeak-ng's own pinyin voice shapes the four tones rightly but within some 20 Hz, too narrow to
// tell them apart. Our voice is that voice with a wider pitch range ("pitch" below) and a slower
// pace. espeak-ng reads voices only from the voices/ folder of one data folder, so the program
// lays out a data folder of its own: links to every entry of the installed one but voices/, and
// voices/ holding our voice alone.
namespace SpeechVoice {

// The voice's name, as -v takes it.
constexpr char kVoiceName[] = "qingwu-pinyin";
// espeak-ng's own pinyin voice, spoken when our data folder cannot be laid out.
constexpr char kFallbackVoiceName[] = "cmn-latn-pinyin";
// Words per minute: slower than espeak-ng's 175, so that each tone is held long enough to hear.
constexpr int kWordsPerMinute = 130;

// The text of our voice file.
QByteArray voiceFile();

// The installed data folder, as `espeak-ng --version` names it ("... Data at: /usr/lib/.../
// espeak-ng-data"); empty when the text names none.
QString installedDataFolder(const QByteArray& versionOutput);

// Lays out `folder`/espeak-ng-data over the installed data folder `installedData`, replacing
// what an earlier run laid out there. False when a link or the voice file cannot be made; the
// folder is then not to be used.
bool layOut(const QString& folder, const QString& installedData);

// The arguments of espeak-ng that speak `syllables` (numbered, NumberedPinyin) with our voice laid
// out in `folder`, or with the fallback voice when `folder` is empty; to the WAV file `wavFile`
// when one is given, else to the sound output.
QStringList arguments(const QString& folder, const QStringList& syllables,
                      const QString& wavFile = QString());

} // namespace SpeechVoice
