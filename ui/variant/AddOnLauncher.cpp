#include "AddOnLauncher.h"

#include "VariantAddOn.h"

#include <QFileInfo>
#include <QHostAddress>
#include <QProcess>
#include <QTcpSocket>

#include <csignal>
#include <sys/prctl.h>

AddOnLauncher::AddOnLauncher(const QString& programFolder, QObject* parent)
    : QObject(parent), m_executable(programFolder + QStringLiteral("qingwu-variants")),
      m_folder(programFolder) {}

AddOnLauncher::~AddOnLauncher() {
    stop();
}

bool AddOnLauncher::ownsRunningAddOn() const {
    return m_process && m_process->state() != QProcess::NotRunning;
}

void AddOnLauncher::ensureRunning() {
    if (m_probing || ownsRunningAddOn())
        return;
    m_probing = true;
    auto* probe = new QTcpSocket(this);
    connect(probe, &QTcpSocket::connected, this, [this, probe] {
        m_probing = false;
        probe->abort();
        probe->deleteLater();
        emit portAnswered();
    });
    connect(probe, &QTcpSocket::errorOccurred, this, [this, probe] {
        m_probing = false;
        probe->deleteLater();
        start();
    });
    probe->connectToHost(QHostAddress(QHostAddress::LocalHost), VariantAddOn::kPort);
}

void AddOnLauncher::start() {
    // Without the add-on's files the pane shows the browser's error page, as for any server
    // that does not answer.
    if (!QFileInfo(m_executable).isExecutable())
        return;
    if (!m_process) {
        m_process = new QProcess(this);
        m_process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process->setStandardOutputFile(QProcess::nullDevice());
        m_process->setWorkingDirectory(m_folder);
        // The kernel ends the add-on when the program ends in any way, a crash included.
        m_process->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    }
    m_process->start(m_executable, {});
    if (m_process->waitForStarted(3000))
        emit addOnStarted();
}

void AddOnLauncher::stop() {
    if (!ownsRunningAddOn())
        return;
    m_process->terminate();
    if (!m_process->waitForFinished(2000)) {
        m_process->kill();
        m_process->waitForFinished(1000);
    }
}
