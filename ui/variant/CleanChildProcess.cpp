#include "CleanChildProcess.h"

#include <QProcess>

#include <csignal>
#include <fcntl.h>
#include <linux/close_range.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace CleanChildProcess {

namespace {

// Runs in the child between fork and exec, so it may only make async-signal-safe calls.
// The handles are marked close-on-exec rather than closed: the toolkit's own pipe that reports
// whether exec succeeded must stay open until exec, and is close-on-exec already.
void closeHandlesOnExec() {
    if (::syscall(SYS_close_range, 3U, ~0U, CLOSE_RANGE_CLOEXEC) == 0)
        return;
    // Kernels before 5.11: every possible handle, one at a time.
    rlimit limit{};
    const rlim_t last =
        ::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY ? limit.rlim_cur : 65536;
    for (rlim_t fd = 3; fd < last; ++fd) {
        const int flags = ::fcntl(static_cast<int>(fd), F_GETFD);
        if (flags >= 0 && !(flags & FD_CLOEXEC))
            ::fcntl(static_cast<int>(fd), F_SETFD, flags | FD_CLOEXEC);
    }
}

} // namespace

void prepare(QProcess& process) {
    const pid_t parent = ::getpid();
    process.setChildProcessModifier([parent] {
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        // The program may have ended before the line above took effect.
        if (::getppid() != parent)
            ::_exit(0);
        closeHandlesOnExec();
    });
}

} // namespace CleanChildProcess
