// The main window: its creation, first showing, resizing, the result-list loader and the search.
#include "MainWindow.h"

#include "AboutPage.h"
#include "Anchors.h"
#include "BrowserPane.h"
#include "DictionarySchema.h"
#include "ErrorBox.h"
#include "FramePlacement.h"
#include "PageTemplate.h"
#include "QueryTableModel.h"
#include "SearchStatements.h"

#include <QAction>
#include <QCheckBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QScreen>
#include <QTableView>

using SearchStatements::Mode;

void MainWindow::initResources() {
    Q_INIT_RESOURCE(main_resources);
}

MainWindow::MainWindow(const AppSettings& settings, const QString& programFolder, QWidget* parent)
    : MainWindow(settings, ProgramFolders::portable(programFolder), parent) {}

MainWindow::MainWindow(const AppSettings& settings, const ProgramFolders& folders, QWidget* parent)
    : QWidget(parent), m_settings(settings), m_programFolder(folders.programFolder()),
      m_writableFolder(folders.writableFolder()) {
    mainDictionary.setDatabase(QString::fromLatin1(DictionarySchema::kMainFile));
    mainDictionary.setSpecificOption(QStringLiteral("SQLite.Direct=True"));
    mainDictionary.setSpecificOption(QStringLiteral("SQLite.UseUnicode=True"));
    bodyDictionary.setDatabase(QString::fromLatin1(DictionarySchema::kBodiesFile));
    bodyDictionary.setSpecificOption(QStringLiteral("SQLite.Direct=True"));
    bodyDictionary.setSpecificOption(QStringLiteral("SQLite.UseUnicode=True"));
    if (folders.isPerUser()) {
        mainDictionary.setSpecificOption(QStringLiteral("ReadOnly"), QStringLiteral("True"));
        mainDictionary.setSessionStatements(DictionarySchema::scratchStandIns());
        bodyDictionary.setSpecificOption(QStringLiteral("ReadOnly"), QStringLiteral("True"));
    }
    resultQuery.setConnection(&mainDictionary);
    resultQuery.setObjectName(QStringLiteral("q2"));
    scratchQuery.setConnection(&mainDictionary);
    scratchQuery.setObjectName(QStringLiteral("aq"));
    m_imageOnlyTemplate = PageTemplate::builtInDefault();

    // Deriving the main dictionary's key takes tens of milliseconds: it runs on a worker thread
    // while the controls are made, and the first query (the full list) takes the connection
    // over. The creation handler sets the same options again, as its first step.
    setMainDictionaryKey();
    mainDictionary.openInBackground();
    initResources();
    createControls();
    connectHandlers();
    // The home page is what the pane shows once the window is up. Asking for it now lets the web
    // engine start its page process and load it while the key is derived and the list is read;
    // the entry the creation handler displays for the list's first row is prepared but not
    // shown, as the home page would replace it at once anyway.
    const QString home = homePage();
    browserPane->Navigate(home.isEmpty() ? builtInAboutPage(m_settings) : home);
    m_creating = true;
    onCreated();
    m_creating = false;
    // Centred on the desktop, frame and all, where it first appears.
    FramePlacement::centreFrameIn(this, screen()->availableGeometry());
}

MainWindow::~MainWindow() {
    // The controls read q2 and call back into this window while they are torn down, so they go
    // first, while the queries and connections (members of this class) still exist.
    qDeleteAll(findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
    delete resultModel;
}

void MainWindow::connectHandlers() {
    connect(&resultQuery, &Query::afterScroll, this, &MainWindow::onResultRowChanged);
    connect(searchButton, &QPushButton::clicked, this, &MainWindow::onSearchClicked);
    connect(refreshButton, &QPushButton::clicked, this, &MainWindow::onRefreshClicked);
    connect(radicalPickerButton, &QPushButton::clicked, this, &MainWindow::onRadicalPickerClicked);
    connect(componentPickerButton, &QPushButton::clicked, this, &MainWindow::onComponentPickerClicked);
    connect(variantButton, &QPushButton::clicked, this, &MainWindow::onVariantClicked);
    connect(refreshListAction, &QAction::triggered, this, &MainWindow::onRefreshListTriggered);
    connect(imageOnlyCheck, &QCheckBox::clicked, this, &MainWindow::onImageOnlyClicked);
    connect(resultGrid, &QTableView::clicked, this, &MainWindow::onResultCellClicked);
    connect(resultGrid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { resultMenu->popup(resultGrid->viewport()->mapToGlobal(pos)); });
    connect(browserPane, &BrowserPane::StatusTextChange, this, &MainWindow::onPaneStatusTextChanged);
    connect(browserPane, &BrowserPane::DownloadComplete, this, &MainWindow::onPaneDownloadComplete);
    searchBox->installEventFilter(this);
    connectNavigation();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (navigationEvent(watched, event))
        return true;
    if (watched == searchBox && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            onSearchBoxKeyPress(13);
    }
    return QWidget::eventFilter(watched, event);
}

void MainWindow::onCreated() {
    runHandler(this, [this] {
        setMainDictionaryKey();
        m_entry.dictionaryKey.clear();
        setWindowTitle(QStringLiteral("青梧字匣　独创部件查字　可查15万汉字　澄观书坊出品 ") +
                       m_settings.domain);
        m_entry.pageNumber = QRandomGenerator::global()->bounded(10);

        QString text;
        QString error;
        if (!PageTemplate::load(QStringLiteral("html/mban.html"), &text, &error)) {
            // Without the template the full list is not loaded either; the first search fills it.
            showErrorBox(this, error);
            return;
        }
        m_imageOnlyTemplate = text;
        loadResultList(SearchStatements::fullList());
    });
}

void MainWindow::setMainDictionaryKey() {
    mainDictionary.setSpecificOption(QStringLiteral("EncryptionAlgorithm"), QStringLiteral("leAES256"));
    mainDictionary.setSpecificOption(QStringLiteral("EncryptionKey"), m_settings.databaseKey);
}

void MainWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A restore after minimising, or a show after a hide, is a show event too; the home page and
    // the reset captions belong to the first one only, not to an entry the user has moved to.
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    onShown();
}

