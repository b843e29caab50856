/*
 * Builds the main window's connections and queries, wires its controls to the handlers, and runs
 * the character search. Button1Click picks a statement by the checked mode and hands it to bspy,
 * which loads q2 and lays out the grid; Enter in Edit1, the popup item and chazi all reach it too.
 * Each scroll of q2 fires q2AfterScroll, which shows the current row's entry. c2 opens the main
 * dictionary and backs q2 and aq, while c1 opens the bodies file. Construction runs in order:
 * options and queries, resources, controls, handlers, then FormCreate.
 */
#include "Form11.h"

#include "AboutPage.h"
#include "Anchors.h"
#include "BrowserPane.h"
#include "DictionarySchema.h"
#include "ErrorBox.h"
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
#include <QTableView>

using SearchStatements::Mode;

void Form11::initResources() {
    Q_INIT_RESOURCE(main_resources);
}

Form11::Form11(const AppSettings& settings, const QString& programFolder, QWidget* parent)
    : QWidget(parent), m_settings(settings), m_programFolder(programFolder) {
    c2.setDatabase(QString::fromLatin1(DictionarySchema::kMainFile));
    c2.setSpecificOption(QStringLiteral("SQLite.Direct=True"));
    c2.setSpecificOption(QStringLiteral("SQLite.UseUnicode=True"));
    c1.setDatabase(QString::fromLatin1(DictionarySchema::kBodiesFile));
    c1.setSpecificOption(QStringLiteral("SQLite.Direct=True"));
    c1.setSpecificOption(QStringLiteral("SQLite.UseUnicode=True"));
    q2.setConnection(&c2);
    q2.setObjectName(QStringLiteral("q2"));
    aq.setConnection(&c2);
    aq.setObjectName(QStringLiteral("aq"));
    m_memo2Template = PageTemplate::builtInDefault();

    initResources();
    createControls();
    connectHandlers();
    FormCreate();
}

Form11::~Form11() {
    // The controls read q2 and call back into this window while they are torn down, so they go
    // first, while the queries and connections (members of this class) still exist.
    qDeleteAll(findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
    // UniDataSource1 is deleted after the grid that shows it has gone.
    delete UniDataSource1;
}

void Form11::connectHandlers() {
    connect(&q2, &Query::afterScroll, this, &Form11::q2AfterScroll);
    connect(Button1, &QPushButton::clicked, this, &Form11::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &Form11::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &Form11::StaticText1Click);
    connect(Button4, &QPushButton::clicked, this, &Form11::StaticText2Click);
    connect(N1, &QAction::triggered, this, &Form11::N1Click);
    connect(cb, &QCheckBox::clicked, this, &Form11::cbClick);
    connect(DBGrid1, &QTableView::clicked, this, &Form11::DBGrid1CellClick);
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { PopupMenu1->popup(DBGrid1->viewport()->mapToGlobal(pos)); });
    connect(web, &BrowserPane::StatusTextChange, this, &Form11::webStatusTextChange);
    connect(web, &BrowserPane::DownloadComplete, this, &Form11::webDownloadComplete);
    Edit1->installEventFilter(this);
    connectNavigation();
}

bool Form11::eventFilter(QObject* watched, QEvent* event) {
    if (navigationEvent(watched, event))
        return true;
    // The key press is not consumed: the base filter's result is returned, so Edit1 still receives
    // it.
    if (watched == Edit1 && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            Edit1KeyPress(13);
    }
    return QWidget::eventFilter(watched, event);
}

void Form11::FormCreate() {
    runHandler(this, [this] {
        // The encryption options must be set before bspy first opens q2 below; otherwise the
        // encrypted main dictionary cannot be read.
        c2.setSpecificOption(QStringLiteral("EncryptionAlgorithm"), QStringLiteral("leAES256"));
        c2.setSpecificOption(QStringLiteral("EncryptionKey"), m_settings.databaseKey);
        m_entry.zdkey.clear();
        setWindowTitle(QStringLiteral("青梧字匣　独创部件查字　可查15万汉字　澄观书坊出品 ") +
                       m_settings.domain);
        // bounded(10) gives a value from 0 to 9.
        m_entry.pageno = QRandomGenerator::global()->bounded(10);

        QString text;
        QString error;
        // On failure the built-in default template set in the constructor stays in use.
        if (!PageTemplate::load(QStringLiteral("html/mban.html"), &text, &error)) {
            // Without the template the full list is not loaded either; the first search fills it.
            showErrorBox(this, error);
            return;
        }
        m_memo2Template = text;
        bspy(SearchStatements::fullList());
    });
}

