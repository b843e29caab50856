#pragma once

#include <QString>
#include <QStringList>

// The program's configuration: the database key and the maker's addresses.
// Read once from an optional INI file beside the executable ("qingwu.ini"); every value that
// the file lacks keeps its default. The key is a secret: nothing prints or logs it.
//
//   [database]
//   key=...
//   [maker]
//   website=http://.../       (http or https, ends in "/"; unset by default)
//   imageServer=http://.../   (http or https, ends in "/"; or the program folder: "../", as
//                              seen from the page files in tmp/, or its file: URL; default "../")
//   variantSite=http://.../   (http or https, ends in "/"; unset by default)
//   domain=...                (named in the windows' captions; unset by default)
//
// The addresses reach the desktop's browser and the entry pages, so a value that is not such an
// address is never used: the default takes its place and load() reports it. An unset address
// (empty) means the maker's pages are out of reach: the controls that open them are greyed.
struct AppSettings {
    QString databaseKey;
    QString website;
    QString imageServer;
    QString variantSite;
    QString domain;

    static AppSettings defaults();
    // Missing file: the defaults. The program folder is the file's own folder. Every value
    // that was refused, and a file that cannot be read, add one sentence to `problems`.
    static AppSettings load(const QString& iniPath, QStringList* problems = nullptr);
    // Where the key is set, as a message names it to the user.
    static QString keySettingName();
    // Several files in order, each over the ones before it: a value a later file sets well
    // replaces the earlier one; a refused value keeps it.
    static AppSettings load(const QStringList& iniPaths, QStringList* problems = nullptr);
    // "qingwu.ini" in the folder of the running executable.
    static QString iniPathBesideExecutable();

    // An absolute http or https address with a host, ending in "/", without user name,
    // password, query or fragment.
    static bool isMakerAddress(const QString& value);
    // A maker address, or the program folder itself: "../" (relative to the page files in
    // tmp/) or the file: URL of `programFolder`.
    static bool isImageServer(const QString& value, const QString& programFolder);

private:
    static AppSettings loadOver(const AppSettings& base, const QString& iniPath, QStringList* problems);
};
