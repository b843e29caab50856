#pragma once

#include "PickerWindow.h"

// The radical picker: the radicals of table zdbs by stroke count, each followed by the forms it
// takes beside other parts (氵 after 水), which find the same characters. A pick puts the
// radical or form into the main window's search box and searches at once, in whatever mode is
// checked then.
class RadicalPicker : public PickerWindow {
    Q_OBJECT
public:
    explicit RadicalPicker(MainWindow* main, QWidget* parent = nullptr);

    // The table's rows with the side forms of each radical after it, in its group; a form that
    // the table lists itself, or that an earlier radical brought, is not added again.
    static QVector<PickerGrid::Entry> withSideForms(const QVector<PickerGrid::Entry>& radicals);

protected:
    void onItemPicked(const QString& caption) override;
};
