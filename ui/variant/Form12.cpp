/*
 * Gives the variant dictionary window its title, built around settings.domain, and a starting size
 * of 1089 by 663.
 */
#include "Form12.h"

Form12::Form12(Form11* main, const AppSettings& settings, QWidget* parent)
    : QWidget(parent, Qt::Window), m_main(main) {
    setWindowTitle(QStringLiteral("异体字字典  ( 澄观书坊出品 ") + settings.domain + QStringLiteral(" )"));
    resize(1089, 663);
}
