/*
 * Tests LocalPages, which maps local files to a custom page scheme and back and builds the
 * Content-Security-Policy for such pages. The tests also cover inserting that policy as a meta tag
 * after any byte order mark and document type, choosing a content type from a file suffix, and
 * deciding which file a page address may serve. servedFile is checked against a real tree in a
 * temporary folder, which includes symbolic links, so that test needs a file system that can
 * create links.
 */
#include "LocalPages.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Parent folders are made first so nested names can be created. If the open fails, QVERIFY records
// the failure and returns from this helper only.
void touch(const QString& path) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    file.write("x");
}
} // namespace

class TestLocalPages : public QObject {
    Q_OBJECT
private slots:
    void urlRoundTrip_data();
    void urlRoundTrip();
    void policyNamesOnlyTheProgramsFolders();
    void pictureSources_data();
    void pictureSources();
    void policyGoesBeforeTheContent_data();
    void policyGoesBeforeTheContent();
    void contentType_data();
    void contentType();
    void servedFile_data();
    void servedFile();
};

void TestLocalPages::urlRoundTrip_data() {
    QTest::addColumn<QUrl>("file");
    QTest::newRow("plain") << QUrl::fromLocalFile("/opt/qingwu/tmp/3.html");
    QTest::newRow("spaces and Han") << QUrl::fromLocalFile("/home/u/青梧 字匣/tmp/3.html");
    // "#", "%20" and "?" belong to the file name here. They must stay in the path and not become a
    // fragment, an escape or a query.
    QTest::newRow("url-like characters") << QUrl::fromLocalFile("/tmp/a#b%20c?/tmp/1.html");
    QUrl withQuery = QUrl::fromLocalFile("/opt/qingwu/tmp/2.html");
    withQuery.setQuery("k=1&z=%E5%AD%97");
    withQuery.setFragment("top");
    // The round trip below compares the whole URL, so the query and fragment must survive pageUrl
    // and fileUrl too.
    QTest::newRow("query and fragment") << withQuery;
}

void TestLocalPages::urlRoundTrip() {
    QFETCH(QUrl, file);
    const QUrl page = LocalPages::pageUrl(file);
    QVERIFY(LocalPages::isPageUrl(page));
    QCOMPARE(page.host(), QString::fromLatin1(LocalPages::host));
    // Only the scheme and host change; the file's path is carried over as it is.
    QCOMPARE(page.path(), file.path());
    // Through the engine's text form and back.
    QCOMPARE(LocalPages::fileUrl(QUrl(page.toString(QUrl::FullyEncoded))), file);
    // Other addresses pass unchanged.
    const QUrl web("http://example.invalid/a?b");
    QCOMPARE(LocalPages::pageUrl(web), web);
    QCOMPARE(LocalPages::fileUrl(web), web);
}

void TestLocalPages::policyNamesOnlyTheProgramsFolders() {
    // The policy depends only on the program folder, taken as the folder above the page's folder.
    // Pages in tmp and in html of /opt/qingwu therefore give the same text.
    const QString policy = LocalPages::policy("/opt/qingwu/tmp/3.html", {});
    QCOMPARE(LocalPages::policy("/opt/qingwu/html/readme.html", {}), policy);
    const QString html = "qingwu-page://local/opt/qingwu/html/";
    const QString glyphs = "qingwu-page://local/opt/qingwu/hanzi/";
    // The directives are compared as an ordered list, so their order is part of the expected
    // policy.
    const QStringList directives = policy.split("; ");
    QCOMPARE(directives,
             QStringList({"default-src 'none'", "script-src 'unsafe-inline' " + html,
                          "style-src 'unsafe-inline' " + html, "font-src " + html,
                          "img-src " + html + " " + glyphs, "base-uri 'none'", "form-action 'none'"}));
}

