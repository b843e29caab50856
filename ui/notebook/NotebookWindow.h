#pragma once

#include <QWidget>

class NotebookStore;
class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

// The 生字本 window: the characters kept to learn with their reading, first gloss and strokes,
// newest first or by pinyin or strokes; a character can be removed, its entry shown (double
// click or Enter), and the list written to or read from a flashcard file.
// Lifetime: the store must outlive the window. Threading: user-interface thread only.
class NotebookWindow : public QWidget {
    Q_OBJECT
public:
    explicit NotebookWindow(NotebookStore* store, QWidget* parent = nullptr);

    // The work of 导出… and 导入… once a file is chosen; the dialogs only ask for the name.
    // Each says what it did, or what failed, in a message box.
    void exportTo(const QString& fileName);
    void importFrom(const QString& fileName);

    // The list as the store holds it, in the order chosen.
    void refresh();

    QComboBox* sortBox = nullptr;
    QTableWidget* cardList = nullptr;
    QPushButton* removeButton = nullptr;
    QPushButton* exportButton = nullptr;
    QPushButton* importButton = nullptr;
    QLabel* statusLabel = nullptr;

signals:
    void characterChosen(const QString& character);

private:
    void onRemoveClicked();
    void onExportClicked();
    void onImportClicked();
    void onCardActivated(int row);
    QString characterAt(int row) const;

    NotebookStore* m_store;
};
