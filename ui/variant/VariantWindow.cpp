// The variant dictionary window: its controls, handlers and lookup.
#include "VariantWindow.h"

#include "AddOnRequestGuard.h"
#include "AddOnScheme.h"
#include "Anchors.h"
#include "BrowserPane.h"
#include "ErrorBox.h"
#include "ExternalBrowser.h"
#include "FramePlacement.h"
#include "MainWindow.h"
#include "NoticePage.h"
#include "OutboundLinks.h"
#include "VariantAddOn.h"
#include "VariantLookup.h"
#include "VariantWindowFit.h"
#include "WindowCaptions.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace {
QFont tahoma(int pixels) {
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(pixels);
    return f;
}

QPushButton* button(QWidget* parent, const char* caption, int l, int t, int w, int h) {
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setGeometry(l, t, w, h);
    b->setFont(tahoma(13));
    b->setCursor(Qt::PointingHandCursor);
    return b;
}
// Chromium's code for a load that was cancelled, by a newer one for instance: not a failure.
constexpr int kLoadAborted = -3;
} // namespace

VariantWindow::VariantWindow(MainWindow* main, const AppSettings& settings, QWidget* parent)
    : QWidget(parent, Qt::Window), m_main(main), m_settings(settings) {
    lookupQuery.setObjectName(QStringLiteral("q"));
    lookupQuery.setConnection(&m_main->mainDictionary);
    // Closing the main window ends the program even while this window is open.
    setAttribute(Qt::WA_QuitOnClose, false);
    m_launcher = new AddOnLauncher(m_main->programFolder(), this);
    m_guard = new AddOnRequestGuard(this);
    // A profile of the window's own, off the record as the others: only its pane can reach the
    // add-on's scheme, and only while the add-on has proved itself.
    m_profile = new QWebEngineProfile(this);
    // The engine may still hand the handler a request while this window's children are torn
    // down, after the guard has gone: then nothing is trusted.
    AddOnScheme::install(
        m_profile, [guard = QPointer<AddOnRequestGuard>(m_guard)] { return guard && guard->trusted(); });
    createControls();
    QWebEnginePage* page = browserPane->view()->page();
    page->setUrlRequestInterceptor(m_guard);
    // A page that cannot be had gets a short message of ours, not the engine's English one.
    page->settings()->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    connectHandlers();
    onCreated();
}

void VariantWindow::startAddOn() {
    m_launcher->ensureRunning();
}

