#include "Fbj.h"

Fbj::Fbj(Form11* main, QWidget* parent) : QWidget(parent, Qt::Dialog), m_main(main) {
    setWindowTitle(QStringLiteral("部件选择"));
    resize(958, 596);
}
