/*
 * Each speech is one espeak-ng process that the speaker owns. m_speaking holds the syllables asked
 * for, and m_process is the one run whose end counts. The first toggle starts a --version probe,
 * and speech waits until onDataFolderAnswered picks our voice or the fallback; a toggle during the
 * probe only replaces m_speaking. A stopped process is cut off from the speaker before it is
 * killed, so its end never reaches onSpeechEnded and silent() is not emitted twice for one speech.
 */
#include "ReadingSpeaker.h"

#include "SpeechVoice.h"

#include <QProcess>
#include <QStandardPaths>

namespace {
// A process asked to stop goes at once; the speaker never waits longer than this for one.
constexpr int kKillWaitMs = 2000;

// Output is merged into one channel so that the probe's readAll sees all of it. Input is the null
// device, so espeak-ng never waits on it. A process that fails to start gets no finished signal,
// which is why FailedToStart also deletes it.
QProcess* newProcess(QObject* parent) {
    auto* process = new QProcess(parent);
    process->setProcessChannelMode(QProcess::MergedChannels);
    process->setStandardInputFile(QProcess::nullDevice());
    // Each process goes once it has ended, whoever still listened to it.
    QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
    QObject::connect(process, &QProcess::errorOccurred, process, [process](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            process->deleteLater();
    });
    return process;
}
} // namespace

QString ReadingSpeaker::unavailableReason() {
    return QStringLiteral("朗读需要 espeak-ng：请安装 Debian 软件包 espeak-ng");
}

ReadingSpeaker::ReadingSpeaker(QString voiceFolder, QObject* parent)
    : QObject(parent), m_program(QStandardPaths::findExecutable(QStringLiteral("espeak-ng"))),
      m_voiceFolder(std::move(voiceFolder)) {}

ReadingSpeaker::~ReadingSpeaker() {
    // Each child is disconnected before it is killed, so no onSpeechEnded or silent() runs while
    // the speaker is being destroyed.
    for (QProcess* process : findChildren<QProcess*>()) {
        process->disconnect(this);
        process->kill();
        process->waitForFinished(kKillWaitMs);
    }
}

QString ReadingSpeaker::reason() const {
    return available() ? QString() : unavailableReason();
}

void ReadingSpeaker::toggle(const QStringList& syllables) {
    if (!available() || syllables.isEmpty())
        return;
    // Worked out before stop() clears m_speaking, so pressing the control being spoken only stops
    // it.
    const bool again = m_speaking == syllables;
    stop();
    if (again)
        return;
    m_speaking = syllables;
    // While Asking, the syllables are only stored; onDataFolderAnswered then starts the latest
    // ones.
    if (m_voice == Voice::Unknown)
        askForDataFolder();
    else if (m_voice != Voice::Asking)
        start();
}

void ReadingSpeaker::stop() {
    if (m_speaking.isEmpty())
        return;
    m_speaking.clear();
    if (m_process) {
        QProcess* process = m_process;
        m_process = nullptr;
        // Only the speaker's own connections go; the process's link to its own deleteLater stays,
        // so it still deletes itself once killed.
        process->disconnect(this);
        process->kill();
    }
    emit silent();
}

void ReadingSpeaker::askForDataFolder() {
    m_voice = Voice::Asking;
    QProcess* probe = newProcess(this);
    connect(probe, &QProcess::finished, this, [this, probe] { onDataFolderAnswered(probe); });
    connect(probe, &QProcess::errorOccurred, this, [this, probe](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            onDataFolderAnswered(probe);
    });
    probe->start(m_program, {QStringLiteral("--version")});
}

void ReadingSpeaker::onDataFolderAnswered(QProcess* probe) {
    // A probe that failed to start leaves nothing to read, so no folder is found, layOut fails and
    // the fallback voice is used. m_voice never returns to Unknown, so the probe runs once per
    // speaker.
    const QString installed = SpeechVoice::installedDataFolder(probe->readAll());
    m_voice = SpeechVoice::layOut(m_voiceFolder, installed) ? Voice::Ours : Voice::Fallback;
    if (!m_speaking.isEmpty())
        start();
}

void ReadingSpeaker::start() {
    QProcess* process = newProcess(this);
    m_process = process;
    connect(process, &QProcess::finished, this, [this, process] { onSpeechEnded(process); });
    connect(process, &QProcess::errorOccurred, this, [this, process](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            onSpeechEnded(process);
    });
    // An empty folder makes SpeechVoice::arguments pick the fallback voice.
    const QString folder = m_voice == Voice::Ours ? m_voiceFolder : QString();
    process->start(m_program, SpeechVoice::arguments(folder, m_speaking));
}

void ReadingSpeaker::onSpeechEnded(QProcess* process) {
    if (process != m_process)
        return;
    m_process = nullptr;
    m_speaking.clear();
    emit silent();
}
