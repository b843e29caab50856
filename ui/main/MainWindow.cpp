// The main window: its creation, first showing, resizing, the result-list loader and the search.
#include "MainWindow.h"

#include "AboutPage.h"
#include "Anchors.h"
#include "BrowserPane.h"
#include "DbError.h"
#include "DictionarySchema.h"
#include "ErrorBox.h"
#include "ExplanationSearch.h"
#include "FramePlacement.h"
#include "PageTemplate.h"
#include "QueryTableModel.h"
#include "SearchHints.h"
#include "SearchStatements.h"
#include "SearchTextRules.h"
#include "WindowCaptions.h"

#include <QAction>
#include <QCheckBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QScreen>
#include <QShortcut>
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
    explanationSearch.setDatabase(QString::fromLatin1(DictionarySchema::kMainFile));
    if (folders.isPerUser()) {
        mainDictionary.setSpecificOption(QStringLiteral("ReadOnly"), QStringLiteral("True"));
        mainDictionary.setSessionStatements(DictionarySchema::scratchStandIns());
        explanationSearch.setSpecificOption(QStringLiteral("ReadOnly"), QStringLiteral("True"));
        bodyDictionary.setSpecificOption(QStringLiteral("ReadOnly"), QStringLiteral("True"));
    }
    ExplanationSearch::setUp(explanationSearch);
    resultQuery.setConnection(&mainDictionary);
    resultQuery.setObjectName(QStringLiteral("q2"));
    scratchQuery.setConnection(&mainDictionary);
    scratchQuery.setObjectName(QStringLiteral("aq"));
    m_imageOnlyTemplate = PageTemplate::builtInDefault();

    // Deriving the main dictionary's key takes tens of milliseconds, and reading the full list
    // as long again: both run on a worker thread while the window is made, shown and its home
    // page loaded, and the list is filled when they are done (onDictionaryOpened). Anything
    // that needs the dictionary sooner waits for it there. The creation handler sets the same
    // options again, as its first step.
    setMainDictionaryKey();
    resultQuery.setSql(SearchStatements::fullList());
    m_characterCount.setConnection(&mainDictionary);
    m_characterCount.setSql(WindowCaptions::countStatement(true));
    resultQuery.openInBackground([this] { onDictionaryOpened(); }, {&m_characterCount});
    initResources();
    createControls();
    createNotebookControls();
    connectHandlers();
    showLinkStates();
    // The home page is what the pane shows once the window is up. Asking for it now lets the web
    // engine start its page process and load it while the key is derived and the list is read.
    const QString home = homePage();
    browserPane->Navigate(home.isEmpty() ? builtInAboutPage(m_settings) : home);
    onCreated();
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
    connect(handwritingButton, &QPushButton::clicked, this, &MainWindow::onHandwritingClicked);
    connect(refreshListAction, &QAction::triggered, this, &MainWindow::onRefreshListTriggered);
    connect(copyAction, &QAction::triggered, this, &MainWindow::onCopyTriggered);
    for (QRadioButton* mode : findChildren<QRadioButton*>())
        connect(mode, &QRadioButton::toggled, this, &MainWindow::onModeToggled);
    onModeToggled();
    // Back and forward as in a web browser, wherever the focus is in the window.
    connect(new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Left), this), &QShortcut::activated, this,
            &MainWindow::onBackClicked);
    connect(new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Right), this), &QShortcut::activated, this,
            &MainWindow::onForwardClicked);
    connect(imageOnlyCheck, &QCheckBox::clicked, this, &MainWindow::onImageOnlyClicked);
    connect(resultGrid, &QTableView::clicked, this, &MainWindow::onResultCellClicked);
    connect(resultGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { onResultGridRowPicked(current.row()); });
    connect(resultGrid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { resultMenu->popup(resultGrid->viewport()->mapToGlobal(pos)); });
    connect(browserPane, &BrowserPane::StatusTextChange, this, &MainWindow::onPaneStatusTextChanged);
    connect(browserPane, &BrowserPane::DownloadComplete, this, &MainWindow::onPaneDownloadComplete);
    searchBox->installEventFilter(this);
    connectNavigation();
    setUpSpeech();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (navigationEvent(watched, event))
        return true;
    if (watched == searchBox && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            onSearchBoxKeyPress(13);
        if (key->key() == Qt::Key_Down && key->modifiers() == Qt::NoModifier) {
            onSearchBoxDownPressed();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void MainWindow::onCreated() {
    runHandler(this, [this] {
        setMainDictionaryKey();
        m_entry.dictionaryKey.clear();
        m_entry.pageNumber = QRandomGenerator::global()->bounded(10);

        QString text;
        QString error;
        if (!PageTemplate::load(QStringLiteral("html/mban.html"), &text, &error)) {
            // Without the template the full list is not loaded either; the first search fills it.
            showErrorBox(this, error);
            m_fullListWhenOpened = false;
            return;
        }
        m_imageOnlyTemplate = text;
    });
    // The number of characters joins the caption once the dictionary is open.
    setWindowTitle(WindowCaptions::mainWindow(0, m_settings.domain));
}

void MainWindow::onDictionaryOpened() {
    // A search made before the dictionary was open waited for it and shows its own list, which
    // the full list must not replace.
    qint64 indexed = -1;
    if (m_fullListWhenOpened && m_listSerial == 0) {
        // The entry displayed for the list's first row is prepared but not shown: the pane keeps
        // the home page.
        m_creating = true;
        loadResultList(SearchStatements::fullList());
        m_creating = false;
        // The full list is every indexed character: the caption's count need not read them again.
        if (resultQuery.isOpen())
            indexed = resultQuery.recordCount();
        // Shown already: the home page's captions and the list's unmarked row, as at a first
        // showing after the list.
        if (m_shownOnce)
            onShown();
    }
    setWindowTitle(WindowCaptions::mainWindow(WindowCaptions::countCharacters(m_characterCount, indexed),
                                              m_settings.domain));
    m_dictionaryOpened = true;
    emit dictionaryOpened();
}

void MainWindow::setMainDictionaryKey() {
    for (Connection* dictionary : {&mainDictionary, &explanationSearch}) {
        dictionary->setSpecificOption(QStringLiteral("EncryptionAlgorithm"), QStringLiteral("leAES256"));
        dictionary->setSpecificOption(QStringLiteral("EncryptionKey"), m_settings.databaseKey);
        dictionary->setSpecificOption(QStringLiteral("EncryptionKeyName"), AppSettings::keySettingName());
    }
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
    showHomeCaptions();
    unmarkListForHomePage();
    const QString home = homePage();
    recordShownPage(home.isEmpty() ? builtInAboutPage(m_settings) : home, QString());
}

void MainWindow::showHomeCaptions() {
    entryFrame->setTitle(QStringLiteral("青梧字匣"));
    setLabelCaption(websiteLabel, QStringLiteral("《澄观书坊》官网"));
    m_entry.codePoint.clear();
    m_entry.firstReading.clear();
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
    keepTopButtonsWhole();
}

void MainWindow::keepTopButtonsWhole() {
    // Laid out for a client area 1030 wide, 部件查字 and 异体字字典 would run past the right edge
    // of a window at its minimum width (960 with its frame). They move left, up to the search-mode
    // group, and only then give up width, down to what their captions need.
    constexpr int kDesignLeft = 870;
    constexpr int kDesignWidth = 105;
    constexpr int kMargin = 4;
    const int rightmost = width() - kMargin;
    const int left =
        qMax(modeGroup->geometry().right() + 1 + kMargin, qMin(kDesignLeft, rightmost - kDesignWidth));
    const int buttonWidth = qMin(kDesignWidth, rightmost - left);
    for (QPushButton* b : {variantButton, componentSearchButton})
        b->setGeometry(left, b->y(), buttonWidth, b->height());
}

const SearchStatements::TraditionalForms& MainWindow::traditionalForms() {
    if (m_traditionalFormsRead)
        return m_traditionalForms;
    m_traditionalFormsRead = true;
    try {
        Query forms(&mainDictionary);
        forms.setSql(QStringLiteral("select zi, fanti from fanti"));
        forms.open();
        for (int row = 0; row < forms.recordCount(); ++row)
            m_traditionalForms.insert(forms.valueText(row, 0), forms.valueText(row, 1));
    } catch (const DbError&) {
        // A dictionary made before the table existed: the search finds the text as typed.
        m_traditionalForms.clear();
    }
    return m_traditionalForms;
}

QString MainWindow::searchText() const {
    return SearchStatements::searchText(searchBox->text());
}

SearchStatements::Mode MainWindow::checkedMode() const {
    const std::pair<QRadioButton*, Mode> modes[] = {
        {characterMode, Mode::Character},     {codePointMode, Mode::CodePoint},
        {strokeOrderMode, Mode::StrokeOrder}, {wubiMode, Mode::Wubi},
        {cangjieMode, Mode::Cangjie},         {fourCornerMode, Mode::FourCorner},
        {strokeCountMode, Mode::StrokeCount}, {explanationMode, Mode::Explanation},
        {pinyinMode, Mode::Pinyin},           {radicalMode, Mode::Radical},
    };
    for (const auto& [radio, mode] : modes)
        if (radio->isChecked())
            return mode;
    return Mode::Components;
}

void MainWindow::onSearchClicked() {
    const QString text = searchText();
    if (text.isEmpty()) {
        loadResultList(SearchStatements::fullList());
    } else if (const Mode mode = checkedMode(); mode != Mode::Components) {
        SearchStatements::Statement st;
        if (mode != Mode::Explanation)
            st = SearchStatements::forMode(mode, text);
        else if (!runHandler(this, [&] {
                     st = ExplanationSearch::rankedList(explanationSearch, text, traditionalForms());
                 }))
            return;
        m_listSearch = {true, mode, text};
        loadResultList(st.sql, st.params, st.probe, mode == Mode::Explanation ? &explanationSearch : nullptr);
    } else if (componentMode->isChecked()) {
        runComponentSearch(SearchTextRules::components(text));
    }
    // The next text typed replaces this one.
    searchBox->selectAll();
}

void MainWindow::onModeToggled() {
    searchBox->setPlaceholderText(SearchHints::example(checkedMode()));
    // The key is derived while the user types the first explanation search.
    if (explanationMode->isChecked())
        explanationSearch.openInBackground();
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
