/*
 * Keeps the variant add-on available. ensureRunning calls check, which loads the secret and the
 * socket path, sends a fresh nonce over a ChannelRequest and passes the outcome to
 * onCheckAnswered. That call either settles the state or calls start. After start, the add-on's
 * first standard output triggers a second check that starts nothing. An exit before listening
 * stores its reason in m_exitProblem and then also checks again. Every state change goes through
 * setState, which keeps m_problem only for Unavailable and emits stateChanged.
 */
#include "AddOnLauncher.h"

#include "AddOnIdentity.h"
#include "ChannelPlace.h"
#include "ChannelRequest.h"
#include "CleanChildProcess.h"

#include <QFileInfo>
#include <QProcess>

namespace {
// A listener that has not proved itself by then is not ours.
constexpr int kCheckMilliseconds = 3000;
// Only the last 2000 bytes of the add-on's standard error are kept, so the buffer stays bounded
// however much it writes.
constexpr int kErrorOutputLimit = 2000;
} // namespace

AddOnLauncher::AddOnLauncher(const QString& programFolder, QObject* parent)
    : QObject(parent), m_executable(programFolder + QStringLiteral("qingwu-variants")),
      m_folder(programFolder) {}

AddOnLauncher::~AddOnLauncher() {
    stop();
}

bool AddOnLauncher::ownsRunningAddOn() const {
    // The process object outlives the add-on it ran, so whether the add-on still runs depends on
    // the object's state, not on its existence.
    return m_process && m_process->state() != QProcess::NotRunning;
}

bool AddOnLauncher::isReadyNow() const {
    return m_state == State::Ready && ownsRunningAddOn();
}

qint64 AddOnLauncher::processId() const {
    return ownsRunningAddOn() ? m_process->processId() : 0;
}

void AddOnLauncher::ensureRunning() {
    // Checking and Starting each end in a state change of their own, so a call during either one
    // returns and starts no second check.
    if (m_state == State::Checking || m_state == State::Starting || isReadyNow())
        return;
    check(true);
}

void AddOnLauncher::check(bool startWhenNothingListens) {
    QString error;
    QString replaced;
    const QByteArray secret =
        AddOnIdentity::loadOrCreateSecret(AddOnIdentity::secretPath(), &error, &replaced);
    // A non-empty `replaced` is only logged; the check goes on with the secret that was returned.
    if (!replaced.isEmpty())
        qWarning("%s", qPrintable(replaced));
    if (secret.isEmpty()) {
        setState(State::Unavailable, QStringLiteral("无法建立异体字字典补丁的密钥文件（%1）。").arg(error));
        return;
    }
    const QString socketPath = ChannelPlace::socketPath(&error);
    if (socketPath.isEmpty()) {
        setState(State::Unavailable,
                 QStringLiteral("没有只属于本用户的运行文件夹，无法与异体字字典补丁通信（%1）。").arg(error));
        return;
    }
    setState(State::Checking);
    // Even on a channel that only this user can reach, whatever answers proves that it is our
    // add-on before anything of it is shown.
    const QByteArray nonce = AddOnIdentity::newNonce();
    const QByteArray path =
        QByteArray(AddOnIdentity::kPath) + '?' + QByteArray(AddOnIdentity::kNonceKey) + '=' + nonce;
    const QByteArray expected = AddOnIdentity::proof(secret, nonce);
    auto* request = new ChannelRequest(socketPath, path, this, kCheckMilliseconds);
    // The answer counts as proof only with status 200 and a trimmed body that matches the proof
    // computed for this check's nonce.
    connect(request, &ChannelRequest::finished, this, [this, request, expected, startWhenNothingListens] {
        // deleteLater, because the request is still emitting finished when this runs.
        request->deleteLater();
        const bool refused = request->outcome() == ChannelRequest::Outcome::NothingListens;
        const bool proved = request->outcome() == ChannelRequest::Outcome::Answered &&
                            request->answer().status == 200 &&
                            AddOnIdentity::proofMatches(expected, request->answer().body.trimmed());
        onCheckAnswered(refused, proved, startWhenNothingListens);
    });
    request->start();
}

