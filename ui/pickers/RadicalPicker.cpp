/*
 * Builds the radical picker on the shared picker window. design() supplies the caption, the 701 by
 * 508 client size, the fonts, the query that reads table zdbs ordered by bhs, and withSideForms as
 * the arrange step. A pick writes the caption into the main window's search box and clicks its
 * search button.
 */
#include "RadicalPicker.h"

#include "MainWindow.h"
#include "SearchTextRules.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSet>

namespace {
PickerWindow::Design design() {
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(11);
    QFont header = font;
    header.setPixelSize(16); // 12 points at 96 dpi
    QFont item = font;
    item.setPixelSize(PickerGrid::kCaptionPixels);
    return {QStringLiteral("部首检索"),
            QSize(701, 508),
            font,
            item,
            header,
            QStringLiteral("select * from zdbs order by bhs asc "),
            PickerGrid::kRadicals,
            &RadicalPicker::withSideForms};
}
} // namespace

RadicalPicker::RadicalPicker(MainWindow* main, QWidget* parent) : PickerWindow(main, parent, design()) {
    setObjectName(QStringLiteral("fbs"));
}

// Works in two passes. The first records every caption the table lists, so a side form that has
// its own row is never added again. If 氵 has its own row, 水 does not bring a second 氵.
QVector<PickerGrid::Entry> RadicalPicker::withSideForms(const QVector<PickerGrid::Entry>& radicals) {
    QSet<QString> listed;
    for (const PickerGrid::Entry& e : radicals)
        listed.insert(e.caption);
    QVector<PickerGrid::Entry> out;
    for (const PickerGrid::Entry& e : radicals) {
        out.append(e);
        for (const QString& form : SearchTextRules::sideForms(e.caption)) {
            if (listed.contains(form))
                continue;
            listed.insert(form);
            // The added form takes its radical's stroke count, so it falls into the same group.
            out.append({e.strokes, form});
        }
    }
    return out;
}

void RadicalPicker::onItemPicked(const QString& caption) {
    m_main->searchBox->setText(caption);
    m_main->searchButton->click();
}
