#include "ErrorBox.h"

#include "DbError.h"

#include <QApplication>
#include <QMessageBox>

namespace {
std::function<void(const QString&)>& sink() {
    static std::function<void(const QString&)> instance;
    return instance;
}
QString& title() {
    static QString instance;
    return instance;
}

QString boxTitle() {
    return title().isEmpty() ? QApplication::applicationName() : title();
}
} // namespace

void setApplicationTitle(const QString& title_) {
    title() = title_;
}

void showErrorBox(QWidget* parent, const QString& message) {
    if (sink()) {
        sink()(message);
        return;
    }
    QMessageBox::critical(parent, boxTitle(), message);
}

void showMessageBox(QWidget* parent, const QString& message) {
    if (sink()) {
        sink()(message);
        return;
    }
    QMessageBox::information(parent, boxTitle(), message);
}

void setErrorBoxSink(std::function<void(const QString&)> sink_) {
    sink() = std::move(sink_);
}

bool runHandler(QWidget* parent, const std::function<void()>& work) {
    try {
        work();
        return true;
    } catch (const DbError& e) {
        showErrorBox(parent, e.message());
    } catch (const std::exception& e) {
        showErrorBox(parent, QString::fromUtf8(e.what()));
    }
    return false;
}