// The order decides the state. A proof wins, and an answer without proof is Foreign. Only a
// refused connection can lead to a start, and only when the caller allowed one. Otherwise the
// saved exit reason, if there is one, becomes the problem.
void AddOnLauncher::onCheckAnswered(bool refused, bool proved, bool startWhenNothingListens) {
    if (proved)
        setState(State::Ready);
    else if (!refused)
        setState(State::Foreign);
    else if (startWhenNothingListens)
        start();
    else
        setState(State::Unavailable,
                 m_exitProblem.isEmpty() ? QStringLiteral("异体字字典补丁未能启动。") : m_exitProblem);
}

void AddOnLauncher::start() {
    if (!QFileInfo(m_executable).isExecutable()) {
        setState(State::Unavailable, QStringLiteral("程序文件夹中没有可运行的 %1。").arg(m_executable));
        return;
    }
    // The process object and its connections are made once and reused by later starts, so no
    // signal is connected twice.
    if (!m_process) {
        m_process = new QProcess(this);
        m_process->setProgram(m_executable);
        // Served to this program only, over the user's own channel; the HTTP port stays free.
        m_process->setArguments({QStringLiteral("--private")});
        m_process->setWorkingDirectory(m_folder);
        m_process->setStandardInputFile(QProcess::nullDevice());
        CleanChildProcess::prepare(*m_process);
        connect(m_process, &QProcess::readyReadStandardOutput, this, &AddOnLauncher::onProcessOutput);
        connect(m_process, &QProcess::readyReadStandardError, this, [this] {
            // Appends the new output, then keeps the tail. For example, 1500 bytes held plus 800
            // new gives 2300, of which the last 2000 stay.
            m_errorOutput = (m_errorOutput + m_process->readAllStandardError()).right(kErrorOutputLimit);
        });
        connect(m_process, &QProcess::finished, this, &AddOnLauncher::onProcessFinished);
        connect(m_process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
            // Only FailedToStart is handled here; an add-on that starts and then ends is handled
            // through finished.
            if (error == QProcess::FailedToStart)
                setState(State::Unavailable,
                         QStringLiteral("%1 无法运行：%2").arg(m_executable, m_process->errorString()));
        });
    }
    // Cleared before each start, so this run's first output and exit reason are judged on their
    // own.
    m_listening = false;
    m_errorOutput.clear();
    m_exitProblem.clear();
    setState(State::Starting);
    // Asynchronous: the process reports when it has started, listens or ends.
    m_process->start();
}

void AddOnLauncher::onProcessOutput() {
    // The output is drained but not used; only its first arrival during Starting counts.
    m_process->readAllStandardOutput();
    // The add-on writes its one line once it listens.
    if (m_state == State::Starting && !m_listening) {
        m_listening = true;
        check(false);
    }
}

void AddOnLauncher::onProcessFinished() {
    m_errorOutput += m_process->readAllStandardError();
    // Only Starting means it ended before listening. Ready drops to Unknown, so the next
    // ensureRunning checks again.
    if (m_state == State::Starting) {
        // It ended before it listened: the add-on's own words say why, and whatever holds the
        // channel now still has to prove itself.
        const QString said = QString::fromLocal8Bit(m_errorOutput).trimmed();
        m_exitProblem =
            said.isEmpty()
                ? QStringLiteral("异体字字典补丁启动后随即退出（退出码 %1）。").arg(m_process->exitCode())
                : said;
        // check(false) tests whatever now holds the channel but never starts again, so a failing
        // add-on is not restarted in a loop. A refusal then ends in Unavailable with m_exitProblem
        // as the problem.
        check(false);
    } else if (m_state == State::Ready) {
        setState(State::Unknown);
    }
}

void AddOnLauncher::setState(State state, const QString& problem) {
    m_state = state;
    // The problem text is kept only with Unavailable, so a reason never stays after that state is
    // left.
    m_problem = state == State::Unavailable ? problem : QString();
    emit stateChanged(state);
}

void AddOnLauncher::stop() {
    if (!ownsRunningAddOn())
        return;
    // Disconnecting first keeps this deliberate stop's finished signal from changing the state.
    m_process->disconnect(this);
    // The add-on ends at once on SIGTERM; the wait only collects it.
    m_process->terminate();
    // Sends SIGTERM, then kills the process if it has not ended within one second; the whole stop
    // waits at most about two seconds.
    if (!m_process->waitForFinished(1000)) {
        m_process->kill();
        m_process->waitForFinished(1000);
    }
}
