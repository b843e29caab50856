#include "VariantWindow.h"

VariantWindow::VariantWindow(MainWindow* main, const AppSettings& settings, QWidget* parent)
    : QWidget(parent, Qt::Window), m_main(main) {
    setObjectName(QStringLiteral("Form12"));
    setWindowTitle(QStringLiteral("异体字字典  ( 澄观书坊出品 ") + settings.domain + QStringLiteral(" )"));
    resize(1089, 663);
}
