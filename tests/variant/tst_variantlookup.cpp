// The variant window's rules without the window: page paths, trimming, the new-window rule,
// the not-found message, what the pane may load, and the window's fit on small screens.
#include "AddOnRequestGuard.h"
#include "AddOnScheme.h"
#include "VariantLookup.h"
#include "VariantWindowFit.h"

#include <QtTest>

// QTest::addColumn and QFETCH need the enum registered as a metatype before it can serve as a
// column type.
Q_DECLARE_METATYPE(VariantLookup::NewWindowTarget)

class TestVariantLookup : public QObject {
    Q_OBJECT
private slots:
    void pagePath_data();
    void pagePath();
    void trimmed_data();
    void trimmed();
    void newWindow_data();
    void newWindow();
    void notFoundMessage();
    void requestGuard_data();
    void requestGuard();
    void channelPath_data();
    void channelPath();
    void clientSize_data();
    void clientSize();
    void frameLargerThanGuessed_data();
    void frameLargerThanGuessed();
    void navigationButtons_data();
    void navigationButtons();
};

// As the rows show, names are lower-cased, and any name containing "fu" keeps its own file name
// under a "fu" folder keyed by its third character. Other names get "fr" added in front and are
// keyed by their first character.
void TestVariantLookup::pagePath_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("path");
    QTest::newRow("fr") << "b00123"
                        << "yitib/frb/frb00123.htm";
    // Lower-casing happens before anything else, so "B00123" and "b00123" give the same path.
    QTest::newRow("upper case lowered first") << "B00123"
                                              << "yitib/frb/frb00123.htm";
    QTest::newRow("fu") << "fu00123"
                        << "yiti0/fu0/fu00123.htm";
    QTest::newRow("FU in upper case") << "FU00123"
                                      << "yiti0/fu0/fu00123.htm";
    // "abfu1" contains "fu" at index 2, so it goes to the fu branch. Its third character, 'f',
    // picks the folders: yitif and fuf.
    QTest::newRow("fu further in") << "abfu1"
                                   << "yitif/fuf/abfu1.htm";
    // Since "fu" has no third character, the key is empty and the folders become bare "yiti" and
    // "fu".
    QTest::newRow("fu shorter than three") << "fu"
                                           << "yiti/fu/fu.htm";
    QTest::newRow("our code-point names") << "9580"
                                          << "yiti9/fr9/fr9580.htm";
    QTest::newRow("five hex digits") << "2000b"
                                     << "yiti2/fr2/fr2000b.htm";
    // Only ASCII letters are lowered, so 'Ä' passes through unchanged into all three parts of the
    // path.
    QTest::newRow("only ASCII letters lowered") << "Ä1"
                                                << "yitiÄ/frÄ/frÄ1.htm";
    // An empty name gives empty keys, so the rows expect "yiti/fr/fr.htm" and not an error.
    QTest::newRow("empty") << ""
                           << "yiti/fr/fr.htm";
}

void TestVariantLookup::pagePath() {
    QFETCH(QString, name);
    QFETCH(QString, path);
    QCOMPARE(VariantLookup::pagePath(name), path);
}

// Trimming removes characters with codes up to 32 from both ends only. Spaces between characters
// stay.
void TestVariantLookup::trimmed_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("spaces only") << "   "
                                 << "";
    QTest::newRow("controls and spaces") << "\t 門\r\n "
                                         << "門";
    QTest::newRow("inner space kept") << " 門 门 "
                                      << "門 门";
    // U+3000 is above 32, so it is kept at the start even though it displays as a space.
    QTest::newRow("ideographic space is above 32") << "\u3000門"
                                                   << "\u3000門";
}

void TestVariantLookup::trimmed() {
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(VariantLookup::trimmed(text), expected);
}

