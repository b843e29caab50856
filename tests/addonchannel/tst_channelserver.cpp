// Both ends of the channel over a real socket in a private folder: an answer comes back whole;
// a request past the bound or malformed is dropped unanswered; an answer past the program's
// bound is no answer; a stale socket file is replaced, a live one and a folder open to others
// are not; and the socket's place.
#include "ChannelPlace.h"
#include "ChannelProtocol.h"
#include "ChannelRequest.h"
#include "ChannelServer.h"

#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Leaves a socket file at `path` that no one listens on, as a killed add-on leaves its own.
bool leaveDeadSocket(const QString& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0)
        return false;
    struct sockaddr_un address {};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return bound;
}

// Asks `path` on the channel at `socketPath` and waits for the outcome.
std::unique_ptr<ChannelRequest> ask(const QString& socketPath, const QByteArray& path, int timeout = 5000) {
    auto request = std::make_unique<ChannelRequest>(socketPath, path, nullptr, timeout);
    QSignalSpy finished(request.get(), &ChannelRequest::finished);
    request->start();
    if (!finished.wait(timeout + 2000))
        qWarning("no outcome");
    return request;
}

// Sends `bytes` raw and reports whether the server closed the connection and what it answered.
struct RawExchange {
    bool closed = false;
    QByteArray answer;
};
RawExchange sendRaw(const QString& socketPath, const QByteArray& bytes) {
    QLocalSocket socket;
    socket.connectToServer(socketPath);
    RawExchange result;
    if (!socket.waitForConnected(2000))
        return result;
    socket.write(bytes);
    socket.flush();
    result.closed = QTest::qWaitFor(
        [&] {
            result.answer += socket.readAll();
            return socket.state() == QLocalSocket::UnconnectedState;
        },
        5000);
    result.answer += socket.readAll();
    return result;
}

} // namespace

class TestChannelServer : public QObject {
    Q_OBJECT
private slots:
    void init();
    void answersOneRequest_data();
    void answersOneRequest();
    void refusesBeforeBuffering_data();
    void refusesBeforeBuffering();
    void answerPastTheBoundIsNoAnswer();
    void nothingListens();
    void socketFiles();
    void placeIsInThePrivateFolder();

private:
    std::unique_ptr<QTemporaryDir> m_folder;
    QString m_socket;
    QByteArrayList m_asked;
    ChannelAnswer m_reply;
};

