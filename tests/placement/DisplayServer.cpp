#include "DisplayServer.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
// Runs a program in a child process that is sent SIGTERM when the test process ends.
pid_t spawn(const QList<QByteArray>& arguments, int keepFd = -1) {
    const pid_t pid = fork();
    if (pid != 0)
        return pid;
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    const int devNull = open("/dev/null", O_RDWR);
    dup2(devNull, STDIN_FILENO);
    dup2(devNull, STDOUT_FILENO);
    dup2(devNull, STDERR_FILENO);
    for (int fd = 3; fd < 1024; ++fd)
        if (fd != keepFd)
            close(fd);
    std::vector<char*> argv;
    for (const QByteArray& a : arguments)
        argv.push_back(const_cast<char*>(a.constData()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
}

// The screen's size in pixels, "1600x1000" unless QINGWU_TEST_SCREEN names another as "WxH".
QByteArray screenSize() {
    const QByteArray wanted = qgetenv("QINGWU_TEST_SCREEN");
    const QList<QByteArray> sides = wanted.split('x');
    bool wide = false;
    bool tall = false;
    if (sides.size() == 2 && sides[0].toInt(&wide) >= 640 && sides[1].toInt(&tall) >= 480 && wide && tall)
        return wanted;
    return QByteArrayLiteral("1600x1000");
}

void stop(pid_t& pid) {
    if (pid <= 0)
        return;
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    pid = -1;
}
} // namespace

DisplayServer::~DisplayServer() {
    stop(m_windowManager);
    stop(m_xvfb);
}

bool DisplayServer::start() {
    int fds[2];
    if (pipe(fds) != 0) {
        m_error = QStringLiteral("no pipe");
        return false;
    }
    // Xvfb writes the number of the display it found free to the descriptor, once it listens.
    m_xvfb = spawn({"Xvfb", "-displayfd", QByteArray::number(fds[1]), "-screen", "0", screenSize() + "x24",
                    "-nolisten", "tcp"},
                   fds[1]);
    close(fds[1]);
    QByteArray number;
    pollfd reader{fds[0], POLLIN, 0};
    while (!number.endsWith('\n') && poll(&reader, 1, 20000) > 0) {
        char c = 0;
        if (read(fds[0], &c, 1) != 1)
            break;
        number.append(c);
    }
    close(fds[0]);
    if (!number.endsWith('\n')) {
        m_error = QStringLiteral("Xvfb did not start (is the xvfb package installed?)");
        stop(m_xvfb);
        return false;
    }
    m_display = QStringLiteral(":") + QString::fromLatin1(number.trimmed());
    qputenv("DISPLAY", m_display.toLatin1());
    return true;
}

bool DisplayServer::startWindowManager() {
    // openbox runs its start-up command once it has taken the screen over; the command writes
    // to a pipe that this process waits on.
    QTemporaryDir dir;
    const QByteArray ready = QFile::encodeName(dir.filePath(QStringLiteral("ready")));
    if (!dir.isValid() || mkfifo(ready.constData(), 0600) != 0) {
        m_error = QStringLiteral("no pipe for openbox");
        return false;
    }
    const int reader = open(ready.constData(), O_RDONLY | O_NONBLOCK);
    m_windowManager =
        spawn({"openbox", "--sm-disable", "--startup", "sh -c 'echo ready > \"" + ready + "\"'"});
    pollfd readable{reader, POLLIN, 0};
    const bool started = poll(&readable, 1, 20000) > 0 && (readable.revents & POLLIN);
    close(reader);
    if (!started) {
        m_error = QStringLiteral("openbox did not start (is the openbox package installed?)");
        stop(m_windowManager);
        return false;
    }
    return true;
}