// Given the status-bar text of a link that asks for a new window, newWindowTarget chooses where
// that link goes.
void TestVariantLookup::newWindow_data() {
    using Target = VariantLookup::NewWindowTarget;
    QTest::addColumn<QString>("status");
    QTest::addColumn<Target>("target");
    // Only the add-on's scheme with the host "site" opens in the pane. The same scheme with any
    // other host goes nowhere.
    QTest::newRow("the add-on's page") << "qingwu-variants://site/yiti9/fr9/fr9580.htm" << Target::Pane;
    QTest::newRow("another host of its scheme") << "qingwu-variants://other/index.htm" << Target::Nowhere;
    // The add-on's own HTTP port serves whoever holds it; the pane never shows it.
    QTest::newRow("the add-on's port")
        << "http://127.0.0.1:8868/yiti9/fr9/fr9580.htm" << Target::DesktopBrowser;
    QTest::newRow("another port") << "http://127.0.0.1:8869/" << Target::DesktopBrowser;
    QTest::newRow("the maker's site") << "http://www.qingwu.example/zidian/" << Target::DesktopBrowser;
    QTest::newRow("https") << "https://example.org/" << Target::DesktopBrowser;
    // The app's own local pages, file URLs and script URLs never open a new window.
    QTest::newRow("a local page") << "qingwu-page://local/html/readme.html" << Target::Nowhere;
    QTest::newRow("a file") << "file:///etc/passwd" << Target::Nowhere;
    QTest::newRow("script") << "javascript:alert(1)" << Target::Nowhere;
    // Text with no scheme goes nowhere, even though it looks like a web address.
    QTest::newRow("no host") << "qingwu.example/zidian/" << Target::Nowhere;
    QTest::newRow("empty status text") << "" << Target::Nowhere;
}

void TestVariantLookup::newWindow() {
    QFETCH(QString, status);
    QFETCH(VariantLookup::NewWindowTarget, target);
    QCOMPARE(VariantLookup::newWindowTarget(status), target);
}

// The message uses bare carriage returns as line breaks. The checks below forbid line feeds in it.
void TestVariantLookup::notFoundMessage() {
    QCOMPARE(VariantLookup::notFoundMessage(QStringLiteral("江")),
             QStringLiteral("「江」在异体字字典中没有页面：字典只收有异体字的汉字。\r\r"
                            "点“主页”，可从首页的部首索引浏览字典所收的全部汉字。\r"));
    // With no character to name, the message opens with a generic phrase in place of the quoted
    // character.
    const QString spaces = VariantLookup::notFoundMessage(QString());
    QVERIFY(spaces.startsWith(QStringLiteral("这个字在异体字字典中没有页面")));
    for (const QString& message : {spaces, VariantLookup::notFoundMessage(QStringLiteral("江"))}) {
        QVERIFY(!message.contains(QLatin1Char('\n')));
        QVERIFY(!message.contains(QStringLiteral("笔画索引")));
    }
}

// allows() takes the URL, whether the add-on has proved its identity, and whether the load is for
// the main frame.
void TestVariantLookup::requestGuard_data() {
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("trusted");
    QTest::addColumn<bool>("mainFrame");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("the add-on, proved") << "qingwu-variants://site/index.htm" << true << true << true;
    // Once the add-on is proved, its own subresources on "site" are allowed, not just main-frame
    // pages.
    QTest::newRow("its style sheet") << "qingwu-variants://site/style.css" << true << false << true;
    QTest::newRow("the add-on, not proved") << "qingwu-variants://site/index.htm" << false << true << false;
    QTest::newRow("another host of its scheme") << "qingwu-variants://x/index.htm" << true << true << false;
    // The add-on's scheme is allowed only with host "site", no port and no user. Each of these
    // rows changes one of those and is refused.
    QTest::newRow("its scheme with a port") << "qingwu-variants://site:1/index.htm" << true << true << false;
    QTest::newRow("its scheme with a user") << "qingwu-variants://a@site/index.htm" << true << true << false;
    // Every http, https and ws address is refused in the pane, including the add-on's own loopback
    // port.
    QTest::newRow("the add-on's port") << "http://127.0.0.1:8868/index.htm" << true << true << false;
    QTest::newRow("localhost") << "http://localhost:8868/index.htm" << true << true << false;
    QTest::newRow("[::1]") << "http://[::1]:8868/index.htm" << true << true << false;
    QTest::newRow("another port") << "http://127.0.0.1:8869/x.png" << true << false << false;
    QTest::newRow("https") << "https://127.0.0.1:8868/index.htm" << true << true << false;
    QTest::newRow("with a user") << "http://a@127.0.0.1:8868/index.htm" << true << true << false;
    QTest::newRow("a local page") << "qingwu-page://local/html/style.css" << true << false << false;
    QTest::newRow("a file") << "file:///etc/passwd" << true << true << false;
    QTest::newRow("the web") << "http://example.org/" << true << true << false;
    QTest::newRow("web socket") << "ws://127.0.0.1:8868/" << true << false << false;
    // In these rows a data: URL is allowed only as a main-frame load while the add-on is unproved.
    // As a subresource of a proved page it is refused.
    QTest::newRow("our own message") << "data:text/html,<p>x" << false << true << true;
    QTest::newRow("data in a page") << "data:image/png;base64,AAAA" << true << false << false;
}

