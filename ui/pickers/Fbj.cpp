/*
 * A component picker whose pick appends the picked button's text to the main form's Edit1,
 * building up a search text.
 */
#include "Fbj.h"

#include "Form11.h"

#include <QLineEdit>
#include <QPushButton>

namespace {
PickerWindow::Design design() {
    QFont font(QStringLiteral("KaiXinSong"));
    font.setPixelSize(16);
    return {QStringLiteral("部件选择"),
            QSize(958, 596),
            font,
            font,
            QStringLiteral("select * from zibujian3 order by bhs asc "),
            PickerGrid::kComponents};
}
} // namespace

Fbj::Fbj(Form11* main, QWidget* parent) : PickerWindow(main, parent, design()) {}

void Fbj::Edit22Change(QPushButton* sender) {
    // The text is added, not replaced, so successive picks join up in the box.
    m_main->Edit1->setText(m_main->Edit1->text() + sender->text());
}
