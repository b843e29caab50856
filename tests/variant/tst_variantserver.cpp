// The add-on's server through a real socket: its pages, 404s for everything else, its address,
// the Host it answers to, HEAD, closing when asked, dropping idle connections, and the proof of
// its identity.
#include "AddOnIdentity.h"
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

// Only the exact host and port string gets a page, as ownHostOnly shows. The port written here
// must equal VariantAddOn::kPort.
const QByteArray kOwnHost = "Host: 127.0.0.1:8868\r\n";

// A status of 0 means no response was parsed, either because the connection failed or because the
// server never answered.
struct Reply {
    int status = 0;
    QByteArray headers;
    QByteArray body;
    bool closedByServer = false; // the server closed the connection within the wait
};

// One connection to the add-on; the server runs in this thread's loop while it waits.
class Client {
public:
    // Both handlers are connected before the connection attempt, so no data or close is missed.
    // The socket is the context object, so the handlers go away with it.
    explicit Client(const QHostAddress& address = QHostAddress(QHostAddress::LocalHost)) {
        QObject::connect(&m_socket, &QTcpSocket::readyRead, &m_socket,
                         [this] { m_data += m_socket.readAll(); });
        QObject::connect(&m_socket, &QTcpSocket::disconnected, &m_socket, [this] { m_closed = true; });
        m_socket.connectToHost(address, VariantAddOn::kPort);
        // This is a blocking wait of up to three seconds. A refused or unreachable address leaves
        // m_connected false.
        m_connected = m_socket.waitForConnected(3000);
    }
    bool connected() const { return m_connected; }
    void send(const QByteArray& bytes) {
        m_socket.write(bytes);
        m_socket.flush();
    }
    bool closed() const { return m_closed; }

    // Sends `request` as it is and reads one response; for a HEAD request `head` says there is
    // no body to wait for.
    Reply exchange(const QByteArray& request, bool head = false) {
        // Buffered data from an earlier response is discarded, so responses on a kept-alive
        // connection are parsed one at a time.
        m_data.clear();
        m_socket.write(request);
        Reply reply;
        // A request that gets no answer is reported by the caller, which finds no status.
        (void)QTest::qWaitFor([&] { return complete(head, &reply) || m_closed; }, 5000);
        // This is called again after the wait, so the reply is filled in even when the wait ended
        // because the connection closed.
        complete(head, &reply);
        // A server that closes does so right after the response.
        QTest::qWait(0);
        reply.closedByServer = m_closed;
        return reply;
    }

private:
    // The method returns true once the header block and Content-Length bytes of body have arrived,
    // and fills in the reply. The body is everything after the blank line.
    bool complete(bool head, Reply* reply) const {
        const int end = m_data.indexOf("\r\n\r\n");
        if (end < 0)
            return false;
        reply->headers = m_data.left(end);
        int length = 0;
        // "content-length:" is 15 characters, so mid(15) starts at the value. trimmed() removes
        // the '\r' that remains after splitting on '\n'. A missing header counts as zero.
        for (const QByteArray& line : reply->headers.split('\n')) {
            if (line.toLower().startsWith("content-length:"))
                length = line.mid(15).trimmed().toInt();
        }
        // For HEAD, the method does not wait for the body that Content-Length announces, since
        // none is sent.
        if (!head && m_data.size() < end + 4 + length)
            return false;
        reply->body = m_data.mid(end + 4);
        // "HTTP/1.1 " is 9 characters long, so the three-digit status code starts at offset 9.
        reply->status = reply->headers.mid(9, 3).toInt();
        return true;
    }

    QTcpSocket m_socket;
    QByteArray m_data;
    bool m_connected = false;
    bool m_closed = false;
};

