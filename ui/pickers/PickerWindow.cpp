#include "PickerWindow.h"

#include "ErrorBox.h"
#include "MainWindow.h"
#include "PickerGridView.h"

#include <QKeyEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>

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
    // Rows grow shorter with the window's width, so only a very narrow window scrolls across.
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_scroll->setWidgetResizable(false);
    m_grid = new PickerGridView;
    m_grid->setFonts(design.itemFont, design.headerFont);
    m_scroll->setWidget(m_grid);
    // Dragging the bar or the wheel moves the grid by one row at a time.
    m_scroll->verticalScrollBar()->setSingleStep(PickerGrid::kButtonHeight);
    connect(m_grid, &PickerGridView::picked, this,
            [this](int item) { onItemPicked(m_grid->itemCaption(item)); });
    connect(m_grid, &PickerGridView::currentMoved, this, [this](const QRect& r) {
        m_scroll->ensureVisible(r.center().x(), r.center().y(), r.width() / 2,
                                r.height() / 2 + PickerGrid::kButtonHeight);
    });

    // The main dictionary opens in the background at start; the entries are read once it has.
    if (main->isDictionaryOpened())
        loadEntries();
    else
        connect(main, &MainWindow::dictionaryOpened, this, [this] {
            loadEntries();
            m_laidOutPerRow = -1;
            layOutGrid();
        });
    layOutGrid();
}

void PickerWindow::loadEntries() {
    QVector<PickerGrid::Entry> entries;
    runHandler(this, [&] {
        pickerQuery.setConnection(&m_main->mainDictionary);
        pickerQuery.setSql(m_design.statement);
        pickerQuery.open();
        for (pickerQuery.first(); !pickerQuery.eof(); pickerQuery.next())
            entries.append(
                {pickerQuery.fieldText(QStringLiteral("bhs")), pickerQuery.fieldText(QStringLiteral("bs"))});
    });
    m_entries = m_design.arrange ? m_design.arrange(entries) : entries;
}

int PickerWindow::itemsPerRow() const {
    // Room for the vertical bar is kept, so that a row never hides under it.
    const int room = width() - style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const PickerGrid::Shape& shape = m_design.shape;
    const int fits = (room - PickerGrid::kItemsLeft - PickerGrid::kButtonWidth) / shape.columnStep + 1;
    return qBound(1, fits, shape.itemsPerRow);
}

void PickerWindow::layOutGrid() {
    const int perRow = itemsPerRow();
    if (perRow == m_laidOutPerRow)
        return;
    m_laidOutPerRow = perRow;
    PickerGrid::Shape shape = m_design.shape;
    shape.itemsPerRow = perRow;
    m_grid->setButtons(PickerGrid::layout(m_entries, shape));
}

void PickerWindow::setTopBar(QWidget* bar) {
    m_topBar = bar;
    bar->setParent(this);
    bar->show();
    resizeEvent(nullptr);
}

void PickerWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The keyboard starts on the first item, or where it was when the picker was closed.
    if (!focusWidget() && m_grid->itemCount() > 0)
        m_grid->setFocus(Qt::OtherFocusReason);
}

void PickerWindow::resizeEvent(QResizeEvent* event) {
    if (event)
        QWidget::resizeEvent(event);
    const int barHeight = m_topBar ? m_topBar->sizeHint().height() : 0;
    if (m_topBar)
        m_topBar->setGeometry(0, 0, width(), barHeight);
    m_scroll->setGeometry(0, barHeight, width(), height() - barHeight);
    layOutGrid();
}

void PickerWindow::keyPressEvent(QKeyEvent* event) {
    // Esc closes the picker as its close box would: hidden, kept for the next showing.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}
