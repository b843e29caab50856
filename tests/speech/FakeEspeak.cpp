/*
 * Builds, in a given folder, an executable espeak-ng shell script and an installed data folder,
 * then points PATH and the FAKE_* variables at them until the object is destroyed. Tests drive a
 * speaker against it, read back what it was asked through calls() and check its processes through
 * running(). The constructor sets m_valid only after every step succeeds. On any failure it
 * returns early with PATH unchanged.
 */
#include "FakeEspeak.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

FakeEspeak::FakeEspeak(const QString& folder) : m_folder(folder), m_oldPath(qgetenv("PATH")) {
    const QDir dir(folder);
    if (!dir.mkpath(QStringLiteral("bin")) || !dir.mkpath(QStringLiteral("installed/voices/!v")))
        return;
    for (const char* name : {"phontab", "phondata", "cmn_dict"}) {
        QFile f(dir.filePath(QStringLiteral("installed/") + QLatin1String(name)));
        if (!f.open(QIODevice::WriteOnly))
            return;
    }
    QFile fake(dir.filePath(QStringLiteral("bin/espeak-ng")));
    if (!fake.open(QIODevice::WriteOnly))
        return;
    // --version exits before logging, so only speaking calls reach the log. Each logged line is
    // the shell's pid, then the arguments, all joined by '|'. exec keeps that pid for the sleep,
    // so the logged id is the very process a speaker has to kill.
    fake.write("#!/bin/sh\n"
               "if [ \"$1\" = --version ]; then\n"
               "  [ -n \"$FAKE_DATA\" ] && echo \"eSpeak NG text-to-speech: 1.51  Data at: $FAKE_DATA\"\n"
               "  exit 0\n"
               "fi\n"
               "line=$$\n"
               "for a in \"$@\"; do line=\"$line|$a\"; done\n"
               "echo \"$line\" >> \"$FAKE_LOG\"\n"
               "exec sleep \"${FAKE_SECONDS:-30}\"\n");
    fake.close();
    if (!fake.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        return;
    qputenv("PATH", dir.filePath(QStringLiteral("bin")).toLocal8Bit() + ':' + m_oldPath);
    qputenv("FAKE_LOG", dir.filePath(QStringLiteral("calls.txt")).toLocal8Bit());
    qputenv("FAKE_DATA", dir.filePath(QStringLiteral("installed")).toLocal8Bit());
    // Cleared so that a value left by an earlier test cannot shorten this one's speech.
    qunsetenv("FAKE_SECONDS");
    m_valid = true;
}

FakeEspeak::~FakeEspeak() {
    qputenv("PATH", m_oldPath);
    qunsetenv("FAKE_LOG");
    qunsetenv("FAKE_DATA");
    qunsetenv("FAKE_SECONDS");
}

QList<QStringList> FakeEspeak::calls() const {
    QList<QStringList> out;
    QFile f(QDir(m_folder).filePath(QStringLiteral("calls.txt")));
    if (!f.open(QIODevice::ReadOnly))
        return out;
    // With no log written yet, the list stays empty.
    for (const QString& line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        out.append(line.split(QLatin1Char('|')));
    return out;
}

bool FakeEspeak::running(const QString& pid) {
    return QFileInfo::exists(QStringLiteral("/proc/") + pid);
}

void FakeEspeak::hide() const {
    // The data folder holds no executable, so no espeak-ng is found at all. The destructor puts
    // back the PATH saved at construction.
    qputenv("PATH", QDir(m_folder).filePath(QStringLiteral("installed")).toLocal8Bit());
}
