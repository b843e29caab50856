#include "ZhuyinChoice.h"

#include <QFile>
#include <QSaveFile>

namespace {
const QLatin1String kHide("hide");
const QLatin1String kShow("show");
} // namespace

ZhuyinChoice::ZhuyinChoice(QString filePath) : m_filePath(std::move(filePath)) {
    QFile file(m_filePath);
    if (file.open(QIODevice::ReadOnly))
        m_hidden = file.read(16).trimmed() == QByteArray(kHide.data(), kHide.size());
}

bool ZhuyinChoice::follow(const QString& address) {
    static const QString hideLink = QStringLiteral("javascript:qingwuZhuyin('hide');");
    static const QString showLink = QStringLiteral("javascript:qingwuZhuyin('show');");
    const QString link = address.trimmed();
    if (link != hideLink && link != showLink)
        return false;
    m_hidden = link == hideLink;
    QSaveFile file(m_filePath);
    if (file.open(QIODevice::WriteOnly)) {
        const QLatin1String word = m_hidden ? kHide : kShow;
        file.write(word.data(), word.size());
        file.commit();
    }
    return true;
}