void TestLocalPages::pictureSources_data() {
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("source");
    QTest::newRow("web server") << "http://img.example.invalid/zi/"
                                << "http://img.example.invalid/zi/";
    QTest::newRow("https with port") << "https://img.example.invalid:8443/"
                                     << "https://img.example.invalid:8443/";
    QTest::newRow("local folder") << "/srv/pictures/"
                                  << "qingwu-page://local/srv/pictures/";
    // An escape in a file URL stays escaped in the source, and a closing slash is added.
    QTest::newRow("local folder URL") << "file:///srv/pic%20s"
                                      << "qingwu-page://local/srv/pic%20s/";
    // Text that would end the directive or add a source of its own stays encoded in the address.
    QTest::newRow("separators") << "http://img.example.invalid/a;b,c'd/"
                                << "http://img.example.invalid/a%3Bb%2Cc%27d/";
    // An empty expected source means the whole policy must equal the bare one, not just its
    // img-src directive.
    QTest::newRow("not a valid address") << "http://img.example.invalid/a b/" << QString();
    QTest::newRow("other scheme") << "ftp://img.example.invalid/" << QString();
    QTest::newRow("javascript") << "javascript:alert(1)" << QString();
    // As seen from the page file's folder.
    QTest::newRow("program folder from the pages") << "../"
                                                   << "qingwu-page://local/p/";
    // Resolved against /p/tmp, the page's folder: "../pictures/zi2" becomes /p/pictures/zi2, then
    // gets a closing slash.
    QTest::newRow("relative") << "../pictures/zi2"
                              << "qingwu-page://local/p/pictures/zi2/";
    QTest::newRow("empty") << QString() << QString();
}

void TestLocalPages::pictureSources() {
    QFETCH(QString, given);
    QFETCH(QString, source);
    const QString bare = LocalPages::policy("/p/tmp/1.html", {});
    const QString policy = LocalPages::policy("/p/tmp/1.html", {given});
    if (source.isEmpty()) {
        QCOMPARE(policy, bare);
        return;
    }
    const QString imgSources = policy.split("; ").filter(QRegularExpression("^img-src ")).value(0);
    // img-src always lists the keyword, the html folder and the glyph folder first. mid(3)
    // therefore leaves only the added sources, which must be exactly the one expected.
    QCOMPARE(imgSources.split(' ').mid(3), QStringList{source});
}

void TestLocalPages::policyGoesBeforeTheContent_data() {
    QTest::addColumn<QByteArray>("html");
    QTest::addColumn<QByteArray>("before");
    QTest::newRow("entry page with BOM and document type")
        << QByteArray("\xEF\xBB\xBF<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\">\r\n<html><head>")
        << QByteArray("\xEF\xBB\xBF<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\">");
    QTest::newRow("lower case, leading blank")
        << QByteArray("\n <!doctype html><body>x") << QByteArray("\n <!doctype html>");
    // With neither a byte order mark nor a document type, the tag goes at the very start.
    QTest::newRow("body only") << QByteArray("<body><script>1</script>") << QByteArray();
    QTest::newRow("BOM, no document type") << QByteArray("\xEF\xBB\xBF<p>x") << QByteArray("\xEF\xBB\xBF");
    QTest::newRow("empty") << QByteArray() << QByteArray();
}

void TestLocalPages::policyGoesBeforeTheContent() {
    QFETCH(QByteArray, html);
    QFETCH(QByteArray, before);
    const QString policy = LocalPages::policy("/p/tmp/1.html", {});
    // The policy is HTML-escaped so that nothing in it can close the attribute's double quotes.
    const QByteArray meta =
        "<meta http-equiv=\"Content-Security-Policy\" content=\"" + policy.toHtmlEscaped().toUtf8() + "\">";
    QCOMPARE(LocalPages::withPolicy(html, policy), before + meta + html.mid(before.size()));
}

void TestLocalPages::contentType_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("type");
    QTest::newRow("page") << "/p/tmp/1.html" << QByteArray("text/html;charset=utf-8");
    QTest::newRow("upper case") << "/p/html/README.HTM" << QByteArray("text/html;charset=utf-8");
    QTest::newRow("style") << "/p/html/style.css" << QByteArray("text/css");
    QTest::newRow("script") << "/p/html/strokes.js" << QByteArray("text/javascript");
    QTest::newRow("glyph") << "/p/hanzi/1.png" << QByteArray("image/png");
    QTest::newRow("settings") << "/p/qingwu.ini" << QByteArray();
    QTest::newRow("dictionary") << "/p/hanzi.dbx" << QByteArray();
    QTest::newRow("no suffix") << "/etc/passwd" << QByteArray();
    // Suffixes outside the served set, .svg among them, give an empty type.
    QTest::newRow("drawing with scripts") << "/p/html/a.svg" << QByteArray();
}

void TestLocalPages::contentType() {
    QFETCH(QString, path);
    QFETCH(QByteArray, type);
    QCOMPARE(LocalPages::contentType(path), type);
}

