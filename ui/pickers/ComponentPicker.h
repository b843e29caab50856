#pragma once

#include "PickerWindow.h"

// The component picker: the components of table zibujian3 by stroke count. A click appends the
// component to the main window's search box, so that several can be collected before the user
// starts the component search.
class ComponentPicker : public PickerWindow {
    Q_OBJECT
public:
    explicit ComponentPicker(MainWindow* main, QWidget* parent = nullptr);

protected:
    void onItemClicked(QPushButton* sender) override;
};
