#pragma once

#include <QString>
#include <stdexcept>

// Every failure of the dictionary build (a missing or unreadable source, a database error while
// writing) reaches the tool's main() as a BuildError whose message names the file concerned.
class BuildError : public std::runtime_error {
public:
    explicit BuildError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};
