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
    if (!picker)
        return;
    // A picker not yet framed is framed as this window is: the same window manager draws both.
    QMargins margins = FramePlacement::marginsOf(picker);
    if (margins.isNull())
        margins = FramePlacement::marginsOf(this);
    QRect area = screen()->availableGeometry();
    // At a fractional scale the window system rounds a place to whole device pixels, which can
    // push a frame that ends at the screen's edge a pixel past it: keep one pixel in hand.
    const qreal ratio = screen()->devicePixelRatio();
    if (!qFuzzyCompare(ratio, qreal(qRound(ratio))))
        area.adjust(1, 1, -1, -1);
    // Its designed size where the screen has room for it (at a large scale it may not); its grid
    // scrolls in what is left.
    const QSize designed = picker->sizeHint().isValid() ? picker->sizeHint() : picker->size();
    picker->setFixedSize(ToolWindowFit::size(designed.boundedTo(area.size().shrunkBy(margins)), margins, area,
                                             FramePlacement::frameOf(this), resultListOnScreen()));
    // Asked again once the picker is framed: by then this window may have moved into its own
    // place, so where the list is is read at each asking.
    FramePlacement::placeFrame(picker, [this, picker, area, margins](const QSize& frame) {
        const QSize framed = frame == picker->size() ? frame.grownBy(margins) : frame;
        return ToolWindowPlacement::place({area, FramePlacement::frameOf(this), resultListOnScreen(), framed})
            .topLeft();
    });
    showInFront(picker);
}

QRect MainWindow::resultListOnScreen() const {
    return QRect(resultFrame->mapToGlobal(QPoint(0, 0)), resultFrame->size());
}
