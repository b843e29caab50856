#include "AppSettings.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSettings>

AppSettings AppSettings::defaults() {
    AppSettings s;
    s.databaseKey = QStringLiteral("mirt2406139Kpqx");
    // Placeholders under the reserved ".example" domain until the maker's real addresses are set
    // in qingwu.ini.
    s.website = QStringLiteral("http://www.qingwu.example/");
    // The pictures of image-only characters are drawn by the dictionary build into the program
    // folder ("zi2/<id>.png"); page files lie in "tmp/", so the folder is one step up from them.
    s.imageServer = QStringLiteral("../");
    s.variantSite = QStringLiteral("http://yiti.qingwu.example/");
    s.domain = QStringLiteral("qingwu.example");
    return s;
}

AppSettings AppSettings::load(const QString& iniPath) {
    AppSettings s = defaults();
    if (iniPath.isEmpty() || !QFileInfo(iniPath).isFile())
        return s;
    QSettings ini(iniPath, QSettings::IniFormat);
    s.databaseKey = ini.value(QStringLiteral("database/key"), s.databaseKey).toString();
    s.website = ini.value(QStringLiteral("maker/website"), s.website).toString();
    s.imageServer = ini.value(QStringLiteral("maker/imageServer"), s.imageServer).toString();
    s.variantSite = ini.value(QStringLiteral("maker/variantSite"), s.variantSite).toString();
    s.domain = ini.value(QStringLiteral("maker/domain"), s.domain).toString();
    return s;
}

QString AppSettings::iniPathBesideExecutable() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/qingwu.ini");
}
