// The add-on's pages and data file, without the server.
#include "AddOnIdentity.h"
#include "SiteAnswers.h"
#include "VariantAddOn.h"
#include "VariantDataFile.h"
#include "VariantSite.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {
VariantEntry entry(const char* name, const char* zi, QVector<VariantEntry::Link> links) {
    VariantEntry e;
    e.name = QString::fromLatin1(name);
    e.zi = QString::fromUtf8(zi);
    e.radical = 169;
    e.radicalZi = QStringLiteral("門");
    e.residualStrokes = 0;
    e.links = std::move(links);
    return e;
}

// 門 and 门 as the dictionary tool writes them, and 𠀋 outside the base plane.
QVector<VariantEntry> sample() {
    return {entry("9580", "門",
                  {{VariantEntry::Simplified, QStringLiteral("95e8")},
                   {VariantEntry::Semantic, QStringLiteral("95e8")}}),
            entry("95e8", "门", {{VariantEntry::Traditional, QStringLiteral("9580")}}),
            entry("2000b", "𠀋", {{VariantEntry::Shape, QStringLiteral("9580")}})};
}

QString pageText(const VariantSite& site, const QString& path) {
    const auto page = site.page(path);
    return page ? QString::fromUtf8(page->body) : QString();
}
} // namespace

class TestVariantSite : public QObject {
    Q_OBJECT
private slots:
    void characterPage();
    void homeAndIndexes();
    void notAPage_data();
    void notAPage();
    void dataFileRoundTrip();
    void dataFileRejectsMalformedLines_data();
    void dataFileRejectsMalformedLines();
    void answers_data();
    void answers();
};

void TestVariantSite::characterPage() {
    const VariantSite site(sample());
    // Page paths take their folder digit from the first character of the hex name: 9580 lies under
    // yiti9/fr9, and 2000b under yiti2/fr2.
    const QString html = pageText(site, QStringLiteral("/yiti9/fr9/fr9580.htm"));
    QVERIFY(html.contains(QStringLiteral("<meta charset=\"utf-8\">")));
    QVERIFY(html.contains(QStringLiteral("<h1 class=\"zi\">門</h1>")));
    QVERIFY(html.contains(QStringLiteral("U+9580")));
    // One row for 门 naming both relations, linking to its page.
    QVERIFY(html.contains(QStringLiteral("<th>简体、异体</th><td><a href=\"/yiti9/fr9/fr95e8.htm\">门</a>")));
    // 門 links to 95e8 twice, as simplified and as semantic, yet the page must hold one link to it:
    // the two relations fold into the single row checked above.
    QCOMPARE(html.count(QStringLiteral("fr95e8.htm")), 1);
    QVERIFY(html.contains(QStringLiteral("href=\"/index.htm\"")));
    QVERIFY(html.contains(QStringLiteral("href=\"/style.css\"")));
    // 门's page shows the Traditional label for its one link back to 9580.
    QVERIFY(
        pageText(site, QStringLiteral("/yiti9/fr9/fr95e8.htm")).contains(QStringLiteral("<th>繁体</th>")));
    // A name of five hex digits, outside the base plane, takes the same path rule and must still
    // give a page with its character and its Shape label.
    const QString beyond = pageText(site, QStringLiteral("/yiti2/fr2/fr2000b.htm"));
    QVERIFY(beyond.contains(QStringLiteral("<h1 class=\"zi\">𠀋</h1>")));
    QVERIFY(beyond.contains(QStringLiteral("<th>字形变体</th>")));
    // page() returns something that converts to false when there is no page, and otherwise carries
    // a body and a MIME type.
    QCOMPARE(site.page(QStringLiteral("/yiti9/fr9/fr9580.htm"))->mimeType,
             QByteArray("text/html; charset=utf-8"));
}