void Form11::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    FormShow();
}

void Form11::FormShow() {
    GroupBox1->setTitle(QStringLiteral("青梧字匣"));
    const QString home = homePage();
    web->Navigate(home.isEmpty() ? builtInAboutPage(m_settings) : home);
    setLabelCaption(Label3, QStringLiteral("《澄观书坊》官网"));
    m_entry.curucode.clear();
}

void Form11::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    FormResize();
}

void Form11::FormResize() {
    // frameExtra is the width of the window frame. With a frame extra of 16 and a frame width of
    // 900, the window is resized to 944 so that the frame becomes 960 wide.
    const int frameExtra = frameGeometry().width() - width();
    if (frameGeometry().width() < 960) {
        resize(960 - frameExtra, height());
        return; // the resize comes back here with the new width
    }
    // The logo shows only when the frame is wider than 1160.
    Image1->setVisible(frameGeometry().width() > 1160);
}

void Form11::bspy(const QString& s, const QVariantList& params) {
    const bool opened = runHandler(this, [&] {
        q2.clearSql();
        q2.setSql(s);
        q2.setBindValues(params);
        q2.open();
    });
    // When opening fails, the error has already been shown and the grid keeps its previous layout.
    if (!opened)
        return;
    DBGrid1->setColumnHidden(0, true);
    DBGrid1->setColumnWidth(1, 58);
    QFont song(QStringLiteral("宋体"));
    song.setPixelSize(DBGrid1->font().pixelSize());
    UniDataSource1->setColumnFont(1, song);
    // Column 2 gets 68 pixels when more than one row is listed, and 84 otherwise.
    DBGrid1->setColumnWidth(2, q2.recordCount() > 1 ? 68 : 84);
}

void Form11::q2AfterScroll() {
    // The entry display catches its own errors, so a failing entry never ends the loader early.
    runHandler(this, [this] {
        const QString id = q2.valueText(q2.currentRow(), 0);
        // An empty id means there is no current row, so nothing is shown.
        if (id.isEmpty())
            return;
        const qlonglong value = id.toLongLong();
        // Ids below 90000 are shown by shownr and ids above it by shownr2; the id 90000 itself
        // shows nothing.
        if (value < 90000)
            shownr(id, 1);
        if (value > 90000)
            shownr2(id, 1);
    });
}

QString Form11::searchText() const {
    return SearchStatements::searchText(Edit1->text());
}

void Form11::Button1Click() {
    const QString text = searchText();
    // An empty search restores the full list whatever the mode.
    if (text.isEmpty()) {
        bspy(SearchStatements::fullList());
        return;
    }
    const std::pair<QRadioButton*, Mode> modes[] = {
        {hz, Mode::Character}, {uc, Mode::CodePoint},  {bs2, Mode::StrokeOrder}, {wb, Mode::Wubi},
        {cj, Mode::Cangjie},   {sj, Mode::FourCorner}, {bhs, Mode::StrokeCount}, {fc, Mode::Explanation},
        {py, Mode::Pinyin},    {bs, Mode::Radical},
    };
    // The first checked button in the table's order decides the mode. Mode bj is not in the table,
    // and with no button checked the search does nothing.
    for (const auto& [radio, mode] : modes) {
        if (radio->isChecked()) {
            const SearchStatements::Statement st = SearchStatements::forMode(mode, text);
            bspy(st.sql, st.params);
            return;
        }
    }
    if (bj->isChecked())
        runComponentSearch(text);
}

void Form11::Edit1KeyPress(int key) {
    if (key == 13)
        Button1->click();
}

void Form11::chazi(const QString& zi2) {
    Edit1->setFocus();
    Button1->setFocus();
    // The search goes through Button1's click, so it takes the same path as a user's click.
    Edit1->setText(zi2);
    Button1->click();
    Button1->setFocus();
    Edit1->setFocus();
}

void Form11::N1Click() {
    // An empty text makes Button1Click load the full list.
    chazi(QString());
}

void Form11::cbClick() {
    // Checking cb selects mode bj; unchecking it leaves the mode unchanged.
    if (cb->isChecked())
        bj->setChecked(true);
}

void Form11::DBGrid1CellClick() {
    Edit1->setFocus();
    DBGrid1->setFocus();
}

QString Form11::homePage() const {
    const QString path = m_programFolder + QStringLiteral("html/readme.html");
    // FormShow falls back to the built-in about page when this returns empty.
    return QFileInfo::exists(path) ? path : QString();
}

void Form11::setLabelCaption(QLabel* label, const QString& caption) {
    label->setText(caption);
    label->adjustSize();
}
