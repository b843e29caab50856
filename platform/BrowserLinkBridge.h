#pragma once

#include <QObject>
#include <QString>

// The object that the link script, injected into every page of a BrowserPage, reaches through
// QWebChannel. It lives in the script's own world, so scripts of the page itself cannot see it.
//
// Threading: QWebChannel calls followed() on the user-interface thread, after the click that the
// script reported; javascriptLinkFollowed() is therefore raised asynchronously to the click.
class BrowserLinkBridge : public QObject {
    Q_OBJECT
public:
    explicit BrowserLinkBridge(QObject* parent = nullptr);

public slots:
    // href: the link's href attribute exactly as written in the page, not percent-encoded.
    void followed(const QString& href);

signals:
    void javascriptLinkFollowed(const QString& href);
};
