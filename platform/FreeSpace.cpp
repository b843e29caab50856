/*
 * Builds one warning naming every folder, or its nearest existing ancestor, whose disk has less
 * free space than needed. It returns an empty string when all have enough.
 */
#include "FreeSpace.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QStorageInfo>

namespace FreeSpace {

QString shortage(const QStringList& folders, qint64 needed) {
    QStringList short_;
    for (const QString& folder : folders) {
        QString existing = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
        // Climbs to the nearest existing folder, so a folder not yet made is measured on the disk
        // it will be made on; the climb stops at the root.
        while (!QFileInfo(existing).isDir() && existing != QDir::rootPath())
            existing = QFileInfo(existing).absolutePath();
        const QStorageInfo storage(existing);
        // A folder whose disk cannot be asked is left to the writes themselves.
        if (!storage.isValid() || storage.bytesAvailable() < 0 || storage.bytesAvailable() >= needed)
            continue;
        short_ << QStringLiteral("%1（剩余 %2）")
                      .arg(QDir::toNativeSeparators(existing),
                           QLocale::system().formattedDataSize(storage.bytesAvailable()));
    }
    // Folders sharing an existing ancestor give identical entries, listed once.
    short_.removeDuplicates();
    if (short_.isEmpty())
        return QString();
    return QStringLiteral("磁盘空间不足：%1。青梧字匣需要写入网页、字形图片和浏览器的缓存，请先腾出至少 %2 "
                          "的空间，否则程序可能无法正常运行。")
        .arg(short_.join(QStringLiteral("，")), QLocale::system().formattedDataSize(needed));
}

} // namespace FreeSpace
