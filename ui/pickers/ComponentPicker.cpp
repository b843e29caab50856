#include "ComponentPicker.h"

#include "MainWindow.h"

#include <QLineEdit>
#include <QPushButton>

namespace {
PickerWindow::Design design() {
    QFont font(QStringLiteral("KaiXinSong"));
    font.setPixelSize(16);
    QFont item = font;
    item.setPixelSize(PickerGrid::kCaptionPixels);
    return {QStringLiteral("部件选择"),
            QSize(958, 596),
            font,
            item,
            font,
            QStringLiteral("select * from zibujian3 order by bhs asc "),
            PickerGrid::kComponents};
}
} // namespace

ComponentPicker::ComponentPicker(MainWindow* main, QWidget* parent) : PickerWindow(main, parent, design()) {
    setObjectName(QStringLiteral("fbj"));
}

void ComponentPicker::onItemClicked(QPushButton* sender) {
    m_main->searchBox->setText(m_main->searchBox->text() + sender->text());
}