// Only files of the program folder's own folders are served, judged on the path decoded once and
// on the file it resolves to. "P" stands for the program folder, "T" for the folder above it.
void TestLocalPages::servedFile_data() {
    QTest::addColumn<QString>("encodedPath");
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("file"); // empty: refused
    const QString local = QString::fromLatin1(LocalPages::host);
    QTest::newRow("page") << "P/tmp/1.html" << local << "P/tmp/1.html";
    QTest::newRow("style sheet") << "P/html/style.css" << local << "P/html/style.css";
    QTest::newRow("glyph") << "P/hanzi/1.png" << local << "P/hanzi/1.png";
    QTest::newRow("image-only picture") << "P/zi2/90001.png" << local << "P/zi2/90001.png";
    QTest::newRow("encoded Han, decoded once") << "P/tmp/%E5%AD%97.html" << local << "P/tmp/字.html";
    // %25 is decoded once to "%", so the served file is literally named "a%2fb.html". A second
    // decoding would turn "%2f" into a slash.
    QTest::newRow("encoded percent stays a percent") << "P/tmp/a%252fb.html" << local << "P/tmp/a%2fb.html";
    // A link that stays inside the folders is served as the file it resolves to.
    QTest::newRow("link inside the folders") << "P/html/inside.html" << local << "P/tmp/1.html";
    // Only files in the program folder's subfolders are served, not files in the folder itself.
    QTest::newRow("program folder itself") << "P/secret.html" << local << QString();
    QTest::newRow("settings") << "P/html/../qingwu.ini" << local << QString();
    QTest::newRow("outside") << "T/secret.html" << local << QString();
    // After one decoding, "..%2f" leaves a literal slash inside a name, and that name must not
    // climb out of html.
    QTest::newRow("encoded slash") << "P/html/..%2f..%2fsecret.html" << local << QString();
    QTest::newRow("encoded slash, upper case") << "P/html/..%2F..%2Fsecret.html" << local << QString();
    QTest::newRow("encoded backslash") << "P/html/..%5c..%5csecret.html" << local << QString();
    QTest::newRow("encoded dots") << "P/html/%2e%2e/secret.html" << local << QString();
    QTest::newRow("encoded NUL") << "P/tmp/1.html%00.png" << local << QString();
    // The link's own name lies inside tmp, but its target lies outside, so it is refused.
    QTest::newRow("link out of the folders") << "P/tmp/out.html" << local << QString();
    QTest::newRow("folder") << "P/tmp" << local << QString();
    QTest::newRow("missing") << "P/tmp/2.html" << local << QString();
    // The right path under a host other than LocalPages::host is refused.
    QTest::newRow("other host") << "P/tmp/1.html"
                                << "elsewhere" << QString();
}

void TestLocalPages::servedFile() {
    QFETCH(QString, encodedPath);
    QFETCH(QString, host);
    QFETCH(QString, file);
    QTemporaryDir temp;
    QVERIFY(temp.isValid());
    // The canonical path makes the expected names match files resolved through any link in the
    // temporary folder's own path.
    const QString outer = QFileInfo(temp.path()).canonicalFilePath();
    const QString program = outer + "/p";
    for (const char* name : {"tmp/1.html", "tmp/字.html", "tmp/a%2fb.html", "html/style.css", "hanzi/1.png",
                             "zi2/90001.png", "secret.html", "qingwu.ini"})
        touch(program + '/' + QString::fromUtf8(name));
    touch(outer + "/secret.html");
    // QFile::link takes the target first: out.html points above the program folder, and
    // inside.html points to tmp/1.html.
    QVERIFY(QFile::link(outer + "/secret.html", program + "/tmp/out.html"));
    QVERIFY(QFile::link(program + "/tmp/1.html", program + "/html/inside.html"));

    // Replaces the row's leading "P" or "T" with the program folder or the folder above it.
    const auto expand = [&](const QString& path) {
        return (path.startsWith('T') ? outer : program) + path.mid(1);
    };
    const QString encoded =
        QString::fromLatin1(QUrl::toPercentEncoding(expand(encodedPath.left(1)), "/")) + encodedPath.mid(1);
    const QUrl url(QStringLiteral("%1://%2").arg(QLatin1String(LocalPages::scheme), host) + encoded);
    QVERIFY2(url.isValid(), qPrintable(url.errorString()));
    const std::optional<LocalPages::ServedFile> served = LocalPages::servedFile(url, program);
    if (file.isEmpty()) {
        QVERIFY2(!served, qPrintable(url.toString(QUrl::FullyEncoded)));
        return;
    }
    QVERIFY2(served, qPrintable(url.toString(QUrl::FullyEncoded)));
    QCOMPARE(served->file, expand(file));
    // The page's policy is made for the path as the address names it.
    QCOMPARE(served->path, QUrl::fromPercentEncoding(encoded.toLatin1()));
}

QTEST_GUILESS_MAIN(TestLocalPages)
#include "tst_localpages.moc"