// Each call uses a fresh connection and sends the correct Host line, so pages and identity checks
// are tested apart from Host handling.
Reply get(const QByteArray& target, const QHostAddress& address = QHostAddress(QHostAddress::LocalHost)) {
    Client client(address);
    // An address with no listener returns a default Reply with status 0, which loopbackOnly relies
    // on.
    if (!client.connected())
        return {};
    return client.exchange("GET " + target + " HTTP/1.1\r\n" + kOwnHost + "\r\n");
}

// Header names are matched case-insensitively. A header that is absent gives an empty array.
QByteArray header(const Reply& reply, const QByteArray& name) {
    for (const QByteArray& line : reply.headers.split('\n')) {
        // The value starts after the name and its colon. trimmed() removes the leading space and
        // the trailing '\r'.
        if (line.toLower().startsWith(name.toLower() + ':'))
            return line.mid(name.size() + 1).trimmed();
    }
    return {};
}

} // namespace

class TestVariantServer : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void pages_data();
    void pages();
    void onlyGetAndHead();
    void head_data();
    void head();
    void ownHostOnly_data();
    void ownHostOnly();
    void keepsOpenUnlessAskedToClose_data();
    void keepsOpenUnlessAskedToClose();
    void dropsIdleConnections();
    void provesItsIdentity_data();
    void provesItsIdentity();
    void loopbackOnly();
    void oversizedRequestsAreCutOff_data();
    void oversizedRequestsAreCutOff();
    void portTaken();

private:
    // All tests share this site, built from the two sample entries 9580 and 95e8.
    VariantSite m_site{sampleVariantEntries()};
    // This secret is fixed, so identity proofs can be recomputed here and compared.
    QByteArray m_secret = QByteArray(64, 'a');
    // The server is created in initTestCase with the test object as its parent, so it lives for
    // the whole run.
    VariantServer* m_server = nullptr;
};

void TestVariantServer::initTestCase() {
    m_server = new VariantServer(&m_site, m_secret, this);
    QString error;
    // Short enough for the idle test to see the drop; the add-on itself waits kIdleMilliseconds.
    QVERIFY2(m_server->listenOnLoopback(VariantAddOn::kPort, &error, 1500), qPrintable(error));
    QCOMPARE(VariantServer::kIdleMilliseconds, 10000);
}

void TestVariantServer::pages_data() {
    QTest::addColumn<QByteArray>("target");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("contains");
    QTest::newRow("home") << QByteArray("/index.htm") << 200 << QByteArray("异体字字典");
    QTest::newRow("root") << QByteArray("/") << 200 << QByteArray("异体字字典");
    // The page for 9580 must link to 95e8, taken from the sample entry's variant links.
    QTest::newRow("character") << QByteArray("/yiti9/fr9/fr9580.htm") << 200
                               << QByteArray("href=\"/yiti9/fr9/fr95e8.htm\"");
    QTest::newRow("style sheet") << QByteArray("/style.css") << 200 << QByteArray("font-family");
    QTest::newRow("query ignored") << QByteArray("/index.htm?x=1") << 200 << QByteArray("异体字字典");
    QTest::newRow("unknown path") << QByteArray("/nothing.htm") << 404 << QByteArray("没有这一页");
    // 4e00 is not one of the sample entries, so its page has the right shape but does not exist.
    QTest::newRow("unknown character") << QByteArray("/yiti4/fr4/fr4e00.htm") << 404 << QByteArray();
    // These rows check that no path form reaches a file outside the generated pages. That includes
    // raw, encoded, double-encoded or backslashed dot-dot paths and the data file's own path. Each
    // must give 404.
    QTest::newRow("dot dot") << QByteArray("/../../../../etc/passwd") << 404 << QByteArray();
    QTest::newRow("dot dot inside") << QByteArray("/yiti9/fr9/../fr9/fr9580.htm") << 404 << QByteArray();
    QTest::newRow("encoded dot dot") << QByteArray("/%2e%2e/%2e%2e/etc/passwd") << 404 << QByteArray();
    QTest::newRow("upper-case encoding") << QByteArray("/%2E%2E%2Fvariants.txt") << 404 << QByteArray();
    QTest::newRow("double encoding") << QByteArray("/%252e%252e/index.htm") << 404 << QByteArray();
    QTest::newRow("backslashes") << QByteArray("/..\\..\\etc\\passwd") << 404 << QByteArray();
    QTest::newRow("the data file") << QByteArray("/variants/variants.txt") << 404 << QByteArray();
    // A path of about four thousand characters is answered with 404, not by dropping the
    // connection.
    QTest::newRow("over-long") << QByteArray("/") + QByteArray(4000, 'a') << 404 << QByteArray();
    // The identity endpoint without a nonce is a bad request (400), not a missing page.
    QTest::newRow("identity without a nonce") << QByteArray("/identity") << 400 << QByteArray();
}

