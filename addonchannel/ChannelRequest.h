#pragma once

#include "ChannelAnswer.h"

#include <QByteArray>
#include <QObject>
#include <QString>

class QLocalSocket;
class QTimer;

// The program's end of the channel: one request on a connection of its own, asked without
// blocking. `finished` comes once: with the answer, or with why there is none. An answer over
// the protocol's bound, malformed, or late is no answer, and what was read of it is dropped.
// `finished` always comes from the event loop, never from inside start(). Lifetime: may be
// destroyed at any time but from inside `finished` (use deleteLater there), which drops the
// connection; `finished` is then never raised. Threading: the thread that created it.
class ChannelRequest : public QObject {
    Q_OBJECT
public:
    enum class Outcome {
        Pending,
        Answered,
        NothingListens, // no socket, or no one accepting on it: the add-on is not running
        NoAnswer,       // something accepted but gave no well-formed answer in time
    };
    Q_ENUM(Outcome)

    static constexpr int kDefaultTimeoutMilliseconds = 10000;

    ChannelRequest(QString socketPath, QByteArray path, QObject* parent = nullptr,
                   int timeoutMilliseconds = kDefaultTimeoutMilliseconds);

    void start();

    Outcome outcome() const { return m_outcome; }
    const ChannelAnswer& answer() const { return m_answer; }
    QString errorString() const { return m_error; }

signals:
    void finished();

private:
    void onConnected();
    void onReadyRead();
    void onError();
    void finish(Outcome outcome, const QString& error = QString());

    QString m_socketPath;
    QByteArray m_path;
    QLocalSocket* m_socket;
    QTimer* m_timer;
    QByteArray m_received;
    ChannelAnswer m_answer;
    Outcome m_outcome = Outcome::Pending;
    QString m_error;
};
