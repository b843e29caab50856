/*
 * A component picker built on PickerWindow, with a bar above the grid that shows the parts picked
 * so far and holds take-back and clear buttons. Each pick, take-back or clear changes m_parts and
 * then goes through search(), which writes the parts' text into the main window's search box and
 * clicks its search button. The main window's search button and box are also connected here, so a
 * search run elsewhere clears the parts and sets m_searchedSince. While search() drives those same
 * widgets itself, m_searching keeps those handlers out.
 */
#include "ComponentPicker.h"

#include "MainWindow.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {
// The item captions get the larger kCaptionPixels size, while the window and headers keep the
// 16-pixel face.
PickerWindow::Design design() {
    QFont font(QStringLiteral("KaiXinSong"));
    font.setPixelSize(16);
    QFont item = font;
    item.setPixelSize(PickerGrid::kCaptionPixels);
    // The empty last member leaves the entries in query order, since loadEntries() arranges them
    // only when arrange is set.
    return {QStringLiteral("部件选择"),
            QSize(958, 596),
            font,
            item,
            font,
            QStringLiteral("select * from zibujian3 order by bhs asc "),
            PickerGrid::kComponents,
            {}};
}
} // namespace

ComponentPicker::ComponentPicker(MainWindow* main, QWidget* parent) : PickerWindow(main, parent, design()) {
    setObjectName(QStringLiteral("fbj"));
    auto* bar = new QWidget;
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(10, 4, 10, 4);
    row->addWidget(new QLabel(QStringLiteral("已选部件：")));
    m_partsLabel = new QLabel;
    m_partsLabel->setObjectName(QStringLiteral("pickedParts"));
    QFont large = font();
    large.setPixelSize(PickerGrid::kCaptionPixels);
    m_partsLabel->setFont(large);
    row->addWidget(m_partsLabel, 1);
    m_takeBackButton = new QPushButton(QStringLiteral("退格"));
    m_takeBackButton->setToolTip(QStringLiteral("取消最后选的部件（Backspace）"));
    m_takeBackButton->setFocusPolicy(Qt::NoFocus);
    m_clearButton = new QPushButton(QStringLiteral("清除"));
    m_clearButton->setToolTip(QStringLiteral("取消所有已选部件（Delete）"));
    m_clearButton->setFocusPolicy(Qt::NoFocus);
    row->addWidget(m_takeBackButton);
    row->addWidget(m_clearButton);
    setTopBar(bar);
    connect(m_takeBackButton, &QPushButton::clicked, this, &ComponentPicker::onTakeBackClicked);
    connect(m_clearButton, &QPushButton::clicked, this, &ComponentPicker::onClearClicked);
    // Both signals also fire from search() itself, through setText and click, which is why
    // onSearchedElsewhere() checks m_searching.
    connect(m_main->searchButton, &QPushButton::clicked, this, &ComponentPicker::onSearchedElsewhere);
    connect(m_main->searchBox, &QLineEdit::textChanged, this, &ComponentPicker::onSearchedElsewhere);
    showParts();
}

void ComponentPicker::onItemPicked(const QString& caption) {
    // The box's current text goes in so that PickedParts can tell whether the reader typed over
    // the set since the last pick.
    m_parts.pick(caption, m_main->searchBox->text(), m_searchedSince);
    search();
}

void ComponentPicker::onTakeBackClicked() {
    // With nothing to take back, no search runs and the box keeps whatever it holds.
    if (m_parts.takeBack())
        search();
}

void ComponentPicker::onClearClicked() {
    // Clearing an empty set would rerun the full listing for nothing, so it returns first.
    if (m_parts.isEmpty())
        return;
    m_parts.clear();
    search();
}

void ComponentPicker::onSearchedElsewhere() {
    if (m_searching)
        return;
    // The next pick then starts a new set even if the box happens to show the old text.
    m_searchedSince = true;
    m_parts.clear();
    showParts();
}

void ComponentPicker::search() {
    // Set before setText and click, both of which reach onSearchedElsewhere(), which would
    // otherwise clear the parts just written.
    m_searching = true;
    m_main->componentMode->setChecked(true);
    m_main->searchBox->setText(m_parts.text());
    // With no part left the box is empty, and the search lists every character again.
    m_main->searchButton->click();
    m_searching = false;
    // The search just run is this picker's own, so the next pick extends the set instead of
    // starting over.
    m_searchedSince = false;
    showParts();
}

void ComponentPicker::showParts() {
    // Parts are shown spaced apart, although the search box gets them run together.
    m_partsLabel->setText(m_parts.parts().join(QLatin1Char(' ')));
    m_takeBackButton->setEnabled(!m_parts.isEmpty());
    m_clearButton->setEnabled(!m_parts.isEmpty());
}

// Only bare Backspace and Delete are taken here; Esc and any other key go on to PickerWindow.
void ComponentPicker::keyPressEvent(QKeyEvent* event) {
    if (event->modifiers() == Qt::NoModifier && event->key() == Qt::Key_Backspace)
        return onTakeBackClicked();
    if (event->modifiers() == Qt::NoModifier && event->key() == Qt::Key_Delete)
        return onClearClicked();
    PickerWindow::keyPressEvent(event);
}
