/*
 * Hands http and https addresses to the desktop's URL opener, or to a recorder function when one
 * is set. isDesktopBrowserAddress decides which addresses pass, and openInDesktopBrowser asks it
 * before either path.
 */
#include "ExternalBrowser.h"

#include <QDesktopServices>
#include <QUrl>

namespace {
std::function<void(const QString&)>& opener() {
    static std::function<void(const QString&)> instance;
    return instance;
}
} // namespace

bool isDesktopBrowserAddress(const QString& address) {
    // A leading space or control character (code 0x20 or below) is refused as well as a leading
    // dash, so " -x" fails before any parsing.
    if (address.isEmpty() || address.at(0) == QLatin1Char('-') || address.at(0).unicode() <= 0x20)
        return false;
    const QUrl url(address, QUrl::TolerantMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !url.host().isEmpty() && !url.toString(QUrl::FullyEncoded).startsWith(QLatin1Char('-'));
}

void openInDesktopBrowser(const QString& address) {
    if (!isDesktopBrowserAddress(address))
        return;
    if (opener()) {
        opener()(address);
        return;
    }
    // TolerantMode keeps the address as built; the key appended to it is not encoded by us.
    QDesktopServices::openUrl(QUrl(address, QUrl::TolerantMode));
}

void setDesktopBrowserOpener(std::function<void(const QString&)> opener_) {
    opener() = std::move(opener_);
}
