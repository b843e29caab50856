#pragma once

#include <QStringList>
#include <QWebEngineUrlSchemeHandler>

class QWebEngineProfile;

// Serves local pages and the files they use under LocalPages' scheme, each page with its
// Content-Security-Policy. Only regular files of the types LocalPages knows are served, read
// whole; anything else fails as not found.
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

    void requestStarted(QWebEngineUrlRequestJob* job) override;

private:
    explicit LocalPageScheme(QObject* parent);

    QStringList m_pictureSources;
};