void TestVariantLookup::requestGuard() {
    QFETCH(QString, url);
    QFETCH(bool, trusted);
    QFETCH(bool, mainFrame);
    QFETCH(bool, allowed);
    QCOMPARE(AddOnRequestGuard::allows(QUrl(url), trusted, mainFrame), allowed);
}

// What the pane's scheme sends on the channel for an address: its path and query as encoded, and
// nothing for an address off the add-on's site.
void TestVariantLookup::channelPath_data() {
    QTest::addColumn<QString>("url");
    QTest::addColumn<QByteArray>("path");
    QTest::newRow("page") << "qingwu-variants://site/yiti9/fr9/fr9580.htm"
                          << QByteArray("/yiti9/fr9/fr9580.htm");
    QTest::newRow("no path") << "qingwu-variants://site" << QByteArray("/");
    QTest::newRow("query kept, fragment not")
        << "qingwu-variants://site/identity?nonce=ab#x" << QByteArray("/identity?nonce=ab");
    // The path stays in its encoded form, so %2F is not decoded into a slash the server would
    // split on.
    QTest::newRow("encoded slash kept") << "qingwu-variants://site/a%2Fb.htm" << QByteArray("/a%2Fb.htm");
    QTest::newRow("non-ASCII encoded")
        << QString::fromUtf8("qingwu-variants://site/門.htm") << QByteArray("/%E9%96%80.htm");
    // An empty result means nothing is sent on the channel for that address.
    QTest::newRow("another host") << "qingwu-variants://other/index.htm" << QByteArray();
    QTest::newRow("with a user") << "qingwu-variants://u@site/index.htm" << QByteArray();
    QTest::newRow("the HTTP port") << "http://127.0.0.1:8868/index.htm" << QByteArray();
}

void TestVariantLookup::channelPath() {
    QFETCH(QString, url);
    QFETCH(QByteArray, path);
    QCOMPARE(AddOnScheme::channelPath(QUrl(url)), path);
}

void TestVariantLookup::clientSize_data() {
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QSize>("expected");
    const QMargins frame(4, 30, 4, 4);
    // When the screen is large enough, the client gets the design size of 1089x663.
    QTest::newRow("large screen: the design size") << QRect(0, 0, 1920, 1050) << QSize(1089, 663);
    // 1089 + 4 + 4 = 1097 fits within 1366, and 663 + 30 + 4 = 697 fits within 740, so the design
    // size is kept.
    QTest::newRow("1366x768 at 1.0") << QRect(0, 0, 1366, 740) << QSize(1089, 663);
    // 1600x1000 at 1.5 is 1067x667 in the toolkit's pixels, a panel taking some height.
    QTest::newRow("1600x1000 at 1.5") << QRect(0, 0, 1067, 640) << QSize(1059, 606);
    // 800 - 8 = 792 is below the narrowest client width, so the width is raised to that minimum
    // (981 in this row). 150 - 34 = 116 is below 200, so the height becomes 200. The window may
    // then extend past the screen.
    QTest::newRow("smaller than the minimum") << QRect(0, 0, 800, 150) << QSize(981, 200);
}

void TestVariantLookup::clientSize() {
    QFETCH(QRect, available);
    QFETCH(QSize, expected);
    // The minimum size passed in is the narrowest client width by a height of 200, which is the
    // same minimum the frame test uses.
    QCOMPARE(VariantWindowFit::clientSize(available, QMargins(4, 30, 4, 4),
                                          QSize(VariantWindowFit::kNarrowestClientWidth, 200)),
             expected);
}