VariantWindow::~VariantWindow() {
    // The pane calls back into this window while it is torn down; its page goes before the
    // profile, which is not a widget.
    qDeleteAll(findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
}

void VariantWindow::createControls() {
    setObjectName(QStringLiteral("Form12"));
    setWindowTitle(WindowCaptions::variantWindow(m_settings.domain));
    resize(VariantWindowFit::kDesignClient);
    setFont(tahoma(11));
    QPalette face = palette();
    face.setColor(QPalette::Window, face.color(QPalette::Button));
    setPalette(face);
    setAutoFillBackground(true);
    auto* anchors = new Anchors(this, QSize(1089, 663));

    browserPane = new BrowserPane(m_profile, this);
    browserPane->setObjectName(QStringLiteral("web1"));
    browserPane->setGeometry(8, 63, 1075, 592);
    anchors->add(browserPane, Anchors::Left | Anchors::Top | Anchors::Right | Anchors::Bottom);

    inputFrame = new QGroupBox(this);
    inputFrame->setObjectName(QStringLiteral("GroupBox1"));
    inputFrame->setGeometry(8, 8, 489, 49);
    inputLabel = new QLabel(QStringLiteral("输入汉字："), inputFrame);
    inputLabel->setObjectName(QStringLiteral("Label1"));
    inputLabel->setGeometry(135, 15, 75, 16);
    inputLabel->setFont(tahoma(13));
    inputBox = new QLineEdit(inputFrame);
    inputBox->setObjectName(QStringLiteral("Edit1"));
    inputBox->setGeometry(216, 10, 121, 27);
    inputBox->setFont(tahoma(16));
    lookupButton = button(inputFrame, "查找", 368, 8, 73, 33);
    lookupButton->setObjectName(QStringLiteral("Button1"));
    lookupButton->unsetCursor();

    navigationFrame = new QGroupBox(this);
    navigationFrame->setObjectName(QStringLiteral("GroupBox2"));
    navigationFrame->setGeometry(503, 8, 582, 49);
    anchors->add(navigationFrame, Anchors::Left | Anchors::Top | Anchors::Right);
    detailsButton = button(navigationFrame, "详细", 240, 8, 93, 33);
    detailsButton->setObjectName(QStringLiteral("Button3"));
    homeButton = button(navigationFrame, "主页", 140, 8, 73, 33);
    homeButton->setObjectName(QStringLiteral("Button2"));
    backButton = button(navigationFrame, "后退", 35, 8, 73, 33);
    backButton->setObjectName(QStringLiteral("Button4"));
    forwardButton = button(navigationFrame, "前进", 156, 32, 73, 33);
    forwardButton->setObjectName(QStringLiteral("Button5"));
    forwardButton->unsetCursor();
    forwardButton->setVisible(false);
    componentPageButton = button(navigationFrame, "部件查字", 360, 8, 93, 33);
    componentPageButton->setObjectName(QStringLiteral("Button6"));
    hardCharactersButton = button(navigationFrame, "难检字查字", 475, 8, 93, 33);
    hardCharactersButton->setObjectName(QStringLiteral("Button7"));
    // On a small screen the buttons close up rather than fall off the frame's right end.
    navigationFrame->installEventFilter(this);

    setTabOrder(browserPane, inputBox);
    setTabOrder(inputBox, lookupButton);
    setTabOrder(lookupButton, detailsButton);
    setTabOrder(detailsButton, homeButton);
    setTabOrder(homeButton, backButton);
    setTabOrder(backButton, forwardButton);
    setTabOrder(forwardButton, componentPageButton);
    setTabOrder(componentPageButton, hardCharactersButton);
}

void VariantWindow::connectHandlers() {
    connect(lookupButton, &QPushButton::clicked, this, &VariantWindow::onLookupClicked);
    connect(homeButton, &QPushButton::clicked, this, &VariantWindow::onHomeClicked);
    connect(detailsButton, &QPushButton::clicked, this, &VariantWindow::onDetailsClicked);
    connect(backButton, &QPushButton::clicked, this, &VariantWindow::onBackClicked);
    connect(forwardButton, &QPushButton::clicked, this, &VariantWindow::onForwardClicked);
    connect(componentPageButton, &QPushButton::clicked, this, &VariantWindow::onComponentPageClicked);
    connect(hardCharactersButton, &QPushButton::clicked, this, &VariantWindow::onHardCharactersClicked);
    connect(browserPane, &BrowserPane::CommandStateChange, this, &VariantWindow::onPaneCommandStateChanged);
    connect(browserPane, &BrowserPane::StatusTextChange, this, &VariantWindow::onPaneStatusTextChanged);
    connect(browserPane, &BrowserPane::NewWindow2, this, &VariantWindow::onPaneNewWindow);
    connect(browserPane, &BrowserPane::BeforeNavigate2, this, &VariantWindow::onPaneBeforeNavigate);
    connect(browserPane->view()->page(), &QWebEnginePage::loadingChanged, this,
            &VariantWindow::onPaneLoadingChanged);
    connect(m_launcher, &AddOnLauncher::stateChanged, this, &VariantWindow::onAddOnStateChanged);
    connect(m_main, &MainWindow::variantPageRequested, this, &VariantWindow::onVariantPageRequested);
    inputBox->installEventFilter(this);
    // A shortcut, not a key handler: the pane, which mostly has the focus, keeps the keys it gets.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
            &VariantWindow::onEscapePressed);
}

void VariantWindow::onCreated() {
    m_home = VariantAddOn::home();
    detailsButton->setEnabled(false);
    // The three pages lie on the maker's website; while it is unset (as the program ships) the
    // buttons say so instead of handing the browser an address that leads nowhere.
    if (m_settings.website.isEmpty()) {
        for (QPushButton* button : {detailsButton, componentPageButton, hardCharactersButton}) {
            button->setEnabled(false);
            button->setToolTip(OutboundLinks::websiteToolTip());
        }
    }
}

void VariantWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A window restored from its minimised state was never hidden.
    if (!event->spontaneous())
        onShown();
}

void VariantWindow::onShown() {
    fitToScreen();
    showAddOnPage(m_home + QStringLiteral("index.htm"));
}

void VariantWindow::fitToScreen() {
    QScreen* screen = m_main->screen();
    if (!screen)
        return;
    // Until the window manager has framed this window its frame is unknown; the main window's
    // frame is the best guess, and a generous one stands in before that.
    QMargins frame(8, 40, 8, 8);
    const QRect mainFrame = FramePlacement::frameOf(m_main);
    if (m_main->isVisible() && mainFrame != m_main->geometry()) {
        const QRect client = m_main->geometry();
        frame = QMargins(client.left() - mainFrame.left(), client.top() - mainFrame.top(),
                         mainFrame.right() - client.right(), mainFrame.bottom() - client.bottom());
    }
    const QRect available = FramePlacement::usableArea(screen);
    const QSize minimum(std::min(VariantWindowFit::kNarrowestClientWidth, available.width()), 200);
    setMinimumSize(minimum);
    const QSize fitted = VariantWindowFit::clientSize(available, frame, minimum);
    if (!m_placed || width() > fitted.width() || height() > fitted.height())
        resize(std::min(width(), fitted.width()), std::min(height(), fitted.height()));
    if (!m_placed) {
        m_placed = true;
        // Asked again with the frame the window manager drew, bottom handle and all, once the
        // window is mapped: a frame larger than the guess gives the difference back from the
        // client before the window is centred.
        FramePlacement::placeFrame(this, [this, available](const QSize& frame) {
            const QSize over = VariantWindowFit::overflow(available, frame);
            if (!over.isNull())
                resize(size() - over);
            return FramePlacement::centredIn(available, frame - over);
        });
    }
}

void VariantWindow::placeNavigationButtons() {
    const QVector<int> lefts = VariantWindowFit::navigationButtonLefts(navigationFrame->width());
    QPushButton* const buttons[] = {backButton, homeButton, detailsButton, componentPageButton,
                                    hardCharactersButton};
    for (int i = 0; i < 5; ++i)
        buttons[i]->move(lefts[i], buttons[i]->y());
}

void VariantWindow::showAddOnPage(const QString& address) {
    m_retried = false;
    if (m_launcher->isReadyNow()) {
        browserPane->Navigate(address);
        return;
    }
    m_pendingAddress = address;
    m_launcher->ensureRunning();
    if (m_launcher->state() == AddOnLauncher::State::Starting)
        browserPane->Navigate(NoticePage::starting());
}

void VariantWindow::onAddOnStateChanged(AddOnLauncher::State state) {
    using State = AddOnLauncher::State;
    // Trust lasts from a proof until the add-on is gone or fails a proof; a check
    // under way changes nothing yet.
    if (state != State::Checking)
        m_guard->setTrusted(state == State::Ready);
    if (m_pendingAddress.isEmpty())
        return;
    switch (state) {
    case State::Ready:
        browserPane->Navigate(m_pendingAddress);
        m_pendingAddress.clear();
        break;
    case State::Starting:
        browserPane->Navigate(NoticePage::starting());
        break;
    case State::Foreign:
        browserPane->Navigate(NoticePage::notOurAddOn());
        m_pendingAddress.clear();
        break;
    case State::Unavailable:
        browserPane->Navigate(NoticePage::cannotStart(m_main->programFolder(), m_launcher->problem()));
        m_pendingAddress.clear();
        break;
    case State::Unknown:
    case State::Checking:
        break;
    }
}

void VariantWindow::onPaneLoadingChanged(const QWebEngineLoadingInfo& info) {
    if (info.status() != QWebEngineLoadingInfo::LoadFailedStatus || info.errorCode() == kLoadAborted)
        return;
    const QUrl url = info.url();
    if (!VariantAddOn::isOnSite(url)) {
        // Only a link away from the site gets here: the guard refused it.
        const bool opened = url.toString() == m_openedOutside;
        m_openedOutside.clear();
        browserPane->Navigate(NoticePage::leftSite(opened));
        return;
    }
    // The add-on may have ended since the last look: check (and restart it) once, then ask
    // again; a page that still fails gets a message.
    if (!m_retried && !m_launcher->isReadyNow()) {
        const QString address = url.toString();
        showAddOnPage(address);
        m_retried = true;
        return;
    }
    browserPane->Navigate(NoticePage::pageFailed());
}