void TestVariantSite::homeAndIndexes() {
    const VariantSite site(sample());
    const QString index = pageText(site, QStringLiteral("/index.htm"));
    // The home page speaks to readers: what the window is for, never where the add-on listens.
    QVERIFY(index.contains(QStringLiteral("输入汉字：")));
    // The home page must name neither the loopback address, nor localhost, nor 端口, nor the
    // add-on's port number.
    for (const QString& technical : {QStringLiteral("127.0.0.1"), QStringLiteral("localhost"),
                                     QStringLiteral("端口"), QString::number(VariantAddOn::kPort)})
        QVERIFY2(!index.contains(technical), qPrintable(technical));
    QVERIFY(index.contains(QStringLiteral("href=\"/bs/169.htm\"")));
    // "/" must give exactly the same body as /index.htm.
    QCOMPARE(pageText(site, QStringLiteral("/")), index);
    const QString radical = pageText(site, QStringLiteral("/bs/169.htm"));
    // All three sample entries share radical 169, so this one radical page must link to every
    // character, 𠀋 included.
    QVERIFY(radical.contains(QStringLiteral("href=\"/yiti9/fr9/fr9580.htm\"")));
    QVERIFY(radical.contains(QStringLiteral("href=\"/yiti2/fr2/fr2000b.htm\"")));
    const auto css = site.page(QStringLiteral("/style.css"));
    QVERIFY(css);
    QCOMPARE(css->mimeType, QByteArray("text/css; charset=utf-8"));
    // pagePath takes the lowercase hex name and returns the path without its leading slash, so
    // callers add the "/".
    QCOMPARE(VariantSite::pagePath(QStringLiteral("2000b")), QStringLiteral("yiti2/fr2/fr2000b.htm"));
}

void TestVariantSite::notAPage_data() {
    QTest::addColumn<QString>("path");
    QTest::newRow("unknown name") << "/yiti9/fr9/fr9999.htm";
    // 9580 belongs under yiti9/fr9; the right file name under another folder digit is not a page.
    QTest::newRow("folder letter of another name") << "/yiti8/fr8/fr9580.htm";
    QTest::newRow("mixed folder letters") << "/yiti9/fr8/fr9580.htm";
    // Matching is case-sensitive: neither the extension nor the hex name is folded to lower case.
    QTest::newRow("upper case") << "/yiti9/fr9/fr9580.HTM";
    QTest::newRow("upper-case name") << "/yiti9/fr9/fr95E8.htm";
    QTest::newRow("dot dot") << "/yiti9/fr9/../fr9/fr9580.htm";
    QTest::newRow("dot dot to the root") << "/../index.htm";
    // Percent-encoded targets are not decoded into a page, whether they encode dots, a slash or a
    // plain letter.
    QTest::newRow("encoded dot dot") << "/%2e%2e/index.htm";
    QTest::newRow("encoded slash") << "/yiti9%2ffr9/fr9580.htm";
    QTest::newRow("encoded letter") << "/%69ndex.htm";
    QTest::newRow("backslash") << "/yiti9\\fr9\\fr9580.htm";
    QTest::newRow("double slash") << "//index.htm";
    QTest::newRow("no leading slash") << "index.htm";
    QTest::newRow("a file of the system") << "/etc/passwd";
    QTest::newRow("the data file") << "/variants/variants.txt";
    // A radical page exists only for a radical that has characters, and radical 0 is never one.
    QTest::newRow("radical without characters") << "/bs/1.htm";
    QTest::newRow("radical zero") << "/bs/0.htm";
    // Targets past a length limit are refused, with text added after a real page or with slashes
    // before one.
    QTest::newRow("over-long") << "/yiti9/fr9/fr9580.htm" + QString(60, QLatin1Char('a'));
    QTest::newRow("over-long, else a page") << QString(80, QLatin1Char('/')) + "index.htm";
    QTest::newRow("empty") << "";
}

void TestVariantSite::notAPage() {
    QFETCH(QString, path);
    // Each row builds a fresh site, so no row depends on another.
    const VariantSite site(sample());
    QVERIFY(!site.page(path));
}

void TestVariantSite::dataFileRoundTrip() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("variants.txt"));
    QString error;
    QVERIFY2(VariantDataFile::write(path, sample(), &error), qPrintable(error));
    QVector<VariantEntry> back;
    QVERIFY2(VariantDataFile::read(path, &back, &error), qPrintable(error));
    // Entries come back in the order they were written: 門 first and 𠀋 last.
    QCOMPARE(back.size(), 3);
    QCOMPARE(back[0].zi, QStringLiteral("門"));
    // Links compare equal as whole vectors, so both the relations and their order survive the
    // round trip.
    QCOMPARE(back[0].links, sample()[0].links);
    QCOMPARE(back[2].zi, QStringLiteral("𠀋"));
    QCOMPARE(back[2].radical, 169);
    // A missing file makes read() fail, and the error message names that file.
    QVERIFY(!VariantDataFile::read(dir.filePath(QStringLiteral("missing.txt")), &back, &error));
    QVERIFY(error.contains(QStringLiteral("missing.txt")));
}

