// The main window's browser navigation, in-page character links and outbound links.
#include "Form11.h"

#include "BrowserPane.h"
#include "ErrorBox.h"
#include "ExternalBrowser.h"
#include "InPageLink.h"
#include "OutboundLinks.h"

#include <QCursor>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using OutboundLinks::Target;

// Panel2, Image1 and Label2 to Label6 have no clicked signal. The window filters their events
// instead, and navigationEvent turns them into drags and clicks.
void Form11::connectNavigation() {
    connect(web, &BrowserPane::BeforeNavigate2, this, &Form11::webBeforeNavigate2);
    connect(web, &BrowserPane::CommandStateChange, this, &Form11::webCommandStateChange);
    connect(Button6, &QPushButton::clicked, this, &Form11::Button6Click);
    connect(Button7, &QPushButton::clicked, this, &Form11::Button7Click);
    connect(Button8, &QPushButton::clicked, this, &Form11::Button8Click);
    connect(Button10, &QPushButton::clicked, this, &Form11::Button10Click);
    connect(Button11, &QPushButton::clicked, this, &Form11::Button11Click);
    connect(Button5, &QPushButton::clicked, this, &Form11::Button5Click);
    for (QWidget* w :
         {static_cast<QWidget*>(Panel2), static_cast<QWidget*>(Image1), static_cast<QWidget*>(Label2),
          static_cast<QWidget*>(Label3), static_cast<QWidget*>(Label4), static_cast<QWidget*>(Label5),
          static_cast<QWidget*>(Label6)})
        w->installEventFilter(this);
}

// Returns true only for events it consumes. Panel2's press, move and release all drive the drag.
// For the other watched widgets, a release counts as the click and anything else passes on.
bool Form11::navigationEvent(QObject* watched, QEvent* event) {
    if (watched == Panel2) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            Panel2MouseDown();
            return true;
        case QEvent::MouseMove:
            Panel2MouseMove();
            return true;
        case QEvent::MouseButtonRelease:
            Panel2MouseUp();
            return true;
        default:
            return false;
        }
    }
    if (event->type() != QEvent::MouseButtonRelease)
        return false;
    // Each watched widget is paired with its handler through a member-function pointer. Panel2 was
    // dealt with above and is not listed.
    const std::pair<QObject*, void (Form11::*)()> clicks[] = {
        {Image1, &Form11::Image1Click}, {Label2, &Form11::Label2Click}, {Label3, &Form11::Label3Click},
        {Label4, &Form11::Label4Click}, {Label5, &Form11::Label5Click}, {Label6, &Form11::Label6Click},
    };
    for (const auto& [widget, handler] : clicks) {
        if (watched == widget) {
            (this->*handler)();
            return true;
        }
    }
    return false;
}

void Form11::Button6Click() {
    web->GoBack();
}

void Form11::Button7Click() {
    web->GoForward();
}

// chazi with an empty text runs even when no readme exists; only the navigation needs the home
// page.
void Form11::Button8Click() {
    chazi(QString());
    const QString home = homePage();
    if (!home.isEmpty())
        web->Navigate(home);
}

// Command 2 enables or disables Back (Button6), and command 1 Forward (Button7). Other commands
// are ignored.
void Form11::webCommandStateChange(int command, bool enable) {
    if (command == 2)
        Button6->setEnabled(enable);
    else if (command == 1)
        Button7->setEnabled(enable);
}

// The press stores the cursor and panel positions in global coordinates. Moves without a press in
// progress do nothing, and follow gives the panel's new position from the current cursor position.
void Form11::Panel2MouseDown() {
    m_drag.press(QCursor::pos(), Panel2->pos());
}

void Form11::Panel2MouseMove() {
    if (!m_drag.dragging())
        return;
    Panel2->move(m_drag.follow(QCursor::pos()));
}

void Form11::Panel2MouseUp() {
    m_drag.release();
}

void Form11::webBeforeNavigate2(const QString& url) {
    const InPageLink link = InPageLink::parse(url);
    if (!link.isLink)
        return;
    // A query of its own: a component search that reads while the window handles this link is
    // not disturbed.
    runHandler(this, [&] {
        // The statement looks the key up in ziindex, by zi or by ucode as the link asked.
        Query lookup(&c2);
        lookup.setSql(link.statement());
        lookup.addBindValue(link.key);
        lookup.open();
        // When no row is found, the search box and the entry stay unchanged.
        if (lookup.recordCount() == 0)
            return;
        Edit1->setText(lookup.fieldText(QStringLiteral("zi")));
        // shownr reads the row again by id through aq and composes the entry page for it.
        shownr(lookup.fieldText(QStringLiteral("id")), 1);
    });
}

// Every outbound address is built from the settings and the current entry, so the dictionary links
// use the keys the last shown entry set.
void Form11::Image1Click() {
    openInDesktopBrowser(OutboundLinks::address(Target::Logo, m_settings, m_entry));
}

void Form11::Label2Click() {
    openInDesktopBrowser(OutboundLinks::address(Target::Books, m_settings, m_entry));
}

void Form11::Label3Click() {
    openInDesktopBrowser(OutboundLinks::address(Target::Dictionary, m_settings, m_entry));
}

void Form11::Label4Click() {
    openInDesktopBrowser(OutboundLinks::address(Target::Kangxi, m_settings, m_entry));
}

void Form11::Label5Click() {
    openInDesktopBrowser(OutboundLinks::address(Target::Shuowen, m_settings, m_entry));
}

void Form11::Label6Click() {
    openInDesktopBrowser(OutboundLinks::address(Target::HanyuDaZidian, m_settings, m_entry));
}

void Form11::Button10Click() {
    openInDesktopBrowser(OutboundLinks::address(Target::Components, m_settings, m_entry));
}

void Form11::Button11Click() {
    openInDesktopBrowser(OutboundLinks::address(Target::TwoSteps, m_settings, m_entry));
}

void Form11::Button5Click() {
    openInDesktopBrowser(OutboundLinks::address(Target::Online, m_settings, m_entry));
}
