#pragma once

#include "PickedParts.h"
#include "PickerWindow.h"

class QLabel;
class QPushButton;

// The component picker: the components of table zibujian3 by stroke count. Each pick searches
// at once, in mode 部件, for the parts picked so far, which a bar above the grid shows: 退格
// (or Backspace) takes back the last, 清除 (or Delete) all of them. The first pick after the
// search box was filled otherwise, or after another search ran, starts a new set.
class ComponentPicker : public PickerWindow {
    Q_OBJECT
public:
    explicit ComponentPicker(MainWindow* main, QWidget* parent = nullptr);

    const PickedParts& pickedParts() const { return m_parts; }
    QLabel* partsLabel() const { return m_partsLabel; }
    QPushButton* takeBackButton() const { return m_takeBackButton; }
    QPushButton* clearButton() const { return m_clearButton; }

protected:
    void onItemPicked(const QString& caption) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void onTakeBackClicked();
    void onClearClicked();
    // Something other than this picker searched or changed the search box.
    void onSearchedElsewhere();
    // Writes the parts into the search box and searches for them.
    void search();
    void showParts();

    PickedParts m_parts;
    bool m_searching = false;
    bool m_searchedSince = false;
    QLabel* m_partsLabel = nullptr;
    QPushButton* m_takeBackButton = nullptr;
    QPushButton* m_clearButton = nullptr;
};
