// The variant dictionary window: its controls, handlers and lookup.
#include "VariantWindow.h"

#include "AddOnLauncher.h"
#include "Anchors.h"
#include "BrowserPane.h"
#include "ErrorBox.h"
#include "ExternalBrowser.h"
#include "MainWindow.h"
#include "NoticePage.h"
#include "VariantAddOn.h"
#include "VariantLookup.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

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
} // namespace

VariantWindow::VariantWindow(MainWindow* main, const AppSettings& settings, QWidget* parent)
    : QWidget(parent, Qt::Window), m_main(main), m_settings(settings) {
    lookupQuery.setObjectName(QStringLiteral("q"));
    lookupQuery.setConnection(&m_main->mainDictionary);
    // Closing the main window ends the program even while this window is open.
    setAttribute(Qt::WA_QuitOnClose, false);
    m_launcher = new AddOnLauncher(m_main->programFolder(), this);
    createControls();
    connectHandlers();
    onCreated();
}

VariantWindow::~VariantWindow() {
    // The pane calls back into this window while it is torn down.
    qDeleteAll(findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
}

void VariantWindow::createControls() {
    setObjectName(QStringLiteral("Form12"));
    setWindowTitle(QStringLiteral("异体字字典  ( 澄观书坊出品 ") + m_settings.domain + QStringLiteral(" )"));
    resize(1089, 663);
    if (const QScreen* s = screen())
        move(s->availableGeometry().center() - rect().center());
    setFont(tahoma(11));
    QPalette face = palette();
    face.setColor(QPalette::Window, face.color(QPalette::Button));
    setPalette(face);
    setAutoFillBackground(true);
    auto* anchors = new Anchors(this, QSize(1089, 663));

    browserPane = new BrowserPane(this);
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
    inputBox->installEventFilter(this);
}

void VariantWindow::onCreated() {
    m_home = VariantAddOn::home();
    detailsButton->setEnabled(false);
}

void VariantWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A window restored from its minimised state was never hidden.
    if (!event->spontaneous())
        onShown();
}

void VariantWindow::onShown() {
    browserPane->Navigate(NoticePage::address(m_main->programFolder()));
    m_launcher->ensureRunning();
}

bool VariantWindow::eventFilter(QObject* watched, QEvent* event) {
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
            showMessageBox(this, VariantLookup::notFoundMessage());
            return;
        }
        m_ucode = found->ucode;
        browserPane->Navigate(found->address);
        detailsButton->setEnabled(true);
        detailsButton->setText(QStringLiteral("详细：") + VariantLookup::trimmed(inputBox->text()));
    });
}

void VariantWindow::onHomeClicked() {
    browserPane->Navigate(m_home + QStringLiteral("index.htm"));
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
    openInDesktopBrowser(m_settings.website + QStringLiteral("zidian/bujian/"));
}

void VariantWindow::onHardCharactersClicked() {
    openInDesktopBrowser(m_settings.website + QStringLiteral("zidian/nanjian/"));
}

void VariantWindow::onPaneCommandStateChanged(int command, bool enable) {
    BrowserPane::enableHistoryButton(command, enable, backButton, forwardButton);
}

void VariantWindow::onPaneStatusTextChanged(const QString& text) {
    m_newUrl = text;
}

void VariantWindow::onPaneNewWindow(bool* cancel) {
    if (!VariantLookup::newWindowOpensInPane(m_newUrl, m_settings.domain))
        return;
    *cancel = true;
    // With no address under the pointer there is nothing to open.
    if (!m_newUrl.isEmpty())
        browserPane->Navigate(m_newUrl);
}
