#include "AddOnIdentity.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QStandardPaths>
#include <sys/stat.h>
#include <unistd.h>

namespace AddOnIdentity {

namespace {

constexpr int kSecretBytes = 32;

bool isHex(const QByteArray& text, int length) {
    if (text.size() != length)
        return false;
    for (char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    }
    return true;
}

QByteArray randomHex(int bytes) {
    QByteArray raw(bytes, Qt::Uninitialized);
    QRandomGenerator::system()->generate(reinterpret_cast<quint32*>(raw.data()),
                                         reinterpret_cast<quint32*>(raw.data() + bytes));
    return raw.toHex();
}

// The stored secret, or empty when the file is missing or holds anything else.
QByteArray readSecret(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray text = file.read(kSecretBytes * 2 + 2).trimmed();
    return isHex(text, kSecretBytes * 2) ? text : QByteArray();
}

// Why the entry at `path` cannot hold the user's secret, or empty when it can (or is missing):
// a secret others can read, or could have put there, proves nothing; a link would have the
// secret written wherever it points.
QString unfitKeyFile(const QString& path) {
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return QString();
    if (S_ISLNK(info.st_mode))
        return QStringLiteral("it is a symbolic link");
    if (!S_ISREG(info.st_mode))
        return QStringLiteral("it is not a plain file");
    if (info.st_uid != ::geteuid())
        return QStringLiteral("it belongs to another user");
    if ((info.st_mode & 077) != 0)
        return QStringLiteral("others may read or write it (mode %1)")
            .arg(info.st_mode & 0777, 3, 8, QLatin1Char('0'));
    return QString();
}

} // namespace

QString secretPath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/qingwu/variant-addon.key");
}

QByteArray loadOrCreateSecret(const QString& path, QString* error, QString* replaced) {
    if (const QString unfit = unfitKeyFile(path); !unfit.isEmpty()) {
        // Removed, never followed or read: a link goes, not what it points to.
        if (::unlink(QFile::encodeName(path).constData()) != 0) {
            *error = QStringLiteral("%1 cannot hold the secret (%2) and cannot be removed").arg(path, unfit);
            return {};
        }
        if (replaced)
            *replaced = QStringLiteral("%1 was replaced by a new secret: %2").arg(path, unfit);
    } else if (const QByteArray secret = readSecret(path); !secret.isEmpty()) {
        return secret;
    }
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        *error = QStringLiteral("cannot create the folder of %1").arg(path);
        return {};
    }
    // Written aside and renamed into place, readable by the user alone from the start. Should the
    // program and the add-on both make one at the same moment, the later rename wins, and both
    // use what the file holds afterwards.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        *error = QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
        return {};
    }
    file.write(randomHex(kSecretBytes) + '\n');
    if (!file.commit()) {
        *error = QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
        return {};
    }
    const QByteArray secret = readSecret(path);
    if (secret.isEmpty())
        *error = QStringLiteral("cannot read %1").arg(path);
    return secret;
}

QByteArray newNonce() {
    return randomHex(32);
}

bool isNonce(const QByteArray& text) {
    return isHex(text, 64);
}

QByteArray proof(const QByteArray& secret, const QByteArray& nonce) {
    return QMessageAuthenticationCode::hash(QByteArrayLiteral("qingwu-variants identity\n") + nonce, secret,
                                            QCryptographicHash::Sha256)
        .toHex();
}

bool proofMatches(const QByteArray& expected, const QByteArray& given) {
    if (expected.size() != given.size())
        return false;
    unsigned char difference = 0;
    for (int i = 0; i < expected.size(); ++i)
        difference |= static_cast<unsigned char>(expected[i] ^ given[i]);
    return difference == 0;
}

} // namespace AddOnIdentity
