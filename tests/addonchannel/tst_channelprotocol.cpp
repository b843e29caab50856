// The channel's framing: which bytes make a request and an answer, and which are refused before
// more of them would be kept.
#include "ChannelProtocol.h"

#include <QtTest>

using ChannelProtocol::Decoded;

// Lets Decoded be a column type in the data tables below.
Q_DECLARE_METATYPE(ChannelProtocol::Decoded)

class TestChannelProtocol : public QObject {
    Q_OBJECT
private slots:
    void requests_data();
    void requests();
    void requestPaths_data();
    void requestPaths();
    void answers_data();
    void answers();
    void answerRoundTrip_data();
    void answerRoundTrip();
};

void TestChannelProtocol::requests_data() {
    QTest::addColumn<QByteArray>("received");
    QTest::addColumn<Decoded>("decoded");
    QTest::addColumn<QByteArray>("path");
    // "/" plus kMaxRequestBytes - 6 bytes makes a path of kMaxRequestBytes - 5. With "GET " (4)
    // and "\n" (1), the line is exactly kMaxRequestBytes long.
    const QByteArray longPath = "/" + QByteArray(ChannelProtocol::kMaxRequestBytes - 6, 'a');
    QTest::newRow("a page") << QByteArray("GET /index.htm\n") << Decoded::Complete
                            << QByteArray("/index.htm");
    QTest::newRow("encoding and query kept") << QByteArray("GET /yiti9/%2e%2e/x?nonce=ab\n")
                                             << Decoded::Complete << QByteArray("/yiti9/%2e%2e/x?nonce=ab");
    QTest::newRow("the root") << QByteArray("GET /\n") << Decoded::Complete << QByteArray("/");
    QTest::newRow("longest line") << "GET " + longPath + "\n" << Decoded::Complete << longPath;
    // No bytes at all are Incomplete, not Invalid.
    QTest::newRow("nothing yet") << QByteArray() << Decoded::Incomplete << QByteArray();
    QTest::newRow("half the method") << QByteArray("GE") << Decoded::Incomplete << QByteArray();
    QTest::newRow("no line end yet") << QByteArray("GET /index.h") << Decoded::Incomplete << QByteArray();
    // Refused at the first bytes that cannot begin a request, not at the bound.
    QTest::newRow("another method") << QByteArray("POST / HTTP/1.1\r\n") << Decoded::Invalid << QByteArray();
    QTest::newRow("HTTP's own request")
        << QByteArray("GET / HTTP/1.1\r\n") << Decoded::Invalid << QByteArray();
    // Refused without a line end, since no request begins with lower-case "get".
    QTest::newRow("lower-case method") << QByteArray("get /") << Decoded::Invalid << QByteArray();
    QTest::newRow("relative path") << QByteArray("GET index.htm\n") << Decoded::Invalid << QByteArray();
    QTest::newRow("empty path") << QByteArray("GET \n") << Decoded::Invalid << QByteArray();
    // The length is given because the literal holds a NUL, which would otherwise end the array
    // after "GET /a".
    QTest::newRow("a NUL") << QByteArray("GET /a\0b\n", 9) << Decoded::Invalid << QByteArray();
    QTest::newRow("a non-ASCII byte") << QByteArray("GET /\xe9\n") << Decoded::Invalid << QByteArray();
    QTest::newRow("carriage return") << QByteArray("GET /a\r\n") << Decoded::Invalid << QByteArray();
    // Two lines in one buffer are Invalid, not the first request.
    QTest::newRow("a second request") << QByteArray("GET /a\nGET /b\n") << Decoded::Invalid << QByteArray();
    // This is 4 + (kMaxRequestBytes - 5) + 1 = kMaxRequestBytes bytes without a line end. A line
    // end would make it one byte too long, so it is refused without waiting for more.
    QTest::newRow("one byte past the bound, no end")
        << "GET " + longPath + "a" << Decoded::Invalid << QByteArray();
    // This is kMaxRequestBytes + 1 bytes, line end included.
    QTest::newRow("line one past the bound") << "GET " + longPath + "a\n" << Decoded::Invalid << QByteArray();
}

void TestChannelProtocol::requests() {
    QFETCH(QByteArray, received);
    QFETCH(Decoded, decoded);
    QFETCH(QByteArray, path);
    QByteArray got;
    // For rows other than Complete, the expected path is empty. got starts empty, so this shows it
    // is not written, whatever was received.
    QCOMPARE(ChannelProtocol::decodeRequest(received, &got), decoded);
    QCOMPARE(got, path);
}

void TestChannelProtocol::requestPaths_data() {
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<bool>("sendable");
    QTest::newRow("page") << QByteArray("/bs/1.htm") << true;
    QTest::newRow("query") << QByteArray("/identity?nonce=00ff") << true;
    QTest::newRow("no slash") << QByteArray("bs/1.htm") << false;
    QTest::newRow("space") << QByteArray("/a b") << false;
    QTest::newRow("line feed") << QByteArray("/a\nGET /b") << false;
    // A path of kMaxRequestBytes + 1 bytes cannot fit in a line of kMaxRequestBytes.
    QTest::newRow("too long") << "/" + QByteArray(ChannelProtocol::kMaxRequestBytes, 'a') << false;
}

void TestChannelProtocol::requestPaths() {
    QFETCH(QByteArray, path);
    QFETCH(bool, sendable);
    // An empty line means refused. Any line it does make must decode back to the very same path.
    const QByteArray line = ChannelProtocol::encodeRequest(path);
    QCOMPARE(!line.isEmpty(), sendable);
    if (!sendable)
        return;
    QByteArray decoded;
    QCOMPARE(ChannelProtocol::decodeRequest(line, &decoded), Decoded::Complete);
    QCOMPARE(decoded, path);
}