void VariantWindow::onPaneBeforeNavigate(const QString& url) {
    // A link under the pointer that leads away from the site goes to the desktop's browser; the
    // guard keeps it out of the pane. An address no link shows (a script's own) goes nowhere.
    if (url.isEmpty() || url != m_newUrl || VariantAddOn::isOnSite(QUrl(url)) ||
        !isDesktopBrowserAddress(url))
        return;
    m_openedOutside = url;
    openInDesktopBrowser(url);
}

bool VariantWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == navigationFrame && event->type() == QEvent::Resize) {
        placeNavigationButtons();
        return QWidget::eventFilter(watched, event);
    }
    if (watched == inputBox && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            onInputKeyPress(13);
    }
    return QWidget::eventFilter(watched, event);
}

void VariantWindow::onInputKeyPress(int key) {
    if (key == 13)
        lookupButton->click();
}

void VariantWindow::onLookupClicked() {
    if (inputBox->text().isEmpty()) {
        showMessageBox(this, QString::fromUtf8(VariantLookup::kEmptyInput));
        return;
    }
    runHandler(this, [this] {
        const QString text = VariantLookup::trimmed(inputBox->text());
        const auto found = VariantLookup::find(lookupQuery, text);
        if (!found) {
            showMessageBox(this, VariantLookup::notFoundMessage(text));
            return;
        }
        m_ucode = found->ucode;
        showAddOnPage(found->address);
        detailsButton->setEnabled(!m_settings.website.isEmpty());
        detailsButton->setText(QStringLiteral("详细：") + VariantLookup::trimmed(inputBox->text()));
    });
}

void VariantWindow::onEscapePressed() {
    // As the pickers and the 手写 pad: only hidden, the page and the lookup kept.
    close();
}

void VariantWindow::onVariantPageRequested(const QString& url) {
    // Only a page of the add-on's site; the main window brought this window forward.
    if (VariantAddOn::isOnSite(QUrl(url)))
        showAddOnPage(url);
}

void VariantWindow::onHomeClicked() {
    showAddOnPage(m_home + QStringLiteral("index.htm"));
}

void VariantWindow::onDetailsClicked() {
    if (!m_ucode.isEmpty())
        openInDesktopBrowser(m_settings.website + QStringLiteral("zidian/so.php?sokeyzi=") + m_ucode +
                             QStringLiteral("&submit=&kz=2"));
}

void VariantWindow::onBackClicked() {
    browserPane->GoBack();
}

void VariantWindow::onForwardClicked() {
    browserPane->GoForward();
}

void VariantWindow::onComponentPageClicked() {
    openInDesktopBrowser(OutboundLinks::address(OutboundLinks::Target::Components, m_settings, {}));
}

void VariantWindow::onHardCharactersClicked() {
    openInDesktopBrowser(OutboundLinks::address(OutboundLinks::Target::HardCharacters, m_settings, {}));
}

void VariantWindow::onPaneCommandStateChanged(int command, bool enable) {
    BrowserPane::enableHistoryButton(command, enable, backButton, forwardButton);
}

void VariantWindow::onPaneStatusTextChanged(const QString& text) {
    m_newUrl = text;
}

void VariantWindow::onPaneNewWindow(bool* cancel) {
    // The engine never opens the window itself: only the link under the pointer is opened.
    *cancel = true;
    switch (VariantLookup::newWindowTarget(m_newUrl)) {
    case VariantLookup::NewWindowTarget::Pane:
        showAddOnPage(m_newUrl);
        break;
    case VariantLookup::NewWindowTarget::DesktopBrowser:
        openInDesktopBrowser(m_newUrl);
        break;
    case VariantLookup::NewWindowTarget::Nowhere:
        break;
    }
}
