/*
 * Shows critical and information boxes, titled with the set title or else the application's name,
 * or hands their text to a recorder function when one is set. runHandler turns an exception
 * escaping a handler into an error box, and showErrorBox may drop a text already shown. These
 * settings are function-local statics shared by the whole process.
 */
#include "ErrorBox.h"

#include "DbError.h"

#include <QApplication>
#include <QMessageBox>
#include <QSet>
#include <optional>

namespace {
std::function<void(const QString&)>& sink() {
    static std::function<void(const QString&)> instance;
    return instance;
}
QString& title() {
    static QString instance;
    return instance;
}

// Set while repeats are shown once: the messages shown so far.
std::optional<QSet<QString>>& shownErrors() {
    // Empty means every message is shown; a set, even an empty one, means each text is shown once.
    static std::optional<QSet<QString>> instance;
    return instance;
}

QString boxTitle() {
    return title().isEmpty() ? QApplication::applicationName() : title();
}

// Plain text: a message may quote a file name, a setting or the user's search text, none of which
// may be read as markup.
void showBox(QWidget* parent, QMessageBox::Icon icon, const QString& message) {
    QMessageBox box(icon, boxTitle(), message, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}
} // namespace

void setApplicationTitle(const QString& title_) {
    title() = title_;
}

void setRepeatedErrorsShownOnce(bool on) {
    // Turning it on while already on starts a fresh, empty set.
    if (on)
        shownErrors().emplace();
    else
        shownErrors().reset();
}

void showErrorBox(QWidget* parent, const QString& message) {
    if (shownErrors()) {
        if (shownErrors()->contains(message))
            return;
        // Recorded before the sink is asked, so a recorder also sees a repeat only once.
        shownErrors()->insert(message);
    }
    if (sink()) {
        sink()(message);
        return;
    }
    showBox(parent, QMessageBox::Critical, message);
}

void showMessageBox(QWidget* parent, const QString& message) {
    if (sink()) {
        sink()(message);
        return;
    }
    showBox(parent, QMessageBox::Information, message);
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
