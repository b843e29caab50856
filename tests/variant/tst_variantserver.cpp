// The add-on's server: its pages over HTTP, 404s for everything else, and its address.
#include "VariantAddOn.h"
#include "VariantSamples.h"
#include "VariantServer.h"
#include "VariantSite.h"

#include <QEventLoop>
#include <QNetworkInterface>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QtTest>

namespace {

struct Reply {
    int status = 0;
    QByteArray headers;
    QByteArray body;
};

// Sends one raw request and reads one response, while the server runs in this thread's loop.
Reply exchange(const QByteArray& requestLine,
               const QHostAddress& address = QHostAddress(QHostAddress::LocalHost)) {
    QTcpSocket socket;
    QByteArray data;
    QEventLoop loop;
    Reply reply;
    const auto complete = [&] {
        const int end = data.indexOf("\r\n\r\n");
        if (end < 0)
            return false;
        reply.headers = data.left(end);
        int length = 0;
        for (const QByteArray& line : reply.headers.split('\n')) {
            if (line.toLower().startsWith("content-length:"))
                length = line.mid(15).trimmed().toInt();
        }
        if (data.size() < end + 4 + length)
            return false;
        reply.body = data.mid(end + 4, length);
        reply.status = reply.headers.mid(9, 3).toInt();
        return true;
    };
    QObject::connect(&socket, &QTcpSocket::connected, &loop,
                     [&] { socket.write(requestLine + "\r\nHost: 127.0.0.1:8868\r\n\r\n"); });
    QObject::connect(&socket, &QTcpSocket::readyRead, &loop, [&] {
        data += socket.readAll();
        if (complete())
            loop.quit();
    });
    QObject::connect(&socket, &QTcpSocket::errorOccurred, &loop, &QEventLoop::quit);
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    socket.connectToHost(address, VariantAddOn::kPort);
    loop.exec();
    return reply;
}

} // namespace

class TestVariantServer : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void pages_data();
    void pages();
    void onlyGet();
    void loopbackOnly();
    void portTaken();

private:
    VariantSite m_site{sampleVariantEntries()};
    VariantServer* m_server = nullptr;
};

void TestVariantServer::initTestCase() {
    m_server = new VariantServer(&m_site, this);
    QString error;
    QVERIFY2(m_server->listenOnLoopback(VariantAddOn::kPort, &error), qPrintable(error));
}

void TestVariantServer::pages_data() {
    QTest::addColumn<QByteArray>("target");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("contains");
    QTest::newRow("home") << QByteArray("/index.htm") << 200 << QByteArray("异体字字典");
    QTest::newRow("root") << QByteArray("/") << 200 << QByteArray("异体字字典");
    QTest::newRow("character") << QByteArray("/yiti9/fr9/fr9580.htm") << 200
                               << QByteArray("href=\"/yiti9/fr9/fr95e8.htm\"");
    QTest::newRow("style sheet") << QByteArray("/style.css") << 200 << QByteArray("font-family");
    QTest::newRow("query ignored") << QByteArray("/index.htm?x=1") << 200 << QByteArray("异体字字典");
    QTest::newRow("unknown path") << QByteArray("/nothing.htm") << 404 << QByteArray("没有这一页");
    QTest::newRow("unknown character") << QByteArray("/yiti4/fr4/fr4e00.htm") << 404 << QByteArray();
    QTest::newRow("dot dot") << QByteArray("/../../../../etc/passwd") << 404 << QByteArray();
    QTest::newRow("dot dot inside") << QByteArray("/yiti9/fr9/../fr9/fr9580.htm") << 404 << QByteArray();
    QTest::newRow("encoded dot dot") << QByteArray("/%2e%2e/%2e%2e/etc/passwd") << 404 << QByteArray();
    QTest::newRow("upper-case encoding") << QByteArray("/%2E%2E%2Fvariants.txt") << 404 << QByteArray();
    QTest::newRow("double encoding") << QByteArray("/%252e%252e/index.htm") << 404 << QByteArray();
    QTest::newRow("backslashes") << QByteArray("/..\\..\\etc\\passwd") << 404 << QByteArray();
    QTest::newRow("the data file") << QByteArray("/variants/variants.txt") << 404 << QByteArray();
    QTest::newRow("over-long") << QByteArray("/") + QByteArray(4000, 'a') << 404 << QByteArray();
}

void TestVariantServer::pages() {
    QFETCH(QByteArray, target);
    QFETCH(int, status);
    QFETCH(QByteArray, contains);
    const Reply reply = exchange("GET " + target + " HTTP/1.1");
    QCOMPARE(reply.status, status);
    QVERIFY2(reply.body.contains(contains), reply.body.left(200).constData());
    QVERIFY(!reply.body.contains("root:"));
    if (status == 200 && target != "/style.css")
        QVERIFY(reply.headers.contains("text/html; charset=utf-8"));
}

void TestVariantServer::onlyGet() {
    QCOMPARE(exchange("POST /index.htm HTTP/1.1\r\nContent-Length: 0").status, 405);
    QCOMPARE(exchange("DELETE /index.htm HTTP/1.1").status, 405);
}

void TestVariantServer::loopbackOnly() {
    const QList<QTcpServer*> servers = m_server->servers();
    QCOMPARE(servers.size(), 1);
    QCOMPARE(servers.front()->serverAddress(), QHostAddress(QHostAddress::LocalHost));
    QCOMPARE(servers.front()->serverPort(), VariantAddOn::kPort);
    // No other address of this machine answers, where it has one.
    for (const QHostAddress& address : QNetworkInterface::allAddresses()) {
        if (address.isLoopback() || address.protocol() != QAbstractSocket::IPv4Protocol)
            continue;
        QCOMPARE(exchange("GET /index.htm HTTP/1.1", address).status, 0);
    }
}

void TestVariantServer::portTaken() {
    VariantServer second(&m_site);
    QString error;
    QVERIFY(!second.listenOnLoopback(VariantAddOn::kPort, &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(second.servers().isEmpty());
}

QTEST_GUILESS_MAIN(TestVariantServer)
#include "tst_variantserver.moc"
