#include "PrivateRuntimeFolder.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <sys/stat.h>
#include <unistd.h>

namespace PrivateRuntimeFolder {

namespace {

bool statEntry(const QString& path, struct stat* info) {
    return !path.isEmpty() && ::lstat(QFile::encodeName(path).constData(), info) == 0;
}

// Makes `path` (its parent must exist) a private folder of this user: made with mode 0700 when
// missing, its mode narrowed when it is ours but open to others. False when it is someone
// else's, or not a folder.
bool makePrivate(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    if (::mkdir(name.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat info {};
    if (!statEntry(path, &info) || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid())
        return false;
    if ((info.st_mode & 077) != 0 && ::chmod(name.constData(), 0700) != 0)
        return false;
    return isPrivateFolder(path);
}

QString withSlash(const QString& path) {
    return path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
}

} // namespace

bool isPrivateFolder(const QString& path) {
    struct stat info {};
    return statEntry(path, &info) && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() &&
           (info.st_mode & 077) == 0;
}

bool isOwnEntry(const QString& path) {
    struct stat info {};
    return statEntry(path, &info) && !S_ISLNK(info.st_mode) && info.st_uid == ::geteuid();
}

QString locate(QString* why) {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && isPrivateFolder(QDir::cleanPath(runtime)))
        return withSlash(QDir::cleanPath(runtime));
    const QString temporary = QDir::tempPath() + QStringLiteral("/qingwu-") + QString::number(::geteuid());
    if (makePrivate(temporary))
        return withSlash(temporary);
    // The name in the temporary folder is someone else's: the cache folder is the user's own.
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    const QString run = cache + QStringLiteral("/qingwu/run");
    if (!cache.isEmpty() && QDir().mkpath(cache + QStringLiteral("/qingwu")) && makePrivate(run))
        return withSlash(run);
    if (why)
        *why = QStringLiteral("no private folder for the program's lock: %1 is not private, %2 and %3 cannot "
                              "be made private")
                   .arg(runtime.isEmpty() ? QStringLiteral("$XDG_RUNTIME_DIR (unset)") : runtime, temporary,
                        run);
    return QString();
}

} // namespace PrivateRuntimeFolder
