#include "RadicalPicker.h"

#include "MainWindow.h"

#include <QLineEdit>
#include <QPushButton>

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
            PickerGrid::kRadicals};
}
} // namespace

RadicalPicker::RadicalPicker(MainWindow* main, QWidget* parent) : PickerWindow(main, parent, design()) {
    setObjectName(QStringLiteral("fbs"));
}

void RadicalPicker::onItemClicked(QPushButton* sender) {
    m_main->searchBox->setText(sender->text());
    m_main->searchButton->click();
}
