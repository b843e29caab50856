#include "BrowserPane.h"

#include "BrowserPage.h"
#include "ExternalBrowser.h"
#include "LocalPageScheme.h"
#include "LocalPages.h"

#include <QAction>
#include <QByteArray>
#include <QDir>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebEngineHistory>
#include <QWebEngineNewWindowRequest>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <functional>

namespace {
const QLatin1String kAbout("about:");
const QLatin1String kAboutBlank("about:blank");

// "about:" + HTML is loaded as a data: URL; callers know such pages by the address they gave, so
// the HTML is turned back into that form, and empty HTML into "about:blank". Other data: URLs
// are reported as they are.
QString htmlOfDataUrl(const QUrl& url, bool* ok) {
    *ok = false;
    const QByteArray encoded = url.toEncoded(QUrl::RemoveFragment);
    const int comma = encoded.indexOf(',');
    if (comma < 0) {
        return QString();
    }
    const QByteArray header = encoded.left(comma).toLower();
    if (!header.startsWith("data:text/html")) {
        return QString();
    }
    const QByteArray payload = QByteArray::fromPercentEncoding(encoded.mid(comma + 1));
    *ok = true;
    return QString::fromUtf8(header.endsWith(";base64") ? QByteArray::fromBase64(payload) : payload);
}

QString addressText(const QUrl& url) {
    if (url.scheme() == QLatin1String("data")) {
        bool ok = false;
        const QString html = htmlOfDataUrl(url, &ok);
        if (ok) {
            return html.isEmpty() ? QString(kAboutBlank) : kAbout + html;
        }
    }
    return LocalPages::fileUrl(url).toString(QUrl::PreferLocalFile);
}
} // namespace

BrowserPane::BrowserPane(QWidget* parent) : BrowserPane(QWebEngineProfile::defaultProfile(), parent) {}

BrowserPane::BrowserPane(QWebEngineProfile* profile, QWidget* parent)
    : QWidget(parent), m_view(new QWebEngineView(this)), m_page(new BrowserPage(profile, m_view)) {
    LocalPageScheme::of(m_page->profile());
    m_view->setPage(m_page);
    // A reader needs to copy text and nothing else: no page source, no link in a new window.
    m_view->setContextMenuPolicy(Qt::ActionsContextMenu);
    m_view->addAction(m_page->action(QWebEnginePage::Copy));
    m_view->addAction(m_page->action(QWebEnginePage::SelectAll));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);

    // Every event is raised through raise(), so that handlers can call Navigate safely.
    connect(m_page, &BrowserPage::navigationStarting, this,
            [this](const QUrl& url) { raise([&] { emit BeforeNavigate2(addressText(url)); }); });
    // Queued, so that the report reaches its receivers outside the engine's console handling.
    connect(
        m_page, &BrowserPage::javascriptLinkFollowed, this,
        [this](const QString& href) { raise([&] { emit BeforeNavigate2(href); }); }, Qt::QueuedConnection);
    connect(m_page, &QWebEnginePage::linkHovered, this,
            [this](const QString& url) { raise([&] { emit StatusTextChange(url); }); });
    connect(m_page, &QWebEnginePage::newWindowRequested, this, &BrowserPane::onNewWindowRequested);
    // Queued: the engine is still deciding about the navigation when it is reported.
    connect(
        m_page, &BrowserPage::webLinkClicked, this,
        [](const QUrl& url) { openInDesktopBrowser(url.toString()); }, Qt::QueuedConnection);
    connect(
        m_page, &BrowserPage::programLinkClicked, this,
        [this](const QUrl& url) { emit ProgramLinkClicked(url.toString(QUrl::FullyEncoded)); },
        Qt::QueuedConnection);
    connect(m_page, &QWebEnginePage::loadFinished, this, [this] { raise([&] { emit DownloadComplete(); }); });
    connect(m_page, &QWebEnginePage::urlChanged, this,
            [this](const QUrl& url) { raise([&] { emit NavigateComplete2(addressText(url)); }); });

    // The engine updates its Back and Forward actions whenever the history changes; the URL and
    // load signals cover steps that leave both actions as they were.
    connect(m_page->action(QWebEnginePage::Back), &QAction::changed, this, &BrowserPane::reportHistoryState);
    connect(m_page->action(QWebEnginePage::Forward), &QAction::changed, this,
            &BrowserPane::reportHistoryState);
    connect(m_page, &QWebEnginePage::urlChanged, this, &BrowserPane::reportHistoryState);
    connect(m_page, &QWebEnginePage::loadFinished, this, &BrowserPane::reportHistoryState);
}

