#pragma once

#include "PickerWindow.h"

// The radical picker: the radicals of table zdbs by stroke count. A click puts the radical into
// the main window's search box and searches at once, in whatever mode is checked then.
class RadicalPicker : public PickerWindow {
    Q_OBJECT
public:
    explicit RadicalPicker(MainWindow* main, QWidget* parent = nullptr);

protected:
    void onItemClicked(QPushButton* sender) override;
};
