#include "PickerWindow.h"

#include "ErrorBox.h"
#include "FontFallback.h"
#include "MainWindow.h"

#include <QKeyEvent>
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
                          "QPushButton:focus { background-color: #e5f1fb; border: 2px solid #0078d7; }"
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
    // At its designed size every column fits the window's width and only a long table needs more
    // height; a window fixed narrower on a small screen scrolls across as well.
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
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
        // Set on each button: the grid's style sheet stops fonts from reaching them from the window.
        // A rare component that the face lacks, or lists with an empty outline, takes a face
        // that draws it.
        button->setFont(FontFallback::forText(b.header ? m_design.headerFont : m_design.itemFont, b.caption));
        QPalette colours = button->palette();
        if (b.header) {
            button->setProperty("header", true);
            // A header only names a stroke count: the keyboard passes it by.
            button->setFocusPolicy(Qt::NoFocus);
            colours.setColor(QPalette::ButtonText, Qt::red);
            m_headers.append(button);
        } else {
            colours.setColor(QPalette::ButtonText, Qt::black);
            button->setCursor(Qt::PointingHandCursor);
            button->setFocusPolicy(Qt::StrongFocus);
            button->installEventFilter(this);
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
    // The keyboard starts on the first item, or where it was when the picker was closed.
    if (!focusWidget() && !m_items.isEmpty())
        m_items.first()->setFocus(Qt::OtherFocusReason);
}

void PickerWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_scroll->setGeometry(rect());
}

bool PickerWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* item = qobject_cast<QPushButton*>(watched);
        if (item && itemKeyPress(item, static_cast<QKeyEvent*>(event)))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

bool PickerWindow::itemKeyPress(QPushButton* item, QKeyEvent* event) {
    if (event->modifiers() & ~Qt::KeypadModifier)
        return false;
    using PickerGrid::Direction;
    Direction direction;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Space is the button's own key; Enter picks as well, as it would in a dialog.
        item->click();
        return true;
    case Qt::Key_Left:
        direction = Direction::Left;
        break;
    case Qt::Key_Right:
        direction = Direction::Right;
        break;
    case Qt::Key_Up:
        direction = Direction::Up;
        break;
    case Qt::Key_Down:
        direction = Direction::Down;
        break;
    default:
        return false;
    }
    QVector<QRect> places;
    places.reserve(m_items.size());
    for (const QPushButton* b : std::as_const(m_items))
        places.append(b->geometry());
    QPushButton* next = m_items.at(PickerGrid::neighbour(places, int(m_items.indexOf(item)), direction));
    next->setFocus(Qt::OtherFocusReason);
    m_scroll->ensureWidgetVisible(next, 0, PickerGrid::kButtonHeight);
    return true;
}

void PickerWindow::keyPressEvent(QKeyEvent* event) {
    // Esc closes the picker as its close box would: hidden, buttons kept for the next showing.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}
