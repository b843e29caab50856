#include "ExternalBrowser.h"

#include <QDesktopServices>
#include <QUrl>

namespace {
std::function<void(const QString&)>& opener() {
    static std::function<void(const QString&)> instance;
    return instance;
}
} // namespace

void openInDesktopBrowser(const QString& address) {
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
