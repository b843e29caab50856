/*
 * Steps a page number through 1 to kCount and writes each page to its numbered file, so at most
 * kCount page files exist and the oldest is overwritten.
 */
#include "PageFiles.h"

#include <QFile>
#include <stdexcept>

namespace PageFiles {

int next(int pageNumber) {
    // Example: next(7) gives 8, next(50) gives 1, and any number of 50 or more also gives 1.
    return pageNumber + 1 > kCount ? 1 : pageNumber + 1;
}

QString relativeName(int pageNumber) {
    return QStringLiteral("tmp/%1.html").arg(pageNumber);
}

QString write(int& pageNumber, const QString& text) {
    return write(QString(), pageNumber, text);
}

QString write(const QString& folder, int& pageNumber, const QString& text) {
    // The number advances before the file is opened, so a failed write still moves the next page
    // on to another file.
    pageNumber = next(pageNumber);
    const QString name = folder + relativeName(pageNumber);
    QFile file(name);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error(
            QStringLiteral("Cannot create file \"%1\". %2").arg(name, file.errorString()).toStdString());
    QByteArray bytes("\xEF\xBB\xBF");
    bytes += text.toUtf8();
    if (file.write(bytes) != bytes.size() || !file.flush())
        throw std::runtime_error(
            QStringLiteral("Cannot write file \"%1\". %2").arg(name, file.errorString()).toStdString());
    return name;
}

} // namespace PageFiles
