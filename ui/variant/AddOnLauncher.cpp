#include "AddOnLauncher.h"

#include "AddOnIdentity.h"
#include "CleanChildProcess.h"
#include "VariantAddOn.h"

#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProcess>
#include <QUrlQuery>

namespace {
// A listener that has not proved itself by then is not ours.
constexpr int kCheckMilliseconds = 3000;
constexpr int kErrorOutputLimit = 2000;
} // namespace

AddOnLauncher::AddOnLauncher(const QString& programFolder, QObject* parent)
    : QObject(parent), m_executable(programFolder + QStringLiteral("qingwu-variants")),
      m_folder(programFolder), m_network(new QNetworkAccessManager(this)) {
    // The add-on is on this machine: no proxy may stand between.
    m_network->setProxy(QNetworkProxy::NoProxy);
}

AddOnLauncher::~AddOnLauncher() {
    stop();
}

bool AddOnLauncher::ownsRunningAddOn() const {
    return m_process && m_process->state() != QProcess::NotRunning;
}

bool AddOnLauncher::isReadyNow() const {
    return m_state == State::Ready && ownsRunningAddOn();
}

qint64 AddOnLauncher::processId() const {
    return ownsRunningAddOn() ? m_process->processId() : 0;
}

void AddOnLauncher::ensureRunning() {
    if (m_state == State::Checking || m_state == State::Starting || isReadyNow())
        return;
    check(true);
}

void AddOnLauncher::check(bool startWhenNothingListens) {
    QString error;
    QString replaced;
    const QByteArray secret =
        AddOnIdentity::loadOrCreateSecret(AddOnIdentity::secretPath(), &error, &replaced);
    if (!replaced.isEmpty())
        qWarning("%s", qPrintable(replaced));
    if (secret.isEmpty()) {
        setState(State::Unavailable, QStringLiteral("无法建立异体字字典补丁的密钥文件（%1）。").arg(error));
        return;
    }
    setState(State::Checking);
    const QByteArray nonce = AddOnIdentity::newNonce();
    QUrl url(VariantAddOn::home() + QLatin1String(AddOnIdentity::kPath).mid(1));
    url.setQuery(QStringLiteral("%1=%2").arg(QLatin1String(AddOnIdentity::kNonceKey), QLatin1String(nonce)));
    QNetworkRequest request(url);
    request.setTransferTimeout(kCheckMilliseconds);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setRawHeader(QByteArrayLiteral("Connection"), QByteArrayLiteral("close"));
    QNetworkReply* reply = m_network->get(request);
    const QByteArray expected = AddOnIdentity::proof(secret, nonce);
    connect(reply, &QNetworkReply::finished, this, [this, reply, expected, startWhenNothingListens] {
        reply->deleteLater();
        const bool refused = reply->error() == QNetworkReply::ConnectionRefusedError;
        const bool proved = reply->error() == QNetworkReply::NoError &&
                            reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 200 &&
                            AddOnIdentity::proofMatches(expected, reply->read(expected.size() + 1).trimmed());
        onCheckAnswered(refused, proved, startWhenNothingListens);
    });
}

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
    if (!m_process) {
        m_process = new QProcess(this);
        m_process->setProgram(m_executable);
        m_process->setWorkingDirectory(m_folder);
        m_process->setStandardInputFile(QProcess::nullDevice());
        CleanChildProcess::prepare(*m_process);
        connect(m_process, &QProcess::readyReadStandardOutput, this, &AddOnLauncher::onProcessOutput);
        connect(m_process, &QProcess::readyReadStandardError, this, [this] {
            m_errorOutput = (m_errorOutput + m_process->readAllStandardError()).right(kErrorOutputLimit);
        });
        connect(m_process, &QProcess::finished, this, &AddOnLauncher::onProcessFinished);
        connect(m_process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
            if (error == QProcess::FailedToStart)
                setState(State::Unavailable,
                         QStringLiteral("%1 无法运行：%2").arg(m_executable, m_process->errorString()));
        });
    }
    m_listening = false;
    m_errorOutput.clear();
    m_exitProblem.clear();
    setState(State::Starting);
    // Asynchronous: the process reports when it has started, listens or ends.
    m_process->start();
}

void AddOnLauncher::onProcessOutput() {
    m_process->readAllStandardOutput();
    // The add-on writes its one line once it listens.
    if (m_state == State::Starting && !m_listening) {
        m_listening = true;
        check(false);
    }
}

void AddOnLauncher::onProcessFinished() {
    m_errorOutput += m_process->readAllStandardError();
    if (m_state == State::Starting) {
        // It ended before it listened: the add-on's own words say why, and whatever holds the
        // port now still has to prove itself.
        const QString said = QString::fromLocal8Bit(m_errorOutput).trimmed();
        m_exitProblem =
            said.isEmpty()
                ? QStringLiteral("异体字字典补丁启动后随即退出（退出码 %1）。").arg(m_process->exitCode())
                : said;
        check(false);
    } else if (m_state == State::Ready) {
        setState(State::Unknown);
    }
}

void AddOnLauncher::setState(State state, const QString& problem) {
    m_state = state;
    m_problem = state == State::Unavailable ? problem : QString();
    emit stateChanged(state);
}

void AddOnLauncher::stop() {
    if (!ownsRunningAddOn())
        return;
    m_process->disconnect(this);
    // The add-on ends at once on SIGTERM; the wait only collects it.
    m_process->terminate();
    if (!m_process->waitForFinished(1000)) {
        m_process->kill();
        m_process->waitForFinished(1000);
    }
}
