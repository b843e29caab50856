/*
 * Rebuilds the menu from the store on every aboutToShow, so it shows lookups made since the last
 * opening. Picking an entry emits characterChosen with its character, and the last item asks the
 * store to clear the history.
 */
#include "HistoryMenu.h"

#include "ErrorBox.h"
#include "NotebookStore.h"

HistoryMenu::HistoryMenu(NotebookStore* store, QWidget* parent) : QMenu(parent), m_store(store) {
    setObjectName(QStringLiteral("historyMenu"));
    setToolTipsVisible(true);
    connect(this, &QMenu::aboutToShow, this, &HistoryMenu::refill);
}

void HistoryMenu::refill() {
    clear();
    // With a closed store the menu holds one disabled entry whose tooltip is the store's error,
    // and no clear item.
    if (!m_store->isOpen()) {
        QAction* none = addAction(QStringLiteral("历史不可用"));
        none->setEnabled(false);
        none->setToolTip(m_store->error());
        return;
    }
    QList<HistoryItem> items;
    // Should the read not complete, items stays empty, and the menu shows its empty entry with
    // clearing disabled.
    runHandler(parentWidget(), [&] { items = m_store->history(kShown); });
    for (const HistoryItem& item : items) {
        const QString caption =
            item.reading.isEmpty() ? item.character : item.character + QStringLiteral("　") + item.reading;
        QAction* action = addAction(caption);
        // The character is captured by value, so each action emits its own one after items is
        // gone.
        connect(action, &QAction::triggered, this,
                [this, character = item.character] { emit characterChosen(character); });
    }
    if (items.isEmpty())
        addAction(QStringLiteral("还没有查过的字"))->setEnabled(false);
    addSeparator();
    QAction* clearAction = addAction(QStringLiteral("清除历史"));
    clearAction->setObjectName(QStringLiteral("clearHistoryAction"));
    clearAction->setEnabled(!items.isEmpty());
    connect(clearAction, &QAction::triggered, this, &HistoryMenu::onClearTriggered);
}

void HistoryMenu::onClearTriggered() {
    // The menu is not rebuilt here; the next opening reads the emptied history.
    runHandler(parentWidget(), [this] { m_store->clearHistory(); });
}
