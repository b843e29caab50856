#include "StagedFolder.h"

#include "BuildError.h"

#include <QDir>
#include <QFileInfo>
#include <cstdio>

namespace {
void removeFolder(const QString& path) {
    if (QFileInfo::exists(path) && !QDir(path).removeRecursively())
        throw BuildError(QStringLiteral("cannot remove %1").arg(path));
}

// rename() moves a folder in one step, so the folder is either under its old name or its new one.
void renameFolder(const QString& from, const QString& to) {
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        throw BuildError(QStringLiteral("cannot rename %1 to %2").arg(from, to));
}
} // namespace

StagedFolder::StagedFolder(const QString& finalPath) : m_final(QDir::cleanPath(finalPath)) {
    // A build stopped between the two steps of commit() left the last complete folder under the
    // old name only.
    if (!QFileInfo::exists(m_final) && QFileInfo(previous()).isDir())
        renameFolder(previous(), m_final);
    removeFolder(previous());
    removeFolder(path());
    if (!QDir().mkpath(path()))
        throw BuildError(QStringLiteral("cannot create %1").arg(path()));
}

void StagedFolder::commit() {
    if (QFileInfo::exists(m_final))
        renameFolder(m_final, previous());
    renameFolder(path(), m_final);
    removeFolder(previous());
}
