// The main window's side of the component search and of the two pickers.
#include "MainWindow.h"

#include "ComponentSearchRunner.h"
#include "ErrorBox.h"
#include "FramePlacement.h"
#include "HandwritingWindow.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QRadioButton>

namespace {
// Shows a window of the program in front of the others; false when there is none.
bool showInFront(QWidget* window) {
    if (!window)
        return false;
    window->show();
    window->raise();
    window->activateWindow();
    return true;
}
} // namespace

void MainWindow::setPickers(QWidget* componentPicker, QWidget* radicalPicker) {
    m_componentPicker = componentPicker;
    m_radicalPicker = radicalPicker;
}

void MainWindow::setVariantWindow(QWidget* variantWindow) {
    m_variantWindow = variantWindow;
}

void MainWindow::onVariantClicked() {
    showInFront(m_variantWindow);
}

void MainWindow::onHandwritingClicked() {
    if (!m_handwritingWindow) {
        m_handwritingWindow =
            new HandwritingWindow(m_programFolder + QStringLiteral("handwriting/medians.model"), this);
        connect(m_handwritingWindow, &HandwritingWindow::characterChosen, this,
                &MainWindow::onHandwritingCharacterChosen);
    }
    showInFront(m_handwritingWindow);
}

void MainWindow::onHandwritingCharacterChosen(const QString& character) {
    characterMode->setChecked(true);
    lookUpCharacter(character);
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
    showInFront(m_radicalPicker);
}

void MainWindow::onComponentPickerClicked() {
    componentMode->setChecked(true);
    if (showInFront(m_componentPicker))
        FramePlacement::moveFrameTo(m_componentPicker,
                                    FramePlacement::frameOf(this).topLeft() + QPoint(0, 90));
}