void TestVariantServer::pages() {
    QFETCH(QByteArray, target);
    QFETCH(int, status);
    QFETCH(QByteArray, contains);
    const Reply reply = get(target);
    QCOMPARE(reply.status, status);
    QVERIFY2(reply.body.contains(contains), reply.body.left(200).constData());
    // No response, whatever its status, may carry text that looks like the start of a password
    // file.
    QVERIFY(!reply.body.contains("root:"));
    if (status == 200 && target != "/style.css")
        QVERIFY(reply.headers.contains("text/html; charset=utf-8"));
}

void TestVariantServer::onlyGetAndHead() {
    Client client;
    const Reply post =
        client.exchange("POST /index.htm HTTP/1.1\r\n" + kOwnHost + "Content-Length: 0\r\n\r\n");
    QCOMPARE(post.status, 405);
    // A 405 response names the two methods the server accepts.
    QCOMPARE(header(post, "Allow"), QByteArray("GET, HEAD"));
    QCOMPARE(client.exchange("DELETE /index.htm HTTP/1.1\r\n" + kOwnHost + "\r\n").status, 405);
}

void TestVariantServer::head_data() {
    QTest::addColumn<QByteArray>("target");
    QTest::addColumn<int>("status");
    QTest::newRow("page") << QByteArray("/yiti9/fr9/fr9580.htm") << 200;
    QTest::newRow("no page") << QByteArray("/nothing.htm") << 404;
}

void TestVariantServer::head() {
    QFETCH(QByteArray, target);
    QFETCH(int, status);
    // The GET response made first provides the length and content type that the HEAD response must
    // report.
    const Reply full = get(target);
    // Two HEADs and a GET on one connection: a HEAD leaves nothing behind that the next
    // response would be mistaken for.
    Client client;
    const Reply head = client.exchange("HEAD " + target + " HTTP/1.1\r\n" + kOwnHost + "\r\n", true);
    QCOMPARE(head.status, status);
    QVERIFY(head.body.isEmpty());
    // The HEAD response announces the full body length even though it sends no body.
    QCOMPARE(header(head, "Content-Length"), QByteArray::number(full.body.size()));
    QCOMPARE(header(head, "Content-Type"), header(full, "Content-Type"));
    QCOMPARE(client.exchange("HEAD " + target + " HTTP/1.1\r\n" + kOwnHost + "\r\n", true).status, status);
    // If a HEAD had left body bytes on the connection, this GET would read them as its response
    // and fail the body comparison.
    const Reply after = client.exchange("GET " + target + " HTTP/1.1\r\n" + kOwnHost + "\r\n");
    QCOMPARE(after.status, status);
    QCOMPARE(after.body, full.body);
}

void TestVariantServer::ownHostOnly_data() {
    QTest::addColumn<QByteArray>("hostLines");
    QTest::addColumn<int>("status");
    QTest::newRow("own address") << QByteArray("Host: 127.0.0.1:8868\r\n") << 200;
    QTest::newRow("a rebound name") << QByteArray("Host: attacker.example:8868\r\n") << 421;
    QTest::newRow("localhost") << QByteArray("Host: localhost:8868\r\n") << 421;
    QTest::newRow("without the port") << QByteArray("Host: 127.0.0.1\r\n") << 421;
    QTest::newRow("another port") << QByteArray("Host: 127.0.0.1:80\r\n") << 421;
    // A request with no Host line at all is refused the same way as a wrong one.
    QTest::newRow("no Host") << QByteArray() << 421;
}

