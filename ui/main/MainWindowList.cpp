// The main window's result list: the loader, its columns, the line under it, and its mark,
// which follows the page the pane shows.
#include "MainWindow.h"

#include "BrowserPane.h"
#include "ErrorBox.h"
#include "GridCopy.h"
#include "ListReplay.h"
#include "NotFoundPage.h"
#include "QueryTableModel.h"
#include "SearchHints.h"

#include <QClipboard>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <algorithm>

using SearchStatements::Mode;

namespace {
// The character column's face: at least 20 pixels high, so that a character can be read.
constexpr int kCharacterPixels = 22;
// Values measured for a column's width: a list longer than this is sampled evenly.
constexpr int kMeasuredRows = 4000;
// The characters are sampled far more thinly: every ideograph takes one em, and measuring one
// loads its outline, from the fallback faces too. Four thousand of them read most of several
// large font files into the process (over 100 MB resident) and took most of the start's work.
constexpr int kMeasuredCharacters = 64;
// Room on either side of a cell's text.
constexpr int kCellPadding = 12;
} // namespace

void MainWindow::loadResultList(const QString& sql, const QVariantList& params, const QString& probe,
                                Connection* dictionary) {
    // The entry that opening shows (the first row's) goes with the new list.
    m_currentList = ++m_listSerial;
    m_staleRow = -1;
    const bool fromScratchTable = m_listSearch.active && m_listSearch.mode == Mode::Components;
    const bool opened = runHandler(this, [&] {
        resultQuery.clearSql();
        resultQuery.setConnection(dictionary ? dictionary : &mainDictionary);
        resultQuery.setSql(sql);
        resultQuery.setBindValues(params);
        resultQuery.open();
    });
    if (!opened) {
        m_listSearch = {};
        resultStatusLabel->clear();
        keepList({m_currentList});
        return;
    }
    showListColumns();
    reportList(probe, params);
    ShownList list{m_currentList, sql, params, probe, dictionary, resultStatusLabel->text()};
    if (fromScratchTable) {
        QStringList ids;
        for (int row = 0; row < resultQuery.recordCount(); ++row)
            ids.append(resultQuery.valueText(row, 0));
        const ListReplay::Statement replay = ListReplay::ofIds(ids);
        list.sql = replay.sql;
        list.params = replay.params;
        list.connection = nullptr;
    }
    keepList(list);
}

QFont MainWindow::listCharacterFace() const {
    QFont character = resultGrid->font();
    character.setPixelSize(kCharacterPixels);
    return character;
}

void MainWindow::setUpListRows() {
    // Set once: the header keeps it for every list, and setting it again would set each of a
    // long list's rows again.
    resultGrid->verticalHeader()->setMinimumSectionSize(1);
    resultGrid->verticalHeader()->setDefaultSectionSize(QFontMetrics(listCharacterFace()).height() + 4);
}

void MainWindow::showListColumns() {
    resultGrid->setColumnHidden(0, true);
    QFont song(QStringLiteral("宋体"));
    song.setPixelSize(resultGrid->font().pixelSize());
    resultModel->setColumnFont(1, song);
    resultModel->setColumnFont(2, listCharacterFace());
    fitResultColumns();
}

void MainWindow::fitResultColumns() {
    QHeaderView* header = resultGrid->horizontalHeader();
    const QFontMetrics headerMetrics(header->font());
    const int rows = resultQuery.recordCount();
    for (int column = 1; column < std::min(3, resultQuery.fieldCount()); ++column) {
        const int step = std::max(1, rows / (column == 2 ? kMeasuredCharacters : kMeasuredRows));
        const QFont font = resultModel->index(0, column).data(Qt::FontRole).value<QFont>();
        const QFontMetrics metrics(rows > 0 ? font : resultGrid->font());
        // A number is given the widest digit's room for each of its digits, which is its width
        // in a face whose digits line up and more than it in any other: the ids of a long list
        // are not each laid out.
        int digitAdvance = 0;
        for (char16_t digit = u'0'; digit <= u'9'; ++digit)
            digitAdvance = std::max(digitAdvance, metrics.horizontalAdvance(QChar(digit)));
        const auto widthOf = [&](const QString& text) {
            const bool number = !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) {
                return c >= QLatin1Char('0') && c <= QLatin1Char('9');
            });
            return number ? int(text.size()) * digitAdvance : metrics.horizontalAdvance(text);
        };
        int width = headerMetrics.horizontalAdvance(resultQuery.fieldNames().at(column));
        if (column == 2 && rows > 0)
            width = std::max(width, metrics.horizontalAdvance(QStringLiteral("漢")));
        for (int row = 0; row < rows; row += step)
            width = std::max(width, widthOf(resultQuery.valueText(row, column)));
        // The last row too: ids grow down a list in id order.
        if (rows > 0)
            width = std::max(width, widthOf(resultQuery.valueText(rows - 1, column)));
        resultGrid->setColumnWidth(column, width + kCellPadding);
    }
    // The character first: whatever the code beside it, it stays in sight in the narrow list.
    if (resultQuery.fieldCount() >= 3 && header->visualIndex(2) != 1)
        header->moveSection(header->visualIndex(2), 1);
}

