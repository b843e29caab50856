#include "ProgramFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QTemporaryFile>

namespace {

QString withSlash(const QString& folder) {
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

// An XDG base folder: the variable when it holds an absolute path (the rule for these
// variables: a relative one is ignored), else the default below home.
QString baseFolder(const QProcessEnvironment& env, const char* variable, const QString& fallbackBelowHome) {
    const QString value = env.value(QString::fromLatin1(variable));
    if (!value.isEmpty() && QDir::isAbsolutePath(value))
        return withSlash(QDir::cleanPath(value));
    QString home = env.value(QStringLiteral("HOME"));
    if (home.isEmpty())
        home = QDir::homePath();
    return withSlash(QDir::cleanPath(home + QLatin1Char('/') + fallbackBelowHome));
}

// Whether the program may write its pages beside itself: "tmp/" is there and a file can be made
// in it. Asking for permission bits would be wrong on a read-only mount or under access lists.
bool canWriteInto(const QString& folder) {
    if (!QFileInfo(folder).isDir())
        return false;
    QTemporaryFile probe(folder + QStringLiteral(".write-probe-XXXXXX"));
    return probe.open();
}

} // namespace

QProcessEnvironment ProgramFolders::environmentOf(const QStringList& environment) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!environment.isEmpty()) {
        env.clear();
        for (const QString& entry : environment) {
            const int eq = entry.indexOf(QLatin1Char('='));
            if (eq > 0)
                env.insert(entry.left(eq), entry.mid(eq + 1));
        }
    }
    return env;
}

ProgramFolders ProgramFolders::locate(const QString& programFolder, const QStringList& environment) {
    const QProcessEnvironment env = environmentOf(environment);
    ProgramFolders folders;
    folders.m_programFolder = withSlash(programFolder);
    folders.m_perUser = !canWriteInto(folders.m_programFolder + QStringLiteral("tmp/"));
    if (folders.m_perUser) {
        folders.m_writableFolder =
            baseFolder(env, "XDG_CACHE_HOME", QStringLiteral(".cache")) + QStringLiteral("qingwu/");
        folders.m_userSettings = baseFolder(env, "XDG_CONFIG_HOME", QStringLiteral(".config")) +
                                 QStringLiteral("qingwu/qingwu.ini");
    } else {
        folders.m_writableFolder = folders.m_programFolder;
    }
    return folders;
}

ProgramFolders ProgramFolders::portable(const QString& programFolder) {
    ProgramFolders folders;
    folders.m_programFolder = withSlash(programFolder);
    folders.m_writableFolder = folders.m_programFolder;
    return folders;
}

QStringList ProgramFolders::settingsFiles() const {
    QStringList files{m_programFolder + QStringLiteral("qingwu.ini")};
    if (m_perUser)
        files.append(m_userSettings);
    return files;
}

QString ProgramFolders::makeWritable() const {
    const auto cannotWrite = [](const QString& folder) {
        return QStringLiteral(
                   "The folder %1 cannot be written: entry pages and glyph pictures cannot be kept.")
            .arg(QDir::toNativeSeparators(folder));
    };
    for (const QString& folder : {pageFolder(), glyphFolder()}) {
        if (!QDir().mkpath(folder) || !canWriteInto(folder))
            return cannotWrite(folder);
    }
    if (!m_perUser)
        return {};
    // A link left by another copy of the program (or an older place of this one) is pointed here.
    for (const QString& name : {QStringLiteral("html"), QStringLiteral("zi2")}) {
        const QString link = m_writableFolder + name;
        const QString target = m_programFolder + name;
        const QFileInfo existing(link);
        if (existing.isSymLink() && existing.symLinkTarget() == QFileInfo(target).absoluteFilePath())
            continue;
        if ((existing.isSymLink() || existing.exists()) && !QFile::remove(link))
            return cannotWrite(m_writableFolder);
        if (!QFile::link(target, link))
            return cannotWrite(m_writableFolder);
    }
    return {};
}
