#pragma once

#include <QMenu>

class NotebookStore;

// The 历史 control's menu: the characters looked up last, newest first, each with its reading,
// read from the store each time the menu opens; and an item that clears the history.
// Lifetime: the store must outlive the menu.
class HistoryMenu : public QMenu {
    Q_OBJECT
public:
    // How many characters the menu lists; the store keeps many more.
    static constexpr int kShown = 30;

    HistoryMenu(NotebookStore* store, QWidget* parent = nullptr);

    // Fills the menu from the store (done again on every opening).
    void refill();

signals:
    void characterChosen(const QString& character);

private:
    void onClearTriggered();

    NotebookStore* m_store;
};
