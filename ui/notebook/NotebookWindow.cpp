/*
 * Shows the store's cards in a read-only table ordered by the sort box, and lets the reader open,
 * remove, export and import them. Handlers only call the store. Each cardsChanged from the store
 * runs refresh, which rebuilds the table and keeps the selected character. Opening a row emits
 * characterChosen with the text of column 0. Export writes the cards in the current sort order
 * through NotebookTsv, and import adds the cards the store lacks. Every store call runs inside
 * runHandler with this window.
 */
#include "NotebookWindow.h"

#include "ErrorBox.h"
#include "NotebookStore.h"
#include "NotebookTsv.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// Shared by both dialogs: .tsv and .txt first, then all files.
const QString kFileFilter = QStringLiteral("制表符分隔的文本 (*.tsv *.txt);;所有文件 (*)");

QTableWidgetItem* cell(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    // Without ItemIsEditable a cell can be selected but never edited, matching NoEditTriggers on
    // the table.
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    return item;
}
} // namespace

NotebookWindow::NotebookWindow(NotebookStore* store, QWidget* parent)
    : QWidget(parent, Qt::Window), m_store(store) {
    setObjectName(QStringLiteral("notebookWindow"));
    setWindowTitle(QStringLiteral("生字本"));
    resize(560, 420);

    sortBox = new QComboBox(this);
    sortBox->setObjectName(QStringLiteral("sortBox"));
    // Each item carries its Order value as an int. refresh and exportTo cast it back, so only the
    // shown order depends on the position of the items.
    sortBox->addItem(QStringLiteral("最新加入在前"), int(NotebookStore::Order::Newest));
    sortBox->addItem(QStringLiteral("按拼音"), int(NotebookStore::Order::Pinyin));
    sortBox->addItem(QStringLiteral("按笔画"), int(NotebookStore::Order::Strokes));
    // Column 0 holds the character, which characterAt reads; then readings, first gloss and
    // strokes.
    cardList = new QTableWidget(0, 4, this);
    cardList->setObjectName(QStringLiteral("cardList"));
    cardList->setHorizontalHeaderLabels(
        {QStringLiteral("字"), QStringLiteral("拼音"), QStringLiteral("释义"), QStringLiteral("笔画")});
    cardList->verticalHeader()->setVisible(false);
    cardList->setSelectionBehavior(QAbstractItemView::SelectRows);
    cardList->setSelectionMode(QAbstractItemView::SingleSelection);
    cardList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The gloss column takes the spare width; columns 0 and 1 are sized to their contents on each
    // refresh.
    cardList->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    removeButton = new QPushButton(QStringLiteral("移除"), this);
    removeButton->setObjectName(QStringLiteral("removeButton"));
    exportButton = new QPushButton(QStringLiteral("导出…"), this);
    exportButton->setObjectName(QStringLiteral("exportButton"));
    exportButton->setToolTip(QStringLiteral("写成 Anki 和电子表格可导入的 UTF-8 制表符分隔文件"));
    importButton = new QPushButton(QStringLiteral("导入…"), this);
    importButton->setObjectName(QStringLiteral("importButton"));
    importButton->setToolTip(QStringLiteral("从导出的文件加入生字本里还没有的字"));
    statusLabel = new QLabel(this);
    statusLabel->setObjectName(QStringLiteral("statusLabel"));
    statusLabel->setWordWrap(true);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("排序："), this));
    top->addWidget(sortBox);
    top->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(removeButton);
    buttons->addStretch();
    buttons->addWidget(importButton);
    buttons->addWidget(exportButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(cardList);
    layout->addWidget(statusLabel);
    layout->addLayout(buttons);

    connect(sortBox, &QComboBox::currentIndexChanged, this, &NotebookWindow::refresh);
    connect(removeButton, &QPushButton::clicked, this, &NotebookWindow::onRemoveClicked);
    connect(exportButton, &QPushButton::clicked, this, &NotebookWindow::onExportClicked);
    connect(importButton, &QPushButton::clicked, this, &NotebookWindow::onImportClicked);
    connect(cardList, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { onCardActivated(row); });
    // WidgetShortcut makes Return, Enter and Delete act only while the table has focus. Escape,
    // set on the window, closes it from anywhere inside.
    for (const int key : {Qt::Key_Return, Qt::Key_Enter})
        connect(new QShortcut(QKeySequence(key), cardList, nullptr, nullptr, Qt::WidgetShortcut),
                &QShortcut::activated, this, [this] { onCardActivated(cardList->currentRow()); });
    connect(new QShortcut(QKeySequence::Delete, cardList, nullptr, nullptr, Qt::WidgetShortcut),
            &QShortcut::activated, this, &NotebookWindow::onRemoveClicked);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);
    // Any change the store reports, removals and imports from this window included, refills the
    // table.
    connect(m_store, &NotebookStore::cardsChanged, this, &NotebookWindow::refresh);
    refresh();
}

