// The main window's side of the component search and of the two pickers.
#include "Form11.h"

#include <QRadioButton>

void Form11::setPickers(QWidget* componentPicker, QWidget* radicalPicker) {
    m_fbj = componentPicker;
    m_fbs = radicalPicker;
}

void Form11::runComponentSearch(const QString&) {}

void Form11::StaticText1Click() {
    bs->setChecked(true);
    if (m_fbs) {
        m_fbs->show();
        m_fbs->raise();
        m_fbs->activateWindow();
    }
}

void Form11::StaticText2Click() {
    bj->setChecked(true);
    if (m_fbj) {
        m_fbj->show();
        m_fbj->raise();
        m_fbj->activateWindow();
        m_fbj->move(frameGeometry().left(), frameGeometry().top() + 90);
    }
}
