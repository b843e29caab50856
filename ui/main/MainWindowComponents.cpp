// The main window's side of the component search and of the two pickers.
#include "MainWindow.h"

#include "ComponentSearchRunner.h"
#include "ErrorBox.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QRadioButton>

void MainWindow::setPickers(QWidget* componentPicker, QWidget* radicalPicker) {
    m_componentPicker = componentPicker;
    m_radicalPicker = radicalPicker;
}

void MainWindow::setVariantWindow(QWidget* variantWindow) {
    m_variantWindow = variantWindow;
}

void MainWindow::onVariantClicked() {
    if (m_variantWindow) {
        m_variantWindow->show();
        m_variantWindow->raise();
        m_variantWindow->activateWindow();
    }
}

void MainWindow::runComponentSearch(const QString& searchText) {
    if (!m_componentSearch) {
        ComponentSearchRunner::Hooks hooks;
        hooks.imageOnly = [this] { return imageOnlyCheck->isChecked(); };
        hooks.load = [this](const QString& sql) { loadResultList(sql); };
        hooks.fail = [this](const QString& message) { showErrorBox(this, message); };
        hooks.handleEvents = [] { QCoreApplication::processEvents(); };
        m_componentSearch = new ComponentSearchRunner(&mainDictionary, std::move(hooks), this);
        // Any other list that reaches the grid while a search runs is the newer one.
        connect(&resultQuery, &Query::resultAboutToChange, m_componentSearch,
                &ComponentSearchRunner::listReplaced);
    }
    m_componentSearch->request(searchText);
}

void MainWindow::onRadicalPickerClicked() {
    radicalMode->setChecked(true);
    if (m_radicalPicker) {
        m_radicalPicker->show();
        m_radicalPicker->raise();
        m_radicalPicker->activateWindow();
    }
}

void MainWindow::onComponentPickerClicked() {
    componentMode->setChecked(true);
    if (m_componentPicker) {
        m_componentPicker->show();
        m_componentPicker->raise();
        m_componentPicker->activateWindow();
        m_componentPicker->move(frameGeometry().left(), frameGeometry().top() + 90);
    }
}