void TestChannelProtocol::answers_data() {
    QTest::addColumn<QByteArray>("received");
    QTest::addColumn<Decoded>("decoded");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("mimeType");
    QTest::addColumn<QByteArray>("body");
    // The header is status, body length and type, ended by a line feed, and then exactly that many
    // body bytes follow.
    QTest::newRow("page") << QByteArray("200 5 text/html; charset=utf-8\nhello") << Decoded::Complete << 200
                          << QByteArray("text/html; charset=utf-8") << QByteArray("hello");
    QTest::newRow("empty body") << QByteArray("400 0 application/x-empty\n") << Decoded::Complete << 400
                                << QByteArray("application/x-empty") << QByteArray();
    // Rows other than Complete expect the answer untouched: status stays at the 0 set in
    // answers().
    QTest::newRow("body on its way") << QByteArray("200 5 text/plain\nhel") << Decoded::Incomplete << 0
                                     << QByteArray() << QByteArray();
    QTest::newRow("header on its way")
        << QByteArray("200 5 te") << Decoded::Incomplete << 0 << QByteArray() << QByteArray();
    // Bytes beyond the announced length make the whole answer Invalid; they are not left over for
    // a next answer.
    QTest::newRow("more than announced")
        << QByteArray("200 2 text/plain\nhello") << Decoded::Invalid << 0 << QByteArray() << QByteArray();
    QTest::newRow("an HTTP answer") << QByteArray("HTTP/1.1 200 OK\r\n") << Decoded::Invalid << 0
                                    << QByteArray() << QByteArray();
    QTest::newRow("status out of range")
        << QByteArray("999 0 text/plain\n") << Decoded::Invalid << 0 << QByteArray() << QByteArray();
    // A length field with a sign is refused, not read as a number.
    QTest::newRow("signed length") << QByteArray("200 -1 text/plain\n") << Decoded::Invalid << 0
                                   << QByteArray() << QByteArray();
    // Refused from its header alone, before any of the body is read.
    QTest::newRow("a body over the bound")
        << "200 " + QByteArray::number(ChannelProtocol::kMaxBodyBytes + 1) + " text/html\n"
        << Decoded::Invalid << 0 << QByteArray() << QByteArray();
    // The value is 5 and matches the body, yet ten digits are refused.
    QTest::newRow("a length of ten digits") << QByteArray("200 0000000005 text/plain\nhello")
                                            << Decoded::Invalid << 0 << QByteArray() << QByteArray();
    // A header with no line end within kMaxHeaderBytes is refused.
    QTest::newRow("a header without end") << "200 5 " + QByteArray(ChannelProtocol::kMaxHeaderBytes, 'x')
                                          << Decoded::Invalid << 0 << QByteArray() << QByteArray();
    QTest::newRow("a control byte in the type")
        << QByteArray("200 0 text/\x01html\n") << Decoded::Invalid << 0 << QByteArray() << QByteArray();
}

void TestChannelProtocol::answers() {
    QFETCH(QByteArray, received);
    QFETCH(Decoded, decoded);
    QFETCH(int, status);
    QFETCH(QByteArray, mimeType);
    QFETCH(QByteArray, body);
    ChannelAnswer answer;
    // Set so that the rows expecting an untouched answer compare against 0, without resting on
    // ChannelAnswer's default.
    answer.status = 0;
    QCOMPARE(ChannelProtocol::decodeAnswer(received, &answer), decoded);
    QCOMPARE(answer.status, status);
    QCOMPARE(answer.mimeType, mimeType);
    QCOMPARE(answer.body, body);
}

void TestChannelProtocol::answerRoundTrip_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("mimeType");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("encodable");
    QTest::newRow("page") << 200 << QByteArray("text/css") << QByteArray("a{}\n\n") << true;
    // The length is given because the body holds a NUL.
    QTest::newRow("binary body") << 200 << QByteArray("image/png") << QByteArray("\0\n\xff", 3) << true;
    // Exactly kMaxBodyBytes can be encoded; one byte more cannot.
    QTest::newRow("the largest body")
        << 200 << QByteArray("text/plain") << QByteArray(int(ChannelProtocol::kMaxBodyBytes), 'x') << true;
    QTest::newRow("a body too large") << 200 << QByteArray("text/plain")
                                      << QByteArray(int(ChannelProtocol::kMaxBodyBytes) + 1, 'x') << false;
    // A line feed in the type would end the header early, so encodeAnswer refuses it.
    QTest::newRow("a line break in the type")
        << 200 << QByteArray("text/plain\n200 0 x") << QByteArray() << false;
    QTest::newRow("no status") << 0 << QByteArray("text/plain") << QByteArray() << false;
}

void TestChannelProtocol::answerRoundTrip() {
    QFETCH(int, status);
    QFETCH(QByteArray, mimeType);
    QFETCH(QByteArray, body);
    QFETCH(bool, encodable);
    // The members go in the order status, type, body. An empty result means refused.
    const QByteArray bytes = ChannelProtocol::encodeAnswer({status, mimeType, body});
    QCOMPARE(!bytes.isEmpty(), encodable);
    if (!encodable)
        return;
    ChannelAnswer answer;
    QCOMPARE(ChannelProtocol::decodeAnswer(bytes, &answer), Decoded::Complete);
    QCOMPARE(answer.status, status);
    QCOMPARE(answer.mimeType, mimeType);
    QCOMPARE(answer.body, body);
}

// Nothing here needs an application object, so the test runs without one.
QTEST_APPLESS_MAIN(TestChannelProtocol)
#include "tst_channelprotocol.moc"
