// The main window's side of the history and the 生字本: the 历史 and 生字本 controls on the
// search group's top edge, the entry's 生字本 switch on the entry frame's top edge and Ctrl+D.
// What is kept, and how, is the store's (NotebookStore); this file only shows and calls.
#include "MainWindow.h"

#include "Anchors.h"
#include "BrowserPane.h"
#include "CardReader.h"
#include "CharIds.h"
#include "ErrorBox.h"
#include "HistoryMenu.h"
#include "NotebookStore.h"
#include "NotebookWindow.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QShortcut>

void MainWindow::createNotebookControls() {
    // On the search group's top edge, as the pickers' buttons lie on the modes' group: beside
    // the search box, where the way back to a character looked up before is looked for.
    historyButton = new QPushButton(QStringLiteral("历史"), this);
    historyButton->setObjectName(QStringLiteral("historyButton"));
    historyButton->setGeometry(206, 0, 62, 21);
    historyButton->setToolTip(QStringLiteral("最近查过的字"));
    notebookButton = new QPushButton(QStringLiteral("生字本"), this);
    notebookButton->setObjectName(QStringLiteral("notebookButton"));
    notebookButton->setGeometry(274, 0, 72, 21);
    notebookButton->setToolTip(QStringLiteral("收藏的字：排序、查看、导出到 Anki 或电子表格"));
    // On the entry frame's top edge at the right, clear of the caption at its left: it belongs
    // to the entry on show.
    favouriteButton = new QPushButton(entryFrame);
    favouriteButton->setObjectName(QStringLiteral("favouriteButton"));
    favouriteButton->setGeometry(entryFrame->width() - 8 - 132, 0, 132, 21);
    favouriteButton->setCheckable(true);
    auto* frameAnchors = new Anchors(entryFrame, entryFrame->size());
    frameAnchors->add(favouriteButton, Anchors::Top | Anchors::Right);
    for (QPushButton* b : {historyButton, notebookButton, favouriteButton})
        b->setCursor(Qt::PointingHandCursor);
    setTabOrder(componentSearchButton, historyButton);
    setTabOrder(historyButton, notebookButton);
    setTabOrder(notebookButton, favouriteButton);
    setTabOrder(favouriteButton, imageOnlyCheck);

    connect(favouriteButton, &QPushButton::clicked, this, &MainWindow::onFavouriteClicked);
    connect(notebookButton, &QPushButton::clicked, this, &MainWindow::onNotebookClicked);
    auto* favouriteKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_D), this);
    connect(favouriteKey, &QShortcut::activated, this, &MainWindow::onFavouriteClicked);
    connect(browserPane, &BrowserPane::NavigateComplete2, this, &MainWindow::onNotebookPageShown);
    showFavouriteState();
}

void MainWindow::setNotebook(NotebookStore* notebook) {
    m_notebook = notebook;
    auto* menu = new HistoryMenu(notebook, this);
    historyButton->setMenu(menu);
    connect(menu, &HistoryMenu::characterChosen, this, &MainWindow::onNotebookCharacterChosen);
    connect(notebook, &NotebookStore::cardsChanged, this, &MainWindow::showFavouriteState);
    showFavouriteState();
}

void MainWindow::onNotebookPageShown(const QString& url) {
    // The page's own record says which entry is on show, whatever route brought it.
    const auto page = m_shownPages.constFind(url);
    const bool indexed =
        page != m_shownPages.constEnd() && !page->id.isEmpty() && CharIds::isIndexed(page->id.toLongLong());
    m_notebookId = indexed ? page->id : QString();
    m_notebookCharacter = indexed ? page->entry.character : QString();
    showFavouriteState();
    if (!indexed || !m_notebook || !m_notebook->isOpen())
        return;
    runHandler(this, [this] {
        m_notebook->recordShown(m_notebookCharacter, CardReader(&mainDictionary).readings(m_notebookId));
    });
}

void MainWindow::showFavouriteState() {
    const bool usable = m_notebook && m_notebook->isOpen();
    historyButton->setEnabled(m_notebook != nullptr);
    notebookButton->setEnabled(m_notebook != nullptr);
    bool kept = false;
    if (usable && !m_notebookCharacter.isEmpty())
        runHandler(this, [&] { kept = m_notebook->contains(m_notebookCharacter); });
    favouriteButton->setEnabled(usable && !m_notebookCharacter.isEmpty());
    favouriteButton->setChecked(kept);
    favouriteButton->setText(kept ? QStringLiteral("★ 已在生字本") : QStringLiteral("☆ 加入生字本"));
    favouriteButton->setToolTip(!usable ? (m_notebook ? m_notebook->error() : QString())
                                : kept  ? QStringLiteral("从生字本取出 (Ctrl+D)")
                                        : QStringLiteral("加入生字本 (Ctrl+D)"));
}

void MainWindow::onFavouriteClicked() {
    if (!m_notebook || !m_notebook->isOpen() || m_notebookCharacter.isEmpty()) {
        showFavouriteState();
        return;
    }
    runHandler(this, [this] {
        if (m_notebook->contains(m_notebookCharacter))
            m_notebook->remove(m_notebookCharacter);
        else
            m_notebook->add(CardReader(&mainDictionary).card(m_notebookId));
    });
    showFavouriteState();
}

void MainWindow::onNotebookClicked() {
    if (!m_notebook)
        return;
    if (!m_notebookWindow) {
        m_notebookWindow = new NotebookWindow(m_notebook, this);
        connect(m_notebookWindow, &NotebookWindow::characterChosen, this,
                &MainWindow::onNotebookCharacterChosen);
    }
    m_notebookWindow->refresh();
    m_notebookWindow->show();
    m_notebookWindow->raise();
    m_notebookWindow->activateWindow();
}

void MainWindow::onNotebookCharacterChosen(const QString& character) {
    lookUpTyped(character);
    raise();
    activateWindow();
}
