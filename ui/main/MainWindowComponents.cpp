// The main window's side of the component search and of the two pickers.
#include "MainWindow.h"

#include "ComponentSearchRunner.h"
#include "ErrorBox.h"
#include "FramePlacement.h"
#include "HandwritingWindow.h"
#include "ToolWindowFit.h"
#include "ToolWindowPlacement.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLayout>
#include <QRadioButton>
#include <QScreen>

namespace {
// Shows a window of the program in front of the others, restored if it was minimised; false
// when there is none.
bool showInFront(QWidget* window) {
    if (!window)
        return false;
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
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

void MainWindow::onPaneVariantLinkClicked(const QString& url) {
    if (showInFront(m_variantWindow))
        emit variantPageRequested(url);
}

void MainWindow::onHandwritingClicked() {
    if (!m_handwritingWindow) {
        m_handwritingWindow =
            new HandwritingWindow(m_programFolder + QStringLiteral("handwriting/medians.model"), this);
        connect(m_handwritingWindow, &HandwritingWindow::characterChosen, this,
                &MainWindow::onHandwritingCharacterChosen);
    }
    // Placed as the pickers are, clear of the search box it writes into as well as of the list.
    showToolWindow(m_handwritingWindow, {searchFrame, resultFrame}, false);
}

void MainWindow::onHandwritingCharacterChosen(const QString& character) {
    characterMode->setChecked(true);
    lookUpCharacter(character);
}

void MainWindow::runComponentSearch(const QString& searchText) {
    if (!m_componentSearch) {
        ComponentSearchRunner::Hooks hooks;
        hooks.imageOnly = [this] { return imageOnlyCheck->isChecked(); };
        hooks.load = [this](const QString& sql) {
            m_listSearch = {true, SearchStatements::Mode::Components, m_componentSearch->runningText()};
            loadResultList(sql);
        };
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
    showPicker(m_radicalPicker);
}

void MainWindow::onComponentPickerClicked() {
    componentMode->setChecked(true);
    showPicker(m_componentPicker);
}

void MainWindow::showPicker(QWidget* picker) {
    showToolWindow(picker, {resultFrame}, true);
}

void MainWindow::showToolWindow(QWidget* tool, const QList<QWidget*>& keepInSight, bool fitToScreen) {
    if (!tool)
        return;
    // A window whose layout fixes its size has it only once the layout has run, over the fonts
    // and margins of the application's style: a window that grew after being placed would be
    // moved back by its client area.
    tool->ensurePolished();
    if (tool->layout())
        tool->layout()->activate();
    // A window not yet framed is framed as this window is: the same window manager draws both.
    QMargins margins = FramePlacement::marginsOf(tool);
    if (margins.isNull())
        margins = FramePlacement::marginsOf(this);
    const QRect area = FramePlacement::usableArea(screen());
    // Where the parts to keep in sight are is read at each asking: by the time the window is
    // framed, this window may have moved into its own place.
    auto keptInSight = [keepInSight] {
        QRect keep;
        for (const QWidget* part : keepInSight)
            keep |= QRect(part->mapToGlobal(QPoint(0, 0)), part->size());
        return keep;
    };
    // Its designed size where the screen has room for it (at a large scale it may not), made
    // smaller where it would cover what must stay in sight; a picker's grid scrolls in what is left.
    if (fitToScreen) {
        const QSize designed = tool->sizeHint().isValid() ? tool->sizeHint() : tool->size();
        tool->setFixedSize(ToolWindowFit::size(designed.boundedTo(area.size().shrunkBy(margins)), margins,
                                               area, FramePlacement::frameOf(this), keptInSight()));
    }
    FramePlacement::placeFrame(tool, [this, tool, area, margins, keptInSight](const QSize& frame) {
        const QSize framed = frame == tool->size() ? frame.grownBy(margins) : frame;
        return ToolWindowPlacement::place({area, FramePlacement::frameOf(this), keptInSight(), framed})
            .topLeft();
    });
    showInFront(tool);
}