void TestVariantServer::ownHostOnly() {
    QFETCH(QByteArray, hostLines);
    QFETCH(int, status);
    // Both a page and a well-formed identity request are tried, so Host checking comes before
    // routing and before any proof is computed.
    for (const QByteArray target :
         {QByteArray("/index.htm"), QByteArray("/identity?nonce=") + QByteArray(64, '0')}) {
        Client client;
        const Reply reply = client.exchange("GET " + target + " HTTP/1.1\r\n" + hostLines + "\r\n");
        QCOMPARE(reply.status, status);
        // A refused response must contain neither the page text nor the secret.
        if (status != 200)
            QVERIFY(!reply.body.contains("异体字字典") && !reply.body.contains(m_secret));
    }
}

void TestVariantServer::keepsOpenUnlessAskedToClose_data() {
    QTest::addColumn<QByteArray>("connection");
    QTest::addColumn<bool>("closes");
    QTest::newRow("keep-alive by default") << QByteArray() << false;
    QTest::newRow("close") << QByteArray("Connection: close\r\n") << true;
    QTest::newRow("close in other case") << QByteArray("connection: Close\r\n") << true;
    // Connection is read as a list of tokens, matched without regard to case. "close" anywhere in
    // the list ends the connection after the response.
    QTest::newRow("close among tokens") << QByteArray("Connection: TE, close\r\n") << true;
    QTest::newRow("keep-alive") << QByteArray("Connection: keep-alive\r\n") << false;
}

void TestVariantServer::keepsOpenUnlessAskedToClose() {
    QFETCH(QByteArray, connection);
    QFETCH(bool, closes);
    Client client;
    const Reply reply = client.exchange("GET /index.htm HTTP/1.1\r\n" + kOwnHost + connection + "\r\n");
    QCOMPARE(reply.status, 200);
    QVERIFY(reply.body.contains("异体字字典"));
    if (closes) {
        QCOMPARE(header(reply, "Connection"), QByteArray("close"));
        // QTRY_VERIFY keeps the event loop running until the server's close reaches the client.
        QTRY_VERIFY(client.closed());
    } else {
        // The same connection serves the next request.
        QCOMPARE(client.exchange("GET /style.css HTTP/1.1\r\n" + kOwnHost + "\r\n").status, 200);
        QVERIFY(!client.closed());
    }
}

// Three connections are tested: one that sends nothing, one that stops partway through its
// headers, and one that completed an exchange. All three must be closed once the idle time passes.
void TestVariantServer::dropsIdleConnections() {
    Client idle;
    Client halfRequest;
    Client busy;
    QVERIFY(idle.connected() && halfRequest.connected() && busy.connected());
    QCOMPARE(busy.exchange("GET /index.htm HTTP/1.1\r\n" + kOwnHost + "\r\n").status, 200);
    // A request that never ends holds the connection no longer than silence does.
    halfRequest.send("GET /index.htm HTTP/1.1\r\nHost: 127.0.0.1:88");
    // The 10000 ms limit is far above the 1500 ms idle time set in initTestCase, to allow for a
    // slow event loop.
    QTRY_VERIFY_WITH_TIMEOUT(idle.closed() && halfRequest.closed() && busy.closed(), 10000);
    // The server goes on answering new connections.
    QCOMPARE(get("/index.htm").status, 200);
}

