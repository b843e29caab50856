#include "PageFiles.h"

#include <QFile>
#include <stdexcept>

namespace PageFiles {

int next(int pageno) {
    return pageno + 1 > kCount ? 1 : pageno + 1;
}

QString relativeName(int pageno) {
    return QStringLiteral("tmp/%1.html").arg(pageno);
}

QString write(int& pageno, const QString& text) {
    pageno = next(pageno);
    const QString name = relativeName(pageno);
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
