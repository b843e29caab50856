#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <optional>

// Local pages are shown through a scheme of our own instead of file://, so that every page gets
// a Content-Security-Policy and no page can read local files. A page file "/p/tmp/3.html" is
// "qingwu-page://local/p/tmp/3.html"; the path, query and fragment are those of the file URL.
//
// What a local page may use is fixed by where it lies. Its program folder is the folder above
// the page's own folder ("/p/" for "/p/tmp/3.html" and for "/p/html/readme.html"); the page may
// run inline scripts and scripts of the program folder's "html/", use style sheets and fonts from
// there, and show pictures from "html/", "hanzi/" and the picture sources it is given. Nothing
// else loads: no fetch, no frame, no object, no form submission, no other folder.
//
// Threading: pure functions, any thread.
class LocalPages {
public:
    static const char* const scheme;
    static const char* const host;

    static bool isPageUrl(const QUrl& url);
    // A file: URL turned into a page URL and back; other URLs come back unchanged.
    static QUrl pageUrl(const QUrl& fileUrl);
    static QUrl fileUrl(const QUrl& pageUrl);

    // The folders of a program folder that pages and the files they use are served from.
    static const QStringList& servedFolders();

    // A file the scheme may serve for an address. The path is decoded exactly once and then
    // refused when it names a ".." segment, or held an encoded "/" or "\", a "\" or a NUL: a
    // folder name must never be made of encoded text. The file, with every symbolic link
    // resolved, must be a regular file inside one of the served folders of programFolder,
    // resolved too.
    struct ServedFile {
        QString path; // as the address names it, decoded once: what the page's policy is made for
        QString file; // the resolved file that is read
    };
    static std::optional<ServedFile> servedFile(const QUrl& pageUrl, const QString& programFolder);
    // The same over several folders: an installed copy writes its tmp/ and hanzi/ elsewhere.
    static std::optional<ServedFile> servedFile(const QUrl& pageUrl, const QStringList& programFolders);

    // The file types a local page may load, by suffix; every other file is refused, so that no
    // page can show the settings file or a database even as a whole document.
    static QByteArray contentType(const QString& path);

    // pictureSources: web addresses ending in "/" (each allows everything below it), folder
    // paths, absolute or relative to the page's folder ("../" is the program folder), or file:
    // URLs of folders; anything else, or any text that could break out of the policy, is left out.
    static QString policy(const QString& pagePath, const QStringList& pictureSources);
    // The policy as a meta element, placed where the parser puts it into the head before any
    // content of the page: after a byte-order mark and a document type, if there are any.
    static QByteArray withPolicy(const QByteArray& html, const QString& policy);
};
