#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QProcess;

// Speaks readings through espeak-ng, run as a program of its own in the background: the window
// never waits for it. Pressing the control of the reading being spoken stops it; pressing another
// stops it and speaks the other one.
//
// The first speech of a run asks espeak-ng where its data folder is and lays out our voice's
// folder over it (SpeechVoice) in `voiceFolder`; when that fails, readings are spoken with the
// installed pinyin voice instead.
//
// Error policy: nothing is reported; a program that fails to start or dies simply ends the speech.
// Threading: user-interface thread only. Lifetime: a process still running when the speaker goes
// is killed.
class ReadingSpeaker : public QObject {
    Q_OBJECT
public:
    // The tooltip of a greyed control: espeak-ng is not on PATH.
    static QString unavailableReason();

    // espeak-ng is looked for on PATH once, here.
    explicit ReadingSpeaker(QString voiceFolder, QObject* parent = nullptr);
    ~ReadingSpeaker() override;

    bool available() const { return !m_program.isEmpty(); }
    // Empty when available, else unavailableReason().
    QString reason() const;

    // Speaks numbered syllables (NumberedPinyin), or stops them when they are being spoken. Does
    // nothing without espeak-ng or without syllables.
    void toggle(const QStringList& syllables);
    void stop();
    // The syllables being spoken (or about to be), empty when silent.
    QStringList speaking() const { return m_speaking; }

signals:
    // The speech ended, stopped or not.
    void silent();

private:
    enum class Voice { Unknown, Asking, Ours, Fallback };

    void askForDataFolder();
    void onDataFolderAnswered(QProcess* probe);
    void start();
    void onSpeechEnded(QProcess* process);

    QString m_program;
    QString m_voiceFolder;
    Voice m_voice = Voice::Unknown;
    QStringList m_speaking;
    QProcess* m_process = nullptr;
};
