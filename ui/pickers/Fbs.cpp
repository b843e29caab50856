#include "Fbs.h"

Fbs::Fbs(Form11* main, QWidget* parent) : QWidget(parent, Qt::Dialog), m_main(main) {
    setWindowTitle(QStringLiteral("部首检索"));
    resize(701, 508);
}
