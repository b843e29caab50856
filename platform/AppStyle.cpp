/*
 * Reads a named style sheet from the program's resources and applies it to the whole application.
 */
#include "AppStyle.h"

#include "ErrorBox.h"

#include <QApplication>
#include <QFile>

bool applyAppStyle(const QString& name) {
    QFile sheet(QStringLiteral(":/styles/%1.qss").arg(name));
    if (!sheet.open(QIODevice::ReadOnly)) {
        showErrorBox(nullptr, QStringLiteral("Style '%1' not found").arg(name));
        return false;
    }
    // Replaces any style sheet the application had before.
    qApp->setStyleSheet(QString::fromUtf8(sheet.readAll()));
    return true;
}
