// The main window's browser navigation, in-page character links and outbound links.
#include "MainWindow.h"

#include "BrowserPane.h"
#include "ErrorBox.h"
#include "ExternalBrowser.h"
#include "InPageLink.h"
#include "OutboundLinks.h"
#include "VariantAddOn.h"

#include <QCursor>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

using OutboundLinks::Target;

// Wires the pane's signals and the buttons to their handlers. QLabel has no clicked signal, so the
// panel and the link labels are watched by an event filter instead, and their mouse events reach
// navigationEvent.
void MainWindow::connectNavigation() {
    connect(browserPane, &BrowserPane::BeforeNavigate2, this, &MainWindow::onPaneBeforeNavigate);
    // Entry pages link to the variant add-on's site, which only the variant window shows.
    browserPane->setProgramLinkSchemes({QLatin1String(VariantAddOn::kScheme)});
    connect(browserPane, &BrowserPane::ProgramLinkClicked, this, &MainWindow::onPaneVariantLinkClicked);
    connect(browserPane, &BrowserPane::CommandStateChange, this, &MainWindow::onPaneCommandStateChanged);
    connect(browserPane, &BrowserPane::NavigateComplete2, this, &MainWindow::onPaneNavigateComplete);
    connect(backButton, &QPushButton::clicked, this, &MainWindow::onBackClicked);
    connect(forwardButton, &QPushButton::clicked, this, &MainWindow::onForwardClicked);
    connect(homeButton, &QPushButton::clicked, this, &MainWindow::onHomeClicked);
    connect(componentSearchButton, &QPushButton::clicked, this, &MainWindow::onComponentSearchClicked);
    connect(twoStepButton, &QPushButton::clicked, this, &MainWindow::onTwoStepClicked);
    connect(onlineButton, &QPushButton::clicked, this, &MainWindow::onOnlineClicked);
    for (QWidget* w : {static_cast<QWidget*>(navigationPanel), static_cast<QWidget*>(logoLabel),
                       static_cast<QWidget*>(scansLabel), static_cast<QWidget*>(websiteLabel),
                       static_cast<QWidget*>(kangxiLabel), static_cast<QWidget*>(shuowenLabel),
                       static_cast<QWidget*>(hanyuLabel)})
        w->installEventFilter(this);
}

// Returns true when the event is consumed. All three mouse events on the panel drive its drag. On
// a link label only the release counts: the press passes on untouched, and every release over a
// label is consumed.
bool MainWindow::navigationEvent(QObject* watched, QEvent* event) {
    if (watched == navigationPanel) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            onNavigationPanelMouseDown();
            return true;
        case QEvent::MouseMove:
            onNavigationPanelMouseMove();
            return true;
        case QEvent::MouseButtonRelease:
            onNavigationPanelMouseUp();
            return true;
        default:
            return false;
        }
    }
    if (event->type() != QEvent::MouseButtonRelease)
        return false;
    // Each watched label paired with the member it runs on a click.
    const std::pair<QObject*, void (MainWindow::*)()> clicks[] = {
        {logoLabel, &MainWindow::onLogoClicked},
        {scansLabel, &MainWindow::onScansLabelClicked},
        {websiteLabel, &MainWindow::onWebsiteLabelClicked},
        {kangxiLabel, &MainWindow::onKangxiLabelClicked},
        {shuowenLabel, &MainWindow::onShuowenLabelClicked},
        {hanyuLabel, &MainWindow::onHanyuLabelClicked},
    };
    for (const auto& [widget, handler] : clicks) {
        if (watched != widget)
            continue;
        // A click is the left button let go over the control; the other buttons open nothing.
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const auto* control = static_cast<QWidget*>(widget);
        // A release outside the control, or with another button, opens nothing but is still
        // consumed.
        if (mouse->button() == Qt::LeftButton && control->rect().contains(mouse->position().toPoint()))
            (this->*handler)();
        return true;
    }
    return false;
}

void MainWindow::onBackClicked() {
    browserPane->GoBack();
}

void MainWindow::onForwardClicked() {
    browserPane->GoForward();
}

// The captions are set and the page is recorded with an empty id before navigating. When
// navigation completes, the restore then leaves the search box and the list's mark alone.
void MainWindow::onHomeClicked() {
    lookUpCharacter(QString());
    const QString home = homePage();
    if (home.isEmpty())
        return;
    // The home page names no character: the captions say so, as at the first showing.
    showHomeCaptions();
    recordShownPage(home, QString());
    browserPane->Navigate(home);
}

