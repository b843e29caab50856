#pragma once

#include <QStringList>
#include <QWebEngineUrlSchemeHandler>

class QWebEngineProfile;

// Serves local pages and the files they use under LocalPages' scheme, each page with its
// Content-Security-Policy. Only regular files of the types LocalPages knows, inside the served
// folders of the program folder (LocalPages::servedFile), are served, read whole; anything else
// fails as not found.
//
// The scheme is registered as a local one: only its own pages may load from it or link to it, so
// no web page can reach a program file however it learned the address.
//
// Threading and lifetime: user-interface thread; one handler per profile, owned by the profile.
// The scheme itself is registered with the engine when the application object is made, before
// any profile exists.
class LocalPageScheme : public QWebEngineUrlSchemeHandler {
    Q_OBJECT
public:
    // The profile's handler, installed on first use.
    static LocalPageScheme* of(QWebEngineProfile* profile);

    // Where pictures of pages may come from besides the program's own folders; applies to pages
    // loaded afterwards.
    void setPictureSources(const QStringList& sources) { m_pictureSources = sources; }
    // The folder whose html/, tmp/, hanzi/ and zi2/ are served; the executable's folder until set.
    // An installed copy also names the folder it writes its pages and pictures into.
    void setProgramFolder(const QString& folder, const QString& writableFolder = QString()) {
        m_programFolder = folder;
        m_writableFolder = writableFolder;
    }
    QString programFolder() const { return m_programFolder; }

    void requestStarted(QWebEngineUrlRequestJob* job) override;

private:
    explicit LocalPageScheme(QObject* parent);

    QStringList m_pictureSources;
    QString m_programFolder;
    QString m_writableFolder;
};