void TestVariantSite::dataFileRejectsMalformedLines_data() {
    QTest::addColumn<QString>("line");
    // A line is tab-separated: name, character, radical, radical character, residual strokes, then
    // links, and the link field may be empty.
    QTest::newRow("too few fields") << "9580\t門\t169";
    // Apart from the name, this line is valid, so s followed by a hex name is an accepted link.
    QTest::newRow("name not hex") << "95g0\t門\t169\t門\t0\ts95e8";
    // A name must be hex only; anything else, such as a path, is refused, because names become
    // parts of page paths.
    QTest::newRow("name with a path") << "../9\t門\t169\t門\t0\t";
    QTest::newRow("unknown relation") << "9580\t門\t169\t門\t0\tq95e8";
    QTest::newRow("link name not hex") << "9580\t門\t169\t門\t0\ts..";
    QTest::newRow("radical not a number") << "9580\t門\tx\t門\t0\t";
}

void TestVariantSite::dataFileRejectsMalformedLines() {
    QFETCH(QString, line);
    VariantEntry e;
    QVERIFY(!VariantDataFile::parseLine(line, &e));
    // A formatted good entry still parses, so each failure above comes from that row's defect
    // alone.
    QVERIFY(VariantDataFile::parseLine(VariantDataFile::formatLine(sample()[0]), &e));
}

// The answers both of the add-on's servers give, from a request target as the channel carries it.
void TestVariantSite::answers_data() {
    QTest::addColumn<QByteArray>("target");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("mimeType");
    // The 64-character nonce passes while the 2-character one gets 400, so SiteAnswers checks the
    // nonce's length.
    const QByteArray nonce(64, 'a');
    QTest::newRow("page") << QByteArray("/yiti9/fr9/fr9580.htm") << 200
                          << QByteArray("text/html; charset=utf-8");
    QTest::newRow("a query on a page")
        << QByteArray("/index.htm?x=1") << 200 << QByteArray("text/html; charset=utf-8");
    // A proof answer is text/plain, and answers() compares its body with AddOnIdentity::proof over
    // the secret and this nonce.
    QTest::newRow("proof") << "/identity?nonce=" + nonce << 200 << QByteArray("text/plain");
    QTest::newRow("no nonce") << QByteArray("/identity") << 400 << QByteArray("application/x-empty");
    QTest::newRow("a short nonce") << QByteArray("/identity?nonce=ab") << 400
                                   << QByteArray("application/x-empty");
    // %3F is not read as the start of a query: the whole target is one path, which names no page
    // and gets the 404 page.
    QTest::newRow("the query encoded into the path")
        << "/identity%3Fnonce=" + nonce << 404 << QByteArray("text/html; charset=utf-8");
    QTest::newRow("identity spelled encoded")
        << "/%69dentity?nonce=" + nonce << 404 << QByteArray("text/html; charset=utf-8");
    QTest::newRow("an encoded dot") << QByteArray("/yiti9/%2e%2e/index.htm") << 404
                                    << QByteArray("text/html; charset=utf-8");
}

void TestVariantSite::answers() {
    QFETCH(QByteArray, target);
    QFETCH(int, status);
    QFETCH(QByteArray, mimeType);
    const VariantSite site(sample());
    const QByteArray secret(64, 's');
    // The target goes in as raw bytes, exactly as the channel carries it, with no decoding
    // beforehand.
    const ChannelAnswer answer = SiteAnswers(&site, secret).answer(target);
    QCOMPARE(answer.status, status);
    QCOMPARE(answer.mimeType, mimeType);
    // Only proof answers are text/plain; every 404 body must carry the Chinese "no such page"
    // text.
    if (mimeType == "text/plain")
        QCOMPARE(answer.body, AddOnIdentity::proof(secret, QByteArray(64, 'a')));
    else if (status == 404)
        QVERIFY(answer.body.contains("没有这一页"));
}

// No QApplication is made: these tests need only pages, answers and files.
QTEST_APPLESS_MAIN(TestVariantSite)
#include "tst_variantsite.moc"
