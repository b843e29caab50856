#pragma once

#include <QString>

// The program's configuration: the database key and the maker's addresses.
// Read once from an optional INI file beside the executable ("qingwu.ini"); every value that
// the file lacks keeps its default. The key is a secret: nothing prints or logs it.
//
//   [database]
//   key=...
//   [maker]
//   website=http://.../       (ends in "/")
//   imageServer=http://.../   (ends in "/"; default "../", the program folder seen from tmp/)
//   variantSite=http://.../   (ends in "/")
//   domain=...
struct AppSettings {
    QString databaseKey;
    QString website;
    QString imageServer;
    QString variantSite;
    QString domain;

    static AppSettings defaults();
    // Missing or unreadable file: the defaults.
    static AppSettings load(const QString& iniPath);
    // "qingwu.ini" in the folder of the running executable.
    static QString iniPathBesideExecutable();
};
