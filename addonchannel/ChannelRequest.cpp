#include "ChannelRequest.h"

#include "ChannelProtocol.h"

#include <QLocalSocket>
#include <QTimer>

ChannelRequest::ChannelRequest(QString socketPath, QByteArray path, QObject* parent, int timeoutMilliseconds)
    : QObject(parent), m_socketPath(std::move(socketPath)), m_path(std::move(path)),
      m_socket(new QLocalSocket(this)), m_timer(new QTimer(this)) {
    m_timer->setSingleShot(true);
    m_timer->setInterval(timeoutMilliseconds);
    connect(m_timer, &QTimer::timeout, this,
            [this] { finish(Outcome::NoAnswer, QStringLiteral("no answer in time")); });
    connect(m_socket, &QLocalSocket::connected, this, &ChannelRequest::onConnected);
    connect(m_socket, &QLocalSocket::readyRead, this, &ChannelRequest::onReadyRead);
    connect(m_socket, &QLocalSocket::errorOccurred, this, &ChannelRequest::onError);
    // The other end closes once its answer is out; the answer is judged by its length, so a
    // close before all of it came is caught as an error or an incomplete answer.
    connect(m_socket, &QLocalSocket::disconnected, this, [this] {
        onReadyRead();
        finish(Outcome::NoAnswer, QStringLiteral("the connection closed before a whole answer"));
    });
}

void ChannelRequest::start() {
    // Every outcome is reported from the event loop, never from inside start(): a socket that is
    // missing fails at once, and a caller that waits on a loop must see its end.
    QTimer::singleShot(0, this, [this] {
        if (m_socketPath.isEmpty() || ChannelProtocol::encodeRequest(m_path).isEmpty()) {
            finish(Outcome::NoAnswer, m_socketPath.isEmpty()
                                          ? QStringLiteral("no channel")
                                          : QStringLiteral("not a path that can be asked for"));
            return;
        }
        m_timer->start();
        m_socket->connectToServer(m_socketPath);
    });
}

void ChannelRequest::onConnected() {
    m_socket->write(ChannelProtocol::encodeRequest(m_path));
}

void ChannelRequest::onReadyRead() {
    if (m_outcome != Outcome::Pending)
        return;
    m_received += m_socket->readAll();
    switch (ChannelProtocol::decodeAnswer(m_received, &m_answer)) {
    case ChannelProtocol::Decoded::Incomplete:
        return;
    case ChannelProtocol::Decoded::Invalid:
        finish(Outcome::NoAnswer, QStringLiteral("not an answer of the add-on's channel"));
        return;
    case ChannelProtocol::Decoded::Complete:
        finish(Outcome::Answered);
        return;
    }
}

void ChannelRequest::onError() {
    const QLocalSocket::LocalSocketError error = m_socket->error();
    // The end closing after its answer is no failure in itself: the answer decides.
    if (error == QLocalSocket::PeerClosedError)
        return;
    const bool nothingListens =
        error == QLocalSocket::ServerNotFoundError || error == QLocalSocket::ConnectionRefusedError;
    finish(nothingListens ? Outcome::NothingListens : Outcome::NoAnswer, m_socket->errorString());
}

void ChannelRequest::finish(Outcome outcome, const QString& error) {
    if (m_outcome != Outcome::Pending)
        return;
    m_outcome = outcome;
    m_error = error;
    m_received.clear();
    m_timer->stop();
    m_socket->abort();
    emit finished();
}