BrowserPane::~BrowserPane() = default;

void BrowserPane::setProgramLinkSchemes(const QStringList& schemes) {
    m_page->setProgramLinkSchemes(schemes);
}

void BrowserPane::Navigate(const QString& address) {
    // Starting a load while the engine is asking us about another one (a navigation, a new
    // window) re-enters Chromium's navigation code, so such calls wait until the engine has
    // returned; calls that come while one waits join the queue of one, the last one winning.
    if (m_inEngineCallback || m_deferredPending) {
        m_deferredAddress = address;
        m_deferredPending = true;
        scheduleDeferred();
        return;
    }
    navigateNow(address);
}

void BrowserPane::scheduleDeferred() {
    if (m_deferredPending && !m_inEngineCallback && !m_deferredArmed) {
        m_deferredArmed = true;
        QTimer::singleShot(0, this, &BrowserPane::navigateDeferred);
    }
}

void BrowserPane::navigateDeferred() {
    m_deferredArmed = false;
    // A handler that runs a nested event loop (an error box) lets the timer fire while the engine
    // still waits for it; raise() schedules the load again once the handler has returned.
    if (!m_deferredPending || m_inEngineCallback) {
        return;
    }
    m_deferredPending = false;
    navigateNow(m_deferredAddress);
}

void BrowserPane::navigateNow(const QString& address) {
    if (address.startsWith(kAbout, Qt::CaseInsensitive)) {
        // The engine loads about:blank without asking acceptNavigationRequest, so the empty page
        // is shown from empty HTML, which goes through the same check as every other page.
        const bool blank = address.compare(kAboutBlank, Qt::CaseInsensitive) == 0;
        m_page->setHtml(blank ? QString() : address.mid(kAbout.size()));
    } else if (QDir::isAbsolutePath(address)) {
        m_page->setUrl(LocalPages::pageUrl(QUrl::fromLocalFile(address)));
    } else {
        m_page->setUrl(LocalPages::pageUrl(QUrl::fromUserInput(address)));
    }
}

void BrowserPane::GoBack() {
    m_page->triggerAction(QWebEnginePage::Back);
}

void BrowserPane::GoForward() {
    m_page->triggerAction(QWebEnginePage::Forward);
}

QUrl BrowserPane::currentUrl() const {
    return LocalPages::fileUrl(m_page->url());
}

void BrowserPane::setPictureSources(const QStringList& sources) {
    LocalPageScheme::of(m_page->profile())->setPictureSources(sources);
}

void BrowserPane::setProgramFolder(const QString& folder, const QString& writableFolder) {
    LocalPageScheme::of(m_page->profile())->setProgramFolder(folder, writableFolder);
}

void BrowserPane::raise(const std::function<void()>& emitEvent) {
    const bool outer = !m_inEngineCallback;
    m_inEngineCallback = true;
    emitEvent();
    if (outer) {
        m_inEngineCallback = false;
        scheduleDeferred();
    }
}

void BrowserPane::enableHistoryButton(int command, bool enable, QWidget* backButton, QWidget* forwardButton) {
    if (command == kBackCommand)
        backButton->setEnabled(enable);
    else if (command == kForwardCommand)
        forwardButton->setEnabled(enable);
}

void BrowserPane::reportHistoryState() {
    QWebEngineHistory* history = m_page->history();
    const bool forward = history->canGoForward();
    const bool back = history->canGoBack();
    raise([&] {
        emit CommandStateChange(kForwardCommand, forward);
        emit CommandStateChange(kBackCommand, back);
    });
}

void BrowserPane::onNewWindowRequested(QWebEngineNewWindowRequest& request) {
    // Not opening the request in a page of ours makes the engine drop the new window. Only a web
    // link that the user clicked gets further; a script's window is dropped without a word.
    const QUrl url = request.requestedUrl();
    if (!m_page->takeUserLink(url)) {
        return;
    }
    bool cancel = false;
    raise([&] { emit NewWindow2(&cancel); });
    if (!cancel) {
        openInDesktopBrowser(url.toString());
    }
}