void TestVariantServer::provesItsIdentity_data() {
    QTest::addColumn<QByteArray>("nonce");
    QTest::addColumn<int>("status");
    QTest::newRow("fresh nonce") << AddOnIdentity::newNonce() << 200;
    // Upper-casing a fresh nonce gets 400, so the server accepts nonces only in lowercase hex.
    QTest::newRow("upper-case hex") << AddOnIdentity::newNonce().toUpper() << 400;
    QTest::newRow("too short") << QByteArray(63, 'a') << 400;
    QTest::newRow("not hex") << QByteArray(64, 'g') << 400;
}

void TestVariantServer::provesItsIdentity() {
    QFETCH(QByteArray, nonce);
    QFETCH(int, status);
    const Reply reply = get("/identity?nonce=" + nonce);
    QCOMPARE(reply.status, status);
    if (status == 200) {
        // The body is exactly the proof for this secret and nonce, with nothing added.
        QCOMPARE(reply.body, AddOnIdentity::proof(m_secret, nonce));
        QVERIFY(!reply.body.contains(m_secret));
        // The proof depends on the nonce, so the server forbids caches from storing the response.
        QCOMPARE(header(reply, "Cache-Control"), QByteArray("no-store"));
        QVERIFY(!AddOnIdentity::proofMatches(AddOnIdentity::proof(QByteArray(64, 'b'), nonce), reply.body));
    }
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
        // Connecting to a non-loopback IPv4 address of this machine must fail, which get() reports
        // as status 0. IPv6 addresses are skipped.
        QCOMPARE(get("/index.htm", address).status, 0);
    }
}

// The shared server already holds the port, so a second server must fail, report why, and keep no
// listener.
void TestVariantServer::portTaken() {
    VariantServer second(&m_site, m_secret);
    QString error;
    QVERIFY(!second.listenOnLoopback(VariantAddOn::kPort, &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(second.servers().isEmpty());
}

// A request larger than the add-on ever needs is dropped before it is buffered: the server
// closes the connection while the client is still sending, and answers the next client.
void TestVariantServer::oversizedRequestsAreCutOff_data() {
    // Each row sends a request head and then repeats its filler. The server must close the
    // connection before the sending loop runs out.
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<QByteArray>("filler");
    QTest::newRow("a body of a gigabyte")
        << QByteArray("POST /index.htm HTTP/1.1\r\n" + kOwnHost + "Content-Length: 1000000000\r\n\r\n")
        << QByteArray(64 * 1024, 'x');
    QTest::newRow("a header without end")
        << QByteArray("GET /index.htm HTTP/1.1\r\n" + kOwnHost + "X-Long: ") << QByteArray(64 * 1024, 'a');
    // The chunk size 10000 is hexadecimal, 65536 bytes, matching the 0x10000 bytes of data that
    // follow it.
    QTest::newRow("a chunked body")
        << QByteArray("POST /index.htm HTTP/1.1\r\n" + kOwnHost + "Transfer-Encoding: chunked\r\n\r\n")
        << QByteArray("10000\r\n" + QByteArray(0x10000, 'c') + "\r\n");
}

void TestVariantServer::oversizedRequestsAreCutOff() {
    QFETCH(QByteArray, head);
    QFETCH(QByteArray, filler);
    Client client;
    QVERIFY(client.connected());
    client.send(head);
    // 64 MB at most; the server gives up after a few kilobytes.
    for (int i = 0; i < 1024 && !client.closed(); ++i) {
        // At most 1024 sends of 64 KiB are made, 64 MiB in all. The loop stops as soon as the
        // close is seen.
        client.send(filler);
        // Processing events lets the server read and react between sends, and lets the client's
        // disconnect handler run.
        QCoreApplication::processEvents();
    }
    QTRY_VERIFY(client.closed());
    Client next;
    QVERIFY(next.connected());
    // A new connection after the cut-off still gets a normal page, so the server is still serving.
    QCOMPARE(next.exchange("GET /index.htm HTTP/1.1\r\n" + kOwnHost + "\r\n").status, 200);
}

QTEST_GUILESS_MAIN(TestVariantServer)
#include "tst_variantserver.moc"