void MainWindow::reportList(const QString& probe, const QVariantList& params) {
    const ListSearch search = std::exchange(m_listSearch, {});
    const int rows = resultQuery.recordCount();
    if (rows == 0 && search.active) {
        showNotFound(search.text, search.mode);
        return;
    }
    bool cut = false;
    if (rows == SearchStatements::kListCap && !probe.isEmpty()) {
        runHandler(this, [&] {
            Query more(resultQuery.connection());
            more.setSql(probe);
            more.setBindValues(params);
            more.open();
            cut = more.recordCount() > 0;
        });
    }
    resultStatusLabel->setText(cut ? QStringLiteral("仅显示前 %1 个").arg(rows)
                                   : QStringLiteral("共 %1 个").arg(rows));
}

void MainWindow::showNotFound(const QString& text, Mode mode) {
    resultStatusLabel->setText(NotFoundPage::statusLine(text));
    // No entry is on show: nothing names one, and the online dictionary's label opens the site.
    m_entry.character.clear();
    m_entry.codePoint.clear();
    m_entry.dictionaryKey.clear();
    entryFrame->setTitle(QStringLiteral("青梧字匣"));
    setLabelCaption(websiteLabel, QStringLiteral("《澄观书坊》官网"));
    setLabelCaption(kangxiLabel, QStringLiteral("《康熙字典》文字版"));
    setLabelCaption(shuowenLabel, QStringLiteral("《说文解字》文字版"));
    setLabelCaption(hanyuLabel, QStringLiteral("《汉语大字典》"));
    runHandler(this,
               [&] { showPage(NotFoundPage::compose(text, SearchHints::notFoundHint(mode)), QString()); });
}

void MainWindow::onResultRowChanged() {
    // The list's mark follows a page the pane already shows.
    if (m_markingRow)
        return;
    m_staleRow = -1;
    // The entry display catches its own errors, so a failing entry never ends the loader early.
    runHandler(this, [this] {
        const QString id = resultQuery.valueText(resultQuery.currentRow(), 0);
        if (id.isEmpty())
            return;
        const qlonglong value = id.toLongLong();
        if (value < 90000)
            showIndexedEntry(id, 1);
        if (value > 90000)
            showImageOnlyEntry(id, 1);
    });
}

void MainWindow::onSearchBoxDownPressed() {
    if (resultQuery.recordCount() == 0)
        return;
    resultGrid->setFocus(Qt::TabFocusReason);
    resultGrid->selectRow(resultQuery.currentRow());
}

void MainWindow::onCopyTriggered() {
    const QString text = GridCopy::copiedText(resultGrid, QStringLiteral("汉字"));
    if (!text.isEmpty())
        QGuiApplication::clipboard()->setText(text);
}

void MainWindow::recordShownPage(const QString& address, const QString& id) {
    ShownPage page;
    page.id = id;
    page.entry = m_entry;
    page.frameTitle = entryFrame->title();
    page.websiteCaption = websiteLabel->text();
    page.kangxiCaption = kangxiLabel->text();
    page.shuowenCaption = shuowenLabel->text();
    page.hanyuCaption = hanyuLabel->text();
    page.listSerial = m_currentList;
    m_shownPages.insert(address, page);
}

void MainWindow::onPaneNavigateComplete(const QString& url) {
    const auto it = m_shownPages.constFind(url);
    if (it != m_shownPages.constEnd())
        restoreShownPage(*it);
}

void MainWindow::restoreShownPage(const ShownPage& page) {
    // The search box follows only a character that the window put there itself (a link, an
    // earlier page), never what the user has typed since.
    if (!page.id.isEmpty() && searchBox->text() == m_entry.character)
        searchBox->setText(page.entry.character);
    const int pageNumber = m_entry.pageNumber;
    m_entry = page.entry;
    m_entry.pageNumber = pageNumber;
    entryFrame->setTitle(page.frameTitle);
    setLabelCaption(websiteLabel, page.websiteCaption);
    setLabelCaption(kangxiLabel, page.kangxiCaption);
    setLabelCaption(shuowenLabel, page.shuowenCaption);
    setLabelCaption(hanyuLabel, page.hanyuCaption);
    const auto list = m_lists.constFind(page.listSerial);
    if (list != m_lists.constEnd() && list->serial != m_currentList)
        restoreList(*list);
    if (!page.id.isEmpty())
        markListRow(page.id);
}

void MainWindow::markListRow(const QString& id) {
    int row = -1;
    if (resultQuery.valueText(resultQuery.currentRow(), 0) == id) {
        row = resultQuery.currentRow();
    } else {
        for (int r = 0; r < resultQuery.recordCount() && row < 0; ++r)
            if (resultQuery.valueText(r, 0) == id)
                row = r;
    }
    if (row < 0) {
        // No row stays marked, not even as the current one; picking the list's own current row
        // shows its entry again.
        resultGrid->selectionModel()->clear();
        m_staleRow = resultQuery.currentRow();
        return;
    }
    m_markingRow = true;
    resultQuery.moveTo(row);
    resultGrid->selectRow(row);
    m_markingRow = false;
}
