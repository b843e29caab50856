/*
 * A radical picker whose pick puts the radical alone into the main form's Edit1 and runs the
 * search at once through Button1.
 */
#include "Fbs.h"

#include "Form11.h"

#include <QLineEdit>
#include <QPushButton>

namespace {
PickerWindow::Design design() {
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(11);
    QFont header = font;
    // Headers are drawn larger than the 11-pixel window font.
    header.setPixelSize(16); // 12 points at 96 dpi
    return {QStringLiteral("部首检索"),
            QSize(701, 508),
            font,
            header,
            QStringLiteral("select * from zdbs order by bhs asc "),
            PickerGrid::kRadicals};
}
} // namespace

Fbs::Fbs(Form11* main, QWidget* parent) : PickerWindow(main, parent, design()) {}

void Fbs::Edit22Change(QPushButton* sender) {
    // Unlike the component picker, each pick replaces the box text instead of adding to it.
    m_main->Edit1->setText(sender->text());
    m_main->Button1->click();
}