void MainWindow::onShown() {
    // The home page was asked for when the window was made.
    entryFrame->setTitle(QStringLiteral("青梧字匣"));
    setLabelCaption(websiteLabel, QStringLiteral("《澄观书坊》官网"));
    m_entry.codePoint.clear();
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    onResized();
}

void MainWindow::onResized() {
    const int frameExtra = frameGeometry().width() - width();
    if (frameGeometry().width() < 960) {
        resize(960 - frameExtra, height());
        return; // the resize comes back here with the new width
    }
    logoLabel->setVisible(frameGeometry().width() > 1160);
}

void MainWindow::loadResultList(const QString& sql, const QVariantList& params) {
    const bool opened = runHandler(this, [&] {
        resultQuery.clearSql();
        resultQuery.setSql(sql);
        resultQuery.setBindValues(params);
        resultQuery.open();
    });
    if (!opened)
        return;
    resultGrid->setColumnHidden(0, true);
    resultGrid->setColumnWidth(1, 58);
    QFont song(QStringLiteral("宋体"));
    song.setPixelSize(resultGrid->font().pixelSize());
    resultModel->setColumnFont(1, song);
    resultGrid->setColumnWidth(2, resultQuery.recordCount() > 1 ? 68 : 84);
}

void MainWindow::onResultRowChanged() {
    // The entry display catches its own errors, so a failing entry never ends the loader early.
    runHandler(this, [this] {
        const QString id = resultQuery.valueText(resultQuery.currentRow(), 0);
        if (id.isEmpty())
            return;
        const qlonglong value = id.toLongLong();
        if (value < 90000)
            showIndexedEntry(id, 1);
        if (value > 90000)
            showImageOnlyEntry(id, 1);
    });
}

QString MainWindow::searchText() const {
    return SearchStatements::searchText(searchBox->text());
}

void MainWindow::onSearchClicked() {
    const QString text = searchText();
    if (text.isEmpty()) {
        loadResultList(SearchStatements::fullList());
        return;
    }
    const std::pair<QRadioButton*, Mode> modes[] = {
        {characterMode, Mode::Character},     {codePointMode, Mode::CodePoint},
        {strokeOrderMode, Mode::StrokeOrder}, {wubiMode, Mode::Wubi},
        {cangjieMode, Mode::Cangjie},         {fourCornerMode, Mode::FourCorner},
        {strokeCountMode, Mode::StrokeCount}, {explanationMode, Mode::Explanation},
        {pinyinMode, Mode::Pinyin},           {radicalMode, Mode::Radical},
    };
    for (const auto& [radio, mode] : modes) {
        if (radio->isChecked()) {
            const SearchStatements::Statement st = SearchStatements::forMode(mode, text);
            loadResultList(st.sql, st.params);
            return;
        }
    }
    if (componentMode->isChecked())
        runComponentSearch(text);
}

void MainWindow::onSearchBoxKeyPress(int key) {
    if (key == 13)
        searchButton->click();
}

void MainWindow::lookUpCharacter(const QString& character) {
    searchBox->setFocus();
    searchButton->setFocus();
    searchBox->setText(character);
    searchButton->click();
    searchButton->setFocus();
    searchBox->setFocus();
}

void MainWindow::lookUpTyped(const QString& text) {
    characterMode->setChecked(true);
    lookUpCharacter(text);
}

void MainWindow::onRefreshListTriggered() {
    lookUpCharacter(QString());
}

void MainWindow::onImageOnlyClicked() {
    if (imageOnlyCheck->isChecked())
        componentMode->setChecked(true);
}

void MainWindow::onResultCellClicked() {
    searchBox->setFocus();
    resultGrid->setFocus();
}

QString MainWindow::homePage() const {
    const QString path = m_programFolder + QStringLiteral("html/readme.html");
    return QFileInfo::exists(path) ? path : QString();
}

void MainWindow::setLabelCaption(QLabel* label, const QString& caption) {
    label->setText(caption);
    label->adjustSize();
}