void NotebookWindow::refresh() {
    const bool usable = m_store->isOpen();
    for (QWidget* w : {static_cast<QWidget*>(sortBox), static_cast<QWidget*>(cardList),
                       static_cast<QWidget*>(removeButton), static_cast<QWidget*>(exportButton),
                       static_cast<QWidget*>(importButton)})
        w->setEnabled(usable);
    // With a closed store every control is disabled, the status shows the store's error, and the
    // table is left as it was.
    if (!usable) {
        statusLabel->setText(m_store->error());
        return;
    }
    // Taken before the table is cleared, so after a re-sort the same character is selected again.
    // A removed character leaves no current row.
    const QString selected = characterAt(cardList->currentRow());
    QList<NotebookCard> cards;
    runHandler(this, [&] { cards = m_store->cards(NotebookStore::Order(sortBox->currentData().toInt())); });
    // Dropping to zero rows first deletes every old item before the new rows are filled.
    cardList->setRowCount(0);
    cardList->setRowCount(cards.size());
    for (int row = 0; row < cards.size(); ++row) {
        const NotebookCard& card = cards.at(row);
        cardList->setItem(row, 0, cell(card.character));
        cardList->setItem(row, 1, cell(card.readings));
        // The first gloss; the whole one in the tooltip.
        QTableWidgetItem* gloss = cell(card.gloss.section(QStringLiteral("; "), 0, 0));
        gloss->setToolTip(card.gloss);
        cardList->setItem(row, 2, gloss);
        // A stroke count of 0 or less shows as a blank cell.
        cardList->setItem(row, 3, cell(card.strokes > 0 ? QString::number(card.strokes) : QString()));
        if (card.character == selected)
            cardList->setCurrentCell(row, 0);
    }
    cardList->resizeColumnToContents(0);
    cardList->resizeColumnToContents(1);
    // These override the enabling above: with no cards, removing and exporting are off.
    removeButton->setEnabled(!cards.isEmpty());
    exportButton->setEnabled(!cards.isEmpty());
    statusLabel->setText(cards.isEmpty()
                             ? QStringLiteral("生字本是空的：在字的页面上按 Ctrl+D 或点“加入生字本”。")
                             : QStringLiteral("共 %1 字。双击或按回车查看。").arg(cards.size()));
}

QString NotebookWindow::characterAt(int row) const {
    // A row of -1 (no current row) or a row without an item gives an empty string, which every
    // caller treats as nothing to do.
    const QTableWidgetItem* item = row >= 0 ? cardList->item(row, 0) : nullptr;
    return item ? item->text() : QString();
}

void NotebookWindow::onCardActivated(int row) {
    const QString character = characterAt(row);
    if (!character.isEmpty())
        emit characterChosen(character);
}

void NotebookWindow::onRemoveClicked() {
    const QString character = characterAt(cardList->currentRow());
    // No refresh here; the store's cardsChanged triggers it.
    if (!character.isEmpty())
        runHandler(this, [&] { m_store->remove(character); });
}

void NotebookWindow::onExportClicked() {
    // A cancelled dialog returns an empty name, and nothing is written.
    const QString name = QFileDialog::getSaveFileName(
        this, QStringLiteral("导出生字本"), QDir::home().filePath(QStringLiteral("生字本.tsv")), kFileFilter);
    if (!name.isEmpty())
        exportTo(name);
}

void NotebookWindow::onImportClicked() {
    const QString name =
        QFileDialog::getOpenFileName(this, QStringLiteral("导入生字本"), QDir::homePath(), kFileFilter);
    if (!name.isEmpty())
        importFrom(name);
}

void NotebookWindow::exportTo(const QString& fileName) {
    runHandler(this, [&] {
        // The cards are read again from the store in the chosen order rather than taken from the
        // table, so the file gets the full gloss, not the shortened one.
        const QList<NotebookCard> cards =
            m_store->cards(NotebookStore::Order(sortBox->currentData().toInt()));
        QString error;
        if (!NotebookTsv::save(fileName, cards, &error))
            showMessageBox(this, error);
        else
            statusLabel->setText(QStringLiteral("已导出 %1 字到 %2").arg(cards.size()).arg(fileName));
    });
}

void NotebookWindow::importFrom(const QString& fileName) {
    runHandler(this, [&] {
        QList<NotebookCard> cards;
        QString error;
        // On a read failure the error is shown and nothing is added.
        if (!NotebookTsv::read(fileName, &cards, &error)) {
            showMessageBox(this, error);
            return;
        }
        // added is what addMissing returns, so 40 cards read with 12 added means 28 were already
        // there. The line is written after the call, so it stands over any count line that a
        // refresh during the call may have set.
        const int added = m_store->addMissing(cards);
        statusLabel->setText(QStringLiteral("从 %1 读到 %2 字，加入了 %3 个生字本里还没有的。")
                                 .arg(fileName)
                                 .arg(cards.size())
                                 .arg(added));
    });
}