// The pane reports whether going back or forward is possible, and the matching button is enabled
// or disabled.
void MainWindow::onPaneCommandStateChanged(int command, bool enable) {
    BrowserPane::enableHistoryButton(command, enable, backButton, forwardButton);
}

// Stores the cursor's screen position and the panel's place at the press; each later move offsets
// the panel by the cursor's travel.
void MainWindow::onNavigationPanelMouseDown() {
    m_drag.press(QCursor::pos(), navigationPanel->pos());
}

void MainWindow::onNavigationPanelMouseMove() {
    // Moves before a press, or after the release, do nothing.
    if (!m_drag.dragging())
        return;
    navigationPanel->move(m_drag.follow(QCursor::pos()));
}

void MainWindow::onNavigationPanelMouseUp() {
    m_drag.release();
}

// Zhuyin toggles and speech links are handled first. Any other address that is not an in-page
// character link is left to the pane.
void MainWindow::onPaneBeforeNavigate(const QString& url) {
    if (m_zhuyin.follow(url) || followSpeechLink(url))
        return;
    const InPageLink link = InPageLink::parse(url);
    if (!link.isLink)
        return;
    // A query of its own: a component search that reads while the window handles this link is
    // not disturbed.
    runHandler(this, [&] {
        Query lookup(&mainDictionary);
        lookup.setSql(link.statement());
        lookup.addBindValue(link.key);
        lookup.open();
        // An unknown key shows nothing and leaves the search box as it is.
        if (lookup.recordCount() == 0)
            return;
        // The search box gets the character before the entry is shown, so it names the page that
        // follows.
        searchBox->setText(lookup.fieldText(QStringLiteral("zi")));
        showIndexedEntry(lookup.fieldText(QStringLiteral("id")), 1);
    });
}

// A control is enabled only when its link resolves as live or local. Disabled labels turn grey
// through the style sheet set in setFontColour. The tooltip is set in every state. Only labels
// change cursor, since buttons keep their own.
void MainWindow::showLinkStates() {
    const std::pair<QWidget*, Target> controls[] = {
        {logoLabel, Target::Logo},
        {scansLabel, Target::Books},
        {websiteLabel, Target::Dictionary},
        {kangxiLabel, Target::Kangxi},
        {shuowenLabel, Target::Shuowen},
        {hanyuLabel, Target::HanyuDaZidian},
        {componentSearchButton, Target::Components},
        {twoStepButton, Target::TwoSteps},
        {onlineButton, Target::Online},
    };
    for (const auto& [control, target] : controls) {
        // Resolved from the current settings and m_entry, so this must run after the entry's keys
        // change.
        const OutboundLinks::Link link = OutboundLinks::resolve(target, m_settings, m_entry);
        const bool opens =
            link.state == OutboundLinks::State::Live || link.state == OutboundLinks::State::Local;
        control->setEnabled(opens);
        control->setToolTip(link.toolTip);
        if (qobject_cast<QLabel*>(control))
            control->setCursor(opens ? Qt::PointingHandCursor : Qt::ArrowCursor);
    }
}

// Resolved again at click time from the current entry. A live link opens in the desktop browser,
// and a local one opens the component picker. Any other state does nothing.
void MainWindow::openLink(Target target) {
    const OutboundLinks::Link link = OutboundLinks::resolve(target, m_settings, m_entry);
    if (link.state == OutboundLinks::State::Live)
        openInDesktopBrowser(link.address);
    else if (link.state == OutboundLinks::State::Local)
        onComponentPickerClicked();
}

// Each click handler names one target, and showLinkStates pairs the same controls with the same
// targets, so a control's enabled state matches what its click opens.
void MainWindow::onLogoClicked() {
    openLink(Target::Logo);
}

void MainWindow::onScansLabelClicked() {
    openLink(Target::Books);
}

void MainWindow::onWebsiteLabelClicked() {
    openLink(Target::Dictionary);
}

void MainWindow::onKangxiLabelClicked() {
    openLink(Target::Kangxi);
}

void MainWindow::onShuowenLabelClicked() {
    openLink(Target::Shuowen);
}

void MainWindow::onHanyuLabelClicked() {
    openLink(Target::HanyuDaZidian);
}

void MainWindow::onComponentSearchClicked() {
    openLink(Target::Components);
}

void MainWindow::onTwoStepClicked() {
    openLink(Target::TwoSteps);
}

void MainWindow::onOnlineClicked() {
    openLink(Target::Online);
}