// The client is sized with the frame guessed from the main window's; the window manager may then
// draw a deeper one (a bottom handle, a title bar rounded up at 1.5). What the real frame reaches
// past the screen comes off the client, so that the frame ends at the screen's edge at most.
void TestVariantLookup::frameLargerThanGuessed_data() {
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QMargins>("guessed");
    QTest::addColumn<QMargins>("drawn");
    QTest::addColumn<QSize>("overflow");
    // 1600x1000 at 1.5, a pixel kept in hand: the bottom handle was not in the guess.
    QTest::newRow("1600x1000 at 1.5, handle unguessed")
        << QRect(1, 1, 1064, 664) << QMargins(1, 13, 1, 0) << QMargins(1, 14, 1, 4) << QSize(0, 5);
    QTest::newRow("guessed right") << QRect(1, 1, 1064, 664) << QMargins(1, 14, 1, 4) << QMargins(1, 14, 1, 4)
                                   << QSize(0, 0);
    QTest::newRow("a smaller frame than guessed")
        << QRect(1, 1, 1064, 664) << QMargins(8, 40, 8, 8) << QMargins(1, 14, 1, 4) << QSize(0, 0);
    // Large enough for the design size: nothing reaches past.
    QTest::newRow("1366x768") << QRect(0, 0, 1366, 768) << QMargins(0, 0, 0, 0) << QMargins(1, 20, 1, 5)
                              << QSize(0, 0);
}

void TestVariantLookup::frameLargerThanGuessed() {
    QFETCH(QRect, available);
    QFETCH(QMargins, guessed);
    QFETCH(QMargins, drawn);
    QFETCH(QSize, overflow);
    const QSize client =
        VariantWindowFit::clientSize(available, guessed, QSize(VariantWindowFit::kNarrowestClientWidth, 200));
    // grownBy adds the drawn margins to the client to get the outer size the window manager
    // produces.
    const QSize frame = client.grownBy(drawn);
    QCOMPARE(VariantWindowFit::overflow(available, frame), overflow);
    // After the overflow is taken off, the frame must fit the available size in both directions;
    // expandedTo leaves the size unchanged only when the frame is no larger.
    QVERIFY(available.size().expandedTo(frame - overflow) == available.size());
}

void TestVariantLookup::navigationButtons_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<QVector<int>>("lefts");
    // At the design width and above, the buttons keep fixed left edges and do not spread out.
    QTest::newRow("design") << 582 << QVector<int>{35, 140, 240, 360, 475};
    QTest::newRow("wider") << 782 << QVector<int>{35, 140, 240, 360, 475};
    // At the narrowest width the buttons are packed 8 pixels apart: 8 + 73 + 8 = 89, and 170 + 93
    // + 8 = 271. Below that width the same positions are used.
    QTest::newRow("narrowest") << 474 << QVector<int>{8, 89, 170, 271, 372};
    QTest::newRow("narrower still") << 300 << QVector<int>{8, 89, 170, 271, 372};
}

void TestVariantLookup::navigationButtons() {
    QFETCH(int, width);
    QFETCH(QVector<int>, lefts);
    QCOMPARE(VariantWindowFit::navigationButtonLefts(width), lefts);
    // At every width from the narrowest up the buttons keep their order, do not overlap (73,
    // 73, 93, 93 and 93 pixels wide) and end inside the frame.
    const int widths[] = {73, 73, 93, 93, 93};
    // The sweep runs over every width from the narrowest navigation width up to 700, covering the
    // range between the two fixed layouts.
    for (int w = VariantWindowFit::kNarrowestNavigationWidth; w <= 700; ++w) {
        const QVector<int> l = VariantWindowFit::navigationButtonLefts(w);
        for (int i = 1; i < 5; ++i)
            QVERIFY(l[i] >= l[i - 1] + widths[i - 1]);
        // The last button, 93 pixels wide, must end at least 2 pixels inside the given width.
        QVERIFY(l[4] + widths[4] <= w - 2);
    }
}

QTEST_APPLESS_MAIN(TestVariantLookup)
#include "tst_variantlookup.moc"
