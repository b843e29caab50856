#pragma once

#include <QString>
#include <functional>

class QWidget;

// The standard error box that ends a failing handler. Tests replace the box with a recorder,
// since a modal box would wait for a click that never comes.
void showErrorBox(QWidget* parent, const QString& message);
void setErrorBoxSink(std::function<void(const QString&)> sink);

// While on, an error box whose message was already shown since it was turned on is not shown
// again. At start-up every window that reads the dictionary would otherwise report the same
// failure, one box after the other. Turning it off forgets the messages.
void setRepeatedErrorsShownOnce(bool on);

// A plain message box with an OK button, under the same test hook.
void showMessageBox(QWidget* parent, const QString& message);

// The title of both boxes; the application's name until set.
void setApplicationTitle(const QString& title);

// Runs one event handler's work; a DbError (or any other exception) that escapes it ends the
// handler with the error box instead of reaching the event loop. Returns false on an error.
bool runHandler(QWidget* parent, const std::function<void()>& work);
