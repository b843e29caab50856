// The main window's side of the component search and of the two pickers.
#include "Form11.h"

#include "ComponentSearchRunner.h"
#include "ErrorBox.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QRadioButton>

void Form11::setPickers(QWidget* componentPicker, QWidget* radicalPicker) {
    m_fbj = componentPicker;
    m_fbs = radicalPicker;
}

void Form11::runComponentSearch(const QString& searchText) {
    if (!m_componentSearch) {
        ComponentSearchRunner::Hooks hooks;
        hooks.imageOnly = [this] { return cb->isChecked(); };
        hooks.load = [this](const QString& sql) { bspy(sql); };
        hooks.fail = [this](const QString& message) { showErrorBox(this, message); };
        hooks.handleEvents = [] { QCoreApplication::processEvents(); };
        m_componentSearch = new ComponentSearchRunner(&c2, std::move(hooks), this);
        // Any other list that reaches the grid while a search runs is the newer one.
        connect(&q2, &Query::resultAboutToChange, m_componentSearch, &ComponentSearchRunner::listReplaced);
    }
    m_componentSearch->request(searchText);
}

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
