#include "PickerWindow.h"

#include "ErrorBox.h"
#include "MainWindow.h"

#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

namespace {
// The application's style sheet dresses every control. Picker buttons are left to the plain
// look of a system button instead, with their own text colours (black items, red headers), and
// without the padding that would leave no room for a caption in a 30 × 24 button.
const char kGridSheet[] = "QPushButton { color: black; background-color: #f0f0f0; border: 1px solid #adadad;"
                          " border-radius: 0px; padding: 0px; }"
                          "QPushButton:hover { background-color: #e5f1fb; border-color: #0078d7; }"
                          "QPushButton:pressed { background-color: #cce4f7; border-color: #005499; }"
                          "QPushButton[header=\"true\"] { color: red; }";
} // namespace

PickerWindow::PickerWindow(MainWindow* main, QWidget* parent, const Design& design)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      m_main(main), m_design(design) {
    pickerQuery.setObjectName(QStringLiteral("q1"));
    setWindowTitle(design.caption);
    setFixedSize(design.clientSize);
    setFont(design.font);
    QPalette face = palette();
    face.setColor(QPalette::Window, face.color(QPalette::Button));
    setPalette(face);
    setAutoFillBackground(true);

    m_scroll = new QScrollArea(this);
    m_scroll->setGeometry(rect());
    m_scroll->setFrameShape(QFrame::NoFrame);
    // Every column fits the window's width; only a long table needs more height.
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setWidgetResizable(false);
    m_grid = new QWidget;
    m_grid->setStyleSheet(QLatin1String(kGridSheet));
    m_scroll->setWidget(m_grid);
    // Dragging the bar or the wheel moves the grid by one row of buttons at a time.
    m_scroll->verticalScrollBar()->setSingleStep(PickerGrid::kButtonHeight);

    loadButtons();
}

void PickerWindow::loadButtons() {
    QVector<PickerGrid::Entry> entries;
    runHandler(this, [&] {
        pickerQuery.setConnection(&m_main->mainDictionary);
        pickerQuery.setSql(m_design.statement);
        pickerQuery.open();
        for (pickerQuery.first(); !pickerQuery.eof(); pickerQuery.next())
            entries.append(
                {pickerQuery.fieldText(QStringLiteral("bhs")), pickerQuery.fieldText(QStringLiteral("bs"))});
    });
    m_layout = PickerGrid::layout(entries, m_design.shape);
}

void PickerWindow::ensureButtons() {
    if (m_buttonsMade)
        return;
    m_buttonsMade = true;
    placeButtons(m_layout);
    m_layout.clear();
}

void PickerWindow::placeButtons(const QVector<PickerGrid::Button>& buttons) {
    for (const PickerGrid::Button& b : buttons) {
        auto* button = new QPushButton(b.caption, m_grid);
        button->setGeometry(b.geometry);
        button->setFocusPolicy(Qt::NoFocus);
        // Set on each button: the grid's style sheet stops fonts from reaching them from the window.
        button->setFont(b.header ? m_design.headerFont : m_design.font);
        QPalette colours = button->palette();
        if (b.header) {
            button->setProperty("header", true);
            colours.setColor(QPalette::ButtonText, Qt::red);
            m_headers.append(button);
        } else {
            colours.setColor(QPalette::ButtonText, Qt::black);
            button->setCursor(Qt::PointingHandCursor);
            connect(button, &QPushButton::clicked, this, [this, button] { onItemClicked(button); });
            m_items.append(button);
        }
        button->setPalette(colours);
        // Made after the grid was shown, a button shows only when told to.
        if (m_grid->isVisible())
            button->show();
    }
    // Keep the same margin below the last row as above the first.
    const QSize extent = PickerGrid::extent(buttons);
    m_grid->resize(extent.isEmpty() ? QSize() : extent + QSize(0, 5));
}

void PickerWindow::showEvent(QShowEvent* event) {
    ensureButtons();
    QWidget::showEvent(event);
    if (m_placed || !m_main)
        return;
    // Centred on the main window the first time; afterwards it stays where the user left it.
    m_placed = true;
    const QRect mainFrame = m_main->frameGeometry();
    const QRect own = frameGeometry();
    move(mainFrame.center() - QPoint(own.width() / 2, own.height() / 2));
}