void TestChannelServer::init() {
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
    QVERIFY(QFile::setPermissions(m_folder->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    m_socket = m_folder->filePath(QStringLiteral("test.socket"));
    m_asked.clear();
    m_reply = {200, "text/html; charset=utf-8", "<p>page</p>"};
}

void TestChannelServer::answersOneRequest_data() {
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("page") << QByteArray("/index.htm") << 200 << QByteArray("<p>page</p>");
    QTest::newRow("encoded path and query as sent")
        << QByteArray("/a/%2E%2e/b?nonce=1%202") << 404 << QByteArray("none");
    QTest::newRow("empty body") << QByteArray("/identity?nonce=x") << 400 << QByteArray();
    QTest::newRow("large body") << QByteArray("/big") << 200 << QByteArray(3 * 1024 * 1024, 'z');
}

void TestChannelServer::answersOneRequest() {
    QFETCH(QByteArray, path);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    m_reply = {status, "text/plain", body};
    ChannelServer server([this](const QByteArray& asked) {
        m_asked << asked;
        return m_reply;
    });
    QString error;
    QVERIFY2(server.listen(m_socket, &error), qPrintable(error));
    // Only this user may connect.
    struct stat info {};
    QCOMPARE(::stat(QFile::encodeName(m_socket).constData(), &info), 0);
    QCOMPARE(int(info.st_mode & 077), 0);
    const auto request = ask(m_socket, path);
    QCOMPARE(request->outcome(), ChannelRequest::Outcome::Answered);
    QCOMPARE(request->answer().status, status);
    QCOMPARE(request->answer().mimeType, QByteArray("text/plain"));
    QCOMPARE(request->answer().body.size(), body.size());
    QVERIFY(request->answer().body == body);
    QCOMPARE(m_asked, QByteArrayList{path});
}

void TestChannelServer::refusesBeforeBuffering_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("a request without end past the bound") << "GET /" + QByteArray(64 * 1024 * 1024, 'a');
    QTest::newRow("an HTTP request") << QByteArray("GET /index.htm HTTP/1.1\r\nHost: x\r\n\r\n");
    QTest::newRow("a body after the line") << QByteArray("GET /index.htm\nmore");
    QTest::newRow("binary") << QByteArray("\x16\x03\x01\x02\x00", 5);
}

void TestChannelServer::refusesBeforeBuffering() {
    QFETCH(QByteArray, bytes);
    ChannelServer server([this](const QByteArray& asked) {
        m_asked << asked;
        return m_reply;
    });
    QString error;
    QVERIFY2(server.listen(m_socket, &error), qPrintable(error));
    const RawExchange exchange = sendRaw(m_socket, bytes);
    QVERIFY(exchange.closed);
    QCOMPARE(exchange.answer, QByteArray());
    QCOMPARE(m_asked, QByteArrayList());
}

void TestChannelServer::answerPastTheBoundIsNoAnswer() {
    // A listener that announces more than the program accepts, then sends forever.
    QLocalServer liar;
    QVERIFY(liar.listen(m_socket));
    connect(&liar, &QLocalServer::newConnection, &liar, [&liar] {
        QLocalSocket* s = liar.nextPendingConnection();
        s->write("200 " + QByteArray::number(ChannelProtocol::kMaxBodyBytes + 1) + " text/html\n");
        s->write(QByteArray(1024 * 1024, 'x'));
    });
    const auto request = ask(m_socket, "/index.htm");
    QCOMPARE(request->outcome(), ChannelRequest::Outcome::NoAnswer);
    QCOMPARE(request->answer().body, QByteArray());
}

void TestChannelServer::nothingListens() {
    QCOMPARE(ask(m_socket, "/index.htm")->outcome(), ChannelRequest::Outcome::NothingListens);
    // A file left behind by a listener that has gone: nothing listens either.
    QVERIFY(leaveDeadSocket(m_socket));
    QCOMPARE(ask(m_socket, "/index.htm")->outcome(), ChannelRequest::Outcome::NothingListens);
}

void TestChannelServer::socketFiles() {
    QString error;
    // A stale socket file (its listener killed) is replaced.
    QVERIFY(leaveDeadSocket(m_socket));
    {
        ChannelServer first([this](const QByteArray&) { return m_reply; });
        QVERIFY2(first.listen(m_socket, &error), qPrintable(error));
        QCOMPARE(ask(m_socket, "/")->outcome(), ChannelRequest::Outcome::Answered);
        // A live one is not taken over.
        ChannelServer second([this](const QByteArray&) { return m_reply; });
        QVERIFY(!second.listen(m_socket, &error));
        QVERIFY2(error.contains(QLatin1String("already answers")), qPrintable(error));
        QCOMPARE(ask(m_socket, "/")->outcome(), ChannelRequest::Outcome::Answered);
    }
    // A folder others may enter is no place for the channel.
    QVERIFY(QFile::setPermissions(m_folder->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                        QFile::ReadOther | QFile::ExeOther));
    ChannelServer open([this](const QByteArray&) { return m_reply; });
    QVERIFY(!open.listen(m_socket, &error));
    QVERIFY2(error.contains(QLatin1String("not a private folder")), qPrintable(error));
}

void TestChannelServer::placeIsInThePrivateFolder() {
    const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_folder->path()));
    QCOMPARE(ChannelPlace::socketPath(), m_folder->path() + QStringLiteral("/qingwu-variants.socket"));
    qputenv("XDG_RUNTIME_DIR", saved);
}

QTEST_GUILESS_MAIN(TestChannelServer)
#include "tst_channelserver.moc"
