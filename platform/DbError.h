#pragma once

#include <QString>
#include <stdexcept>

// Every failure of the database layer (a missing file, a wrong key, an engine error, a field
// that a result lacks) is thrown as a DbError carrying the text that the error box shows.
// Callers catch it at the edge of an event handler; nothing in the layer swallows an error.
class DbError : public std::runtime_error {
public:
    explicit DbError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};
