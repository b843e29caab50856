#include "AddOnRequestGuard.h"

#include "VariantAddOn.h"

AddOnRequestGuard::AddOnRequestGuard(QObject* parent) : QWebEngineUrlRequestInterceptor(parent) {}

bool AddOnRequestGuard::allows(const QUrl& url, bool trusted, bool mainFrame) {
    // The window shows its own messages as data: pages; nothing else of that kind is needed.
    if (url.scheme() == QLatin1String("data"))
        return mainFrame;
    return trusted && VariantAddOn::isOnSite(url);
}

void AddOnRequestGuard::interceptRequest(QWebEngineUrlRequestInfo& info) {
    const bool mainFrame = info.resourceType() == QWebEngineUrlRequestInfo::ResourceTypeMainFrame;
    if (!allows(info.requestUrl(), m_trusted, mainFrame))
        info.block(true);
}
