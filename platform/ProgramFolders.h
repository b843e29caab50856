#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// Where the program reads its own files and where it writes its pages and glyph pictures.
//
// A copy whose folder holds a writable "tmp/" (a portable copy, as laid out by the build) writes
// beside itself and reads only the settings file there. An installed copy, whose folder the user
// cannot write, keeps everything it writes per user: pages in "$XDG_CACHE_HOME/qingwu/tmp/" and
// glyph pictures in ".../hanzi/" (default "~/.cache/qingwu/"), and reads the settings file beside
// the executable first, then "$XDG_CONFIG_HOME/qingwu/qingwu.ini" (default "~/.config/qingwu/").
// The dictionaries, "html/" and "zi2/" are always read from the program folder.
//
// Error policy: locate() never fails; makeWritable() names the folder it could not make.
// Threading: plain values, any thread.
class ProgramFolders {
public:
    // `environment` stands in for the process's environment in tests ("NAME=value" entries);
    // empty means the real one.
    static ProgramFolders locate(const QString& programFolder, const QStringList& environment = {});
    // The process's environment, or `environment` ("NAME=value" entries) in its place: how tests
    // give the folders they want.
    static QProcessEnvironment environmentOf(const QStringList& environment);
    // A copy that writes beside itself, whatever its folder holds.
    static ProgramFolders portable(const QString& programFolder);

    // Both end in "/".
    QString programFolder() const { return m_programFolder; }
    QString writableFolder() const { return m_writableFolder; }
    bool isPerUser() const { return m_perUser; }

    QString pageFolder() const { return m_writableFolder + QStringLiteral("tmp/"); }
    QString glyphFolder() const { return m_writableFolder + QStringLiteral("hanzi/"); }
    // The settings files in the order they are read; a later one overrides an earlier one.
    QStringList settingsFiles() const;

    // Makes the page and glyph folders when they are missing. Per user, it also links "html/" and
    // "zi2/" of the program folder beside them, so that a page file finds its style sheet,
    // scripts and pictures one folder up, as it does in the program folder. Empty on success,
    // otherwise one sentence naming the folder that could not be made or written.
    QString makeWritable() const;

private:
    QString m_programFolder;
    QString m_writableFolder;
    QString m_userSettings;
    bool m_perUser = false;
};
