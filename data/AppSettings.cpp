#include "AppSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStringDecoder>
#include <QUrl>

namespace {

// A refused value is quoted in the message so that the user finds it in the file; a long or
// unprintable one is cut short.
QString quotedForMessage(const QString& value) {
    constexpr int kShown = 60;
    QString shown;
    for (const QChar c : value.left(kShown))
        shown += c.isPrint() ? c : QChar(QChar::ReplacementCharacter);
    if (value.size() > kShown)
        shown += QStringLiteral("…");
    return QLatin1Char('"') + shown + QLatin1Char('"');
}

// UTF-8 text without a NUL; a UTF-8 byte-order mark is allowed, a UTF-16 one is not.
bool isSettingsText(const QByteArray& content) {
    if (content.startsWith("\xFF\xFE") || content.startsWith("\xFE\xFF") || content.contains('\0'))
        return false;
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(content);
    return !utf8.hasError();
}

} // namespace

AppSettings AppSettings::defaults() {
    AppSettings s;
    s.databaseKey = QStringLiteral("mirt2406139Kpqx");
    // The maker's addresses are unset until qingwu.ini names them: the controls that would open
    // them are greyed meanwhile, rather than sending the desktop's browser to a made-up host.
    s.website.clear();
    // The pictures of image-only characters are drawn by the dictionary build into the program
    // folder ("zi2/<id>.png"); page files lie in "tmp/", so the folder is one step up from them.
    s.imageServer = QStringLiteral("../");
    s.variantSite.clear();
    // No domain until qingwu.ini names one: the captions then name none.
    s.domain.clear();
    return s;
}

bool AppSettings::isMakerAddress(const QString& value) {
    // Checked on the text as written, before any parsing could tidy it: a blank or a control
    // character anywhere, or anything before the scheme, is refused.
    for (const QChar c : value)
        if (c.unicode() <= 0x20 || c.unicode() == 0x7f)
            return false;
    if (!value.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) &&
        !value.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
        return false;
    if (!value.endsWith(QLatin1Char('/')))
        return false;
    const QUrl url(value, QUrl::StrictMode);
    return url.isValid() && !url.host().isEmpty() && url.userInfo().isEmpty() && !url.hasQuery() &&
           !url.hasFragment();
}

bool AppSettings::isImageServer(const QString& value, const QString& programFolder) {
    if (isMakerAddress(value) || value == QLatin1String("../"))
        return true;
    if (!value.startsWith(QLatin1String("file:"), Qt::CaseInsensitive) || !value.endsWith(QLatin1Char('/')) ||
        programFolder.isEmpty())
        return false;
    const QUrl url(value, QUrl::StrictMode);
    if (!url.isValid() || !url.isLocalFile() || url.hasQuery() || url.hasFragment())
        return false;
    // Compared after cleaning, so "dist/../../etc/" is not the program folder.
    return QDir::cleanPath(url.toLocalFile()) == QDir::cleanPath(QFileInfo(programFolder).absoluteFilePath());
}

AppSettings AppSettings::load(const QString& iniPath, QStringList* problems) {
    return loadOver(defaults(), iniPath, problems);
}

AppSettings AppSettings::load(const QStringList& iniPaths, QStringList* problems) {
    AppSettings s = defaults();
    for (const QString& path : iniPaths)
        s = loadOver(s, path, problems);
    return s;
}

AppSettings AppSettings::loadOver(const AppSettings& base, const QString& iniPath, QStringList* problems) {
    AppSettings s = base;
    if (iniPath.isEmpty() || !QFileInfo::exists(iniPath))
        return s;
    // Named by its whole path: the program folder's file and the user's have the same name.
    const QString fileName = QDir::toNativeSeparators(QFileInfo(iniPath).absoluteFilePath());
    const auto report = [problems](const QString& sentence) {
        if (problems)
            problems->append(sentence);
    };
    if (!QFileInfo(iniPath).isFile()) {
        report(QStringLiteral("%1 is not a file; the default settings are used.").arg(fileName));
        return s;
    }
    // QSettings reads anything without complaint: a file in another encoding, or no text at all,
    // would silently give the defaults. Such a file is named once, and none of it is used.
    QFile file(iniPath);
    if (!file.open(QIODevice::ReadOnly)) {
        report(QStringLiteral("%1 cannot be read (%2); the default settings are used.")
                   .arg(fileName, file.errorString()));
        return s;
    }
    if (!isSettingsText(file.readAll())) {
        report(QStringLiteral("%1 is not a settings file in UTF-8 text; the default settings are used.")
                   .arg(fileName));
        return s;
    }
    file.close();
    QSettings ini(iniPath, QSettings::IniFormat);
    if (ini.status() != QSettings::NoError) {
        report(QStringLiteral("%1 cannot be read as settings; the default settings are used.").arg(fileName));
        return s;
    }
    const QString programFolder = QFileInfo(iniPath).absolutePath() + QLatin1Char('/');

    // The key is a secret and never shown; whether it is right only the dictionary can tell. An
    // empty one cannot be right: no encrypted dictionary opens without a key.
    const QString key = ini.value(QStringLiteral("database/key"), s.databaseKey).toString();
    if (key.isEmpty())
        report(
            QStringLiteral("%1: the setting \"key\" in [database] is empty. The default key is used instead.")
                .arg(fileName));
    else
        s.databaseKey = key;
    s.domain = ini.value(QStringLiteral("maker/domain"), s.domain).toString().trimmed();

    const auto address = [&](const char* name, QString& field, bool imageServer) {
        const QString key = QStringLiteral("maker/") + QLatin1String(name);
        if (!ini.contains(key))
            return;
        const QString value = ini.value(key).toString();
        const bool good = imageServer ? isImageServer(value, programFolder) : isMakerAddress(value);
        if (good) {
            field = value;
            return;
        }
        const QString expected =
            imageServer ? QStringLiteral("an http or https address ending in \"/\", nor the program "
                                         "folder (\"../\" or its file: address)")
                        : QStringLiteral("an http or https address ending in \"/\"");
        const QString fallback = field.isEmpty()
                                     ? QStringLiteral("The setting keeps its default: unset.")
                                     : QStringLiteral("The default %1 is used instead.").arg(field);
        report(QStringLiteral("%1: the setting \"%2\" in [maker] is %3, which is not %4. %5")
                   .arg(fileName, QLatin1String(name), quotedForMessage(value), expected, fallback));
    };
    address("website", s.website, false);
    address("imageServer", s.imageServer, true);
    address("variantSite", s.variantSite, false);
    return s;
}

QString AppSettings::iniPathBesideExecutable() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/qingwu.ini");
}

QString AppSettings::keySettingName() {
    return QStringLiteral("[database] key in qingwu.ini");
}
