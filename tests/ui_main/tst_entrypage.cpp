/*
 * Checks how entry pages are put together and stored. It tests EntryPage's composition and its key
 * and address helpers, ZhuyinChoice's file-backed choice, and PageFiles, which writes numbered
 * pages into tmp/ under the current directory, in a ring of 50. sample() supplies a fixed 江 page,
 * so each test varies only the body or one field. withoutHead cuts off documentHead so that
 * comparisons see only the composed body. The PageFiles tests switch the current directory to a
 * temporary one first, because the writes use the relative tmp/ path.
 */
#include "EntryPage.h"
#include "PageFiles.h"
#include "PageTemplate.h"
#include "ZhuyinChoice.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using namespace EntryPage;

class TestEntryPage : public QObject {
    Q_OBJECT
private slots:
    void indexedReplacementsInOrder();
    void insertedTextIsNotRescanned();
    void siteLinks_data();
    void siteLinks();
    void explanationOnlyWhenPresent();
    void zhuyinChoiceMarksTheSection_data();
    void zhuyinChoiceMarksTheSection();
    void zhuyinChoiceFollowsTheButtonAndLasts();
    void zdkeyByIdRange_data();
    void zdkeyByIdRange();
    void pictureFolderById_data();
    void pictureFolderById();
    void pageLinkById_data();
    void pageLinkById();
    void defaultTemplateFilled();
    void pageFileBytes();
    void fiftyOnePagesWrap();
    void missingTmpFolder();
};

namespace {
// Fixed inputs for composeIndexed. Id 7776 gives ../hanzi/7776.png for {{tupian}}, 6C5F fills
// {{ucode}}, website turns site-relative links into full ones, and links into variantSite are
// rewritten.
IndexedPage sample(const QString& body) {
    IndexedPage p;
    p.id = QStringLiteral("7776");
    p.character = QStringLiteral("江");
    p.codePoint = QStringLiteral("6C5F");
    p.body = body;
    p.website = QStringLiteral("http://site.example/");
    p.variantSite = QStringLiteral("http://yiti.example/");
    return p;
}
// Assumes the page starts with documentHead and cuts off exactly that many characters.
QString withoutHead(const QString& page) {
    return page.mid(documentHead().size());
}
} // namespace

// Every occurrence of a placeholder is replaced, so both {{tupian}} images get the picture. {{zi}}
// is wrapped in a zi2 span, and the names are case-sensitive, so {{ZI}} stays. The head has four
// CRLFs and ends with </head>, so the body follows it with no line break.
void TestEntryPage::indexedReplacementsInOrder() {
    const QString page = composeIndexed(sample(
        QStringLiteral("<b>{{zi}}</b>{{ucode}}<img src=\"{{tupian}}\"><img src=\"{{tupian}}\">{{ZI}}")));
    QVERIFY(page.startsWith(QStringLiteral("<!DOCTYPE HTML PUBLIC")));
    QCOMPARE(documentHead().count(QStringLiteral("\r\n")), 4);
    QVERIFY(documentHead().endsWith(QStringLiteral("</head>")));
    QCOMPARE(withoutHead(page),
             QStringLiteral("<b><span class=\"zi2\">江</span></b>6C5F<img src=\"../hanzi/7776.png\">"
                            "<img src=\"../hanzi/7776.png\">{{ZI}}"));
}

void TestEntryPage::insertedTextIsNotRescanned() {
    // A character whose text looks like a placeholder is inserted once and left as it is by its
    // own replacement; later replacements run over the whole text in their order.
    IndexedPage p = sample(QStringLiteral("{{zi}}|{{ucode}}"));
    p.character = QStringLiteral("{{zi}}");
    // Trace: {{zi}} inserts a span around the literal text "{{zi}}", which is not replaced again.
    // {{ucode}} inserts "{{tupian}}", and the later {{tupian}} step turns that into
    // ../hanzi/7776.png. So {{ucode}} runs before {{tupian}}.
    p.codePoint = QStringLiteral("{{tupian}}");
    QCOMPARE(withoutHead(composeIndexed(p)),
             QStringLiteral("<span class=\"zi2\">{{zi}}</span>|../hanzi/7776.png"));
}

// Only a double-quoted, lower-case href that starts with "/" gets the website in front; relative,
// single-quoted and upper-case links stay as they are. An href that begins with the variant site
// keeps its path, here a.htm, under the rewritten scheme.
void TestEntryPage::siteLinks_data() {
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("expected");
    QTest::newRow("site-relative") << QStringLiteral("<a href=\"/kangxi/1.html\">")
                                   << QStringLiteral("<a href=\"http://site.example/kangxi/1.html\">");
    QTest::newRow("relative") << QStringLiteral("<a href=\"kangxi/1.html\">")
                              << QStringLiteral("<a href=\"kangxi/1.html\">");
    QTest::newRow("single quotes") << QStringLiteral("<a href='/kangxi/1.html'>")
                                   << QStringLiteral("<a href='/kangxi/1.html'>");
    QTest::newRow("capitals") << QStringLiteral("<a HREF=\"/kangxi/1.html\">")
                              << QStringLiteral("<a HREF=\"/kangxi/1.html\">");
    QTest::newRow("variant site") << QStringLiteral("<a href=\"http://yiti.example/a.htm\">")
                                  << QStringLiteral("<a href=\"qingwu-variants://site/a.htm\">");
}

void TestEntryPage::siteLinks() {
    QFETCH(QString, body);
    QFETCH(QString, expected);
    QCOMPARE(withoutHead(composeIndexed(sample(body))), expected);
}

// Without hasJb every {{jb}} stays. With it, each one becomes the explanation with CRLF turned
// into <br> and </p> appended. A lone \n is kept, so "大河。\r\n长江。\n" becomes "大河。<br>长江。\n</p>".
void TestEntryPage::explanationOnlyWhenPresent() {
    IndexedPage p = sample(QStringLiteral("<p>{{jb}}<p>{{jb}}"));
    QCOMPARE(withoutHead(composeIndexed(p)), QStringLiteral("<p>{{jb}}<p>{{jb}}"));
    p.jb = QStringLiteral("大河。\r\n长江。\n");
    p.hasJb = true;
    QCOMPARE(withoutHead(composeIndexed(p)),
             QStringLiteral("<p>大河。<br>长江。\n</p><p>大河。<br>长江。\n</p>"));
    QVERIFY(isBlank(QStringLiteral(" \t\r\n")));
    QVERIFY(!isBlank(QStringLiteral(" x ")));
}

// {{zhuyin}} becomes nothing for zhuyin, " zypy" for pinyin and " zyoff" when hidden. Every
// occurrence is replaced.
void TestEntryPage::zhuyinChoiceMarksTheSection_data() {
    QTest::addColumn<bool>("hidden");
    QTest::addColumn<bool>("pinyin");
    QTest::addColumn<QString>("expected");
    QTest::newRow("zhuyin") << false << false << QStringLiteral("<div class=\"guoyu\"><div class=\"guoyu\">");
    QTest::newRow("pinyin") << false << true
                            << QStringLiteral("<div class=\"guoyu zypy\"><div class=\"guoyu zypy\">");
    QTest::newRow("none") << true << false
                          << QStringLiteral("<div class=\"guoyu zyoff\"><div class=\"guoyu zyoff\">");
}

void TestEntryPage::zhuyinChoiceMarksTheSection() {
    QFETCH(bool, hidden);
    QFETCH(bool, pinyin);
    QFETCH(QString, expected);
    IndexedPage p = sample(QStringLiteral("<div class=\"guoyu{{zhuyin}}\"><div class=\"guoyu{{zhuyin}}\">"));
    p.zhuyinHidden = hidden;
    p.zhuyinAsPinyin = pinyin;
    QCOMPARE(withoutHead(composeIndexed(p)), expected);
}

// The section's button tells the program the choice; it holds for a later run, which reads the
// same file.
void TestEntryPage::zhuyinChoiceFollowsTheButtonAndLasts() {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("zhuyin.txt"));
    // A file that does not exist yet starts the choice at Zhuyin.
    ZhuyinChoice choice(file);
    QCOMPARE(choice.mode(), ZhuyinChoice::Mode::Zhuyin);
    // Links other than qingwuZhuyin, or with a word it does not know, return false and leave the
    // mode alone.
    QVERIFY(!choice.follow(QStringLiteral("javascript:gotozi('江');")));
    QVERIFY(!choice.follow(QStringLiteral("javascript:qingwuZhuyin('maybe');")));
    QCOMPARE(choice.mode(), ZhuyinChoice::Mode::Zhuyin);
    // The control's three words, and the two of earlier pages still in the history.
    const QPair<const char*, ZhuyinChoice::Mode> links[] = {{"pinyin", ZhuyinChoice::Mode::Pinyin},
                                                            {"none", ZhuyinChoice::Mode::None},
                                                            {"zhuyin", ZhuyinChoice::Mode::Zhuyin},
                                                            {"hide", ZhuyinChoice::Mode::None},
                                                            {"show", ZhuyinChoice::Mode::Zhuyin}};
    // Each accepted word sets the mode and writes the file, so a fresh ZhuyinChoice on the same
    // path reads the same mode back. The old words hide and show map to None and Zhuyin.
    for (const auto& [word, mode] : links) {
        QVERIFY(choice.follow(QStringLiteral("javascript:qingwuZhuyin('%1');").arg(QLatin1String(word))));
        QCOMPARE(choice.mode(), mode);
        QCOMPARE(ZhuyinChoice(file).mode(), mode);
    }
    QVERIFY(choice.follow(QStringLiteral("javascript:qingwuZhuyin('pinyin');")));
    QVERIFY(ZhuyinChoice(file).pinyin());
    // A folder that cannot take the file: the choice lasts for the run only.
    ZhuyinChoice unsaved(dir.filePath(QStringLiteral("missing/zhuyin.txt")));
    QVERIFY(unsaved.follow(QStringLiteral("javascript:qingwuZhuyin('hide');")));
    QVERIFY(unsaved.hidden());
}

// Ids up to 22000 key by code point, and 22001 and above by "z", the id and the suffix, so 22001
// with "ab" gives z22001ab. An image-only key is "zi_" followed by the id and the suffix.
void TestEntryPage::zdkeyByIdRange_data() {
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("expected");
    QTest::newRow("22000 by code point") << QStringLiteral("22000") << QStringLiteral("6C5F");
    QTest::newRow("22001 by id") << QStringLiteral("22001") << QStringLiteral("z22001ab");
    QTest::newRow("1") << QStringLiteral("1") << QStringLiteral("6C5F");
}

void TestEntryPage::zdkeyByIdRange() {
    QFETCH(QString, id);
    QFETCH(QString, expected);
    QCOMPARE(dictionaryKeyForIndexed(id, QStringLiteral("6C5F"), QStringLiteral("ab")), expected);
    QCOMPARE(dictionaryKeyForImageOnly(QStringLiteral("90001"), QStringLiteral("x")),
             QStringLiteral("zi_90001x"));
}

// 90001 and 128164 fall in the zi2 folder, while 128165 falls in zi3.
void TestEntryPage::pictureFolderById_data() {
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("expected");
    QTest::newRow("128164") << QStringLiteral("128164")
                            << QStringLiteral("http://img.example/zi2/128164.png");
    QTest::newRow("128165") << QStringLiteral("128165")
                            << QStringLiteral("http://img.example/zi3/128165.png");
    QTest::newRow("90001") << QStringLiteral("90001") << QStringLiteral("http://img.example/zi2/90001.png");
}

void TestEntryPage::pictureFolderById() {
    QFETCH(QString, id);
    QFETCH(QString, expected);
    QCOMPARE(pictureAddress(QStringLiteral("http://img.example/"), id), expected);
}

// 99999 links to the 《汉语大字典》 pages, 100000 to none, and 100001 to the 《中华字海》 ones. A page number
// of 0 or below gives an empty string. The link stays site-relative, and composeImageOnly later
// puts the website in front.
void TestEntryPage::pageLinkById_data() {
    QTest::addColumn<qint64>("id");
    QTest::addColumn<qint64>("ym");
    QTest::addColumn<QString>("expected");
    QTest::newRow("99999 Hanyu") << qint64(99999) << qint64(12)
                                 << QStringLiteral(
                                        "<font size=\"4\" ><a href=\"/kangxi/pic.php?f=dzd&p=12\" "
                                        "target=\"_blank\">《汉语大字典》第12页，第3字</a></font>");
    QTest::newRow("100000 none") << qint64(100000) << qint64(12) << QString();
    QTest::newRow("100001 Zihai") << qint64(100001) << qint64(12)
                                  << QStringLiteral(
                                         "<font size=\"4\" ><a href=\"/kangxi/pic.php?f=zihai&p=12\" "
                                         "target=\"_blank\">《中华字海》第12页，第3字</a></font>");
    QTest::newRow("ym 0") << qint64(99999) << qint64(0) << QString();
    QTest::newRow("ym negative") << qint64(100001) << qint64(-4) << QString();
}

void TestEntryPage::pageLinkById() {
    QFETCH(qint64, id);
    QFETCH(qint64, ym);
    QFETCH(QString, expected);
    QCOMPARE(pageLink(id, ym, QString::number(ym), QStringLiteral("3")), expected);
}

// The built-in template is filled completely: the picture address appears three times and no "{{"
// is left. Image-only pages get no document head. Once the website is cleared, the page reference
// is kept as plain text inside its font tag and the anchor goes.
void TestEntryPage::defaultTemplateFilled() {
    ImageOnlyPage p;
    p.templateText = PageTemplate::builtInDefault();
    p.id = QStringLiteral("99999");
    p.idValue = 99999;
    p.bs = QStringLiteral("口");
    p.bhs = QStringLiteral("9");
    p.ymValue = 34;
    p.ymText = QStringLiteral("34");
    p.sx = QStringLiteral("5");
    p.imageServer = QStringLiteral("http://img.example/");
    p.website = QStringLiteral("http://site.example/");
    const QString page = composeImageOnly(p);
    QCOMPARE(page.count(QStringLiteral("http://img.example/zi2/99999.png")), 3);
    QVERIFY(!page.contains(QStringLiteral("{{")));
    QVERIFY(page.contains(QStringLiteral("部首：口")));
    QVERIFY(page.contains(QStringLiteral("编号：99999")));
    QVERIFY(page.contains(QStringLiteral("总笔画数：9")));
    // The page link's site-relative address leads to the website too.
    QVERIFY(page.contains(QStringLiteral("<a href=\"http://site.example/kangxi/pic.php?f=dzd&p=34\" "
                                         "target=\"_blank\">《汉语大字典》第34页，第5字</a>")));
    QVERIFY(!page.contains(QStringLiteral("<!DOCTYPE")));
    // Without a website the reference stays, as plain text.
    p.website.clear();
    const QString unlinked = composeImageOnly(p);
    QVERIFY(unlinked.contains(QStringLiteral("<font size=\"4\" >《汉语大字典》第34页，第5字</font>")));
    QVERIFY(!unlinked.contains(QStringLiteral("<a ")));
}

// write first advances the number from 4 to 5 and returns the relative path tmp/5.html. The file
// holds the UTF-8 byte-order mark followed by the text's UTF-8 bytes as given, with CRLF kept and
// no newline added at the end.
void TestEntryPage::pageFileBytes() {
    QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    QDir().mkdir(QStringLiteral("tmp"));
    int pageNumber = 4;
    const QString text = documentHead() + QStringLiteral("<p>江\r\n水\n</p>");
    QCOMPARE(PageFiles::write(pageNumber, text), QStringLiteral("tmp/5.html"));
    QCOMPARE(pageNumber, 5);
    QFile f(QStringLiteral("tmp/5.html"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    QCOMPARE(bytes, QByteArray("\xEF\xBB\xBF") + text.toUtf8());
    QVERIFY(bytes.endsWith("</p>"));
}

// Starting from 0, writes 1 to 50 fill the ring. The 51st wraps to 1 and overwrites it, so only 50
// files exist and tmp/1.html holds "page 51".
void TestEntryPage::fiftyOnePagesWrap() {
    QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    QDir().mkdir(QStringLiteral("tmp"));
    int pageNumber = 0;
    for (int i = 1; i <= 51; ++i)
        PageFiles::write(pageNumber, QStringLiteral("page %1").arg(i));
    QCOMPARE(pageNumber, 1);
    QCOMPARE(QDir(QStringLiteral("tmp")).entryList(QDir::Files).size(), 50);
    QFile first(QStringLiteral("tmp/1.html"));
    QVERIFY(first.open(QIODevice::ReadOnly));
    QCOMPARE(first.readAll(), QByteArray("\xEF\xBB\xBFpage 51"));
    QCOMPARE(PageFiles::next(50), 1);
    QCOMPARE(PageFiles::next(9), 10);
}

// Without tmp/ the write throws std::runtime_error naming the path. The number has already moved
// from 50 to 1, which is why the window test sees it advance despite the error.
void TestEntryPage::missingTmpFolder() {
    QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    int pageNumber = 50;
    try {
        PageFiles::write(pageNumber, QStringLiteral("x"));
        QFAIL("no error");
    } catch (const std::runtime_error& e) {
        QVERIFY(QString::fromUtf8(e.what()).contains(QStringLiteral("tmp/1.html")));
    }
    QCOMPARE(pageNumber, 1);
}

QTEST_GUILESS_MAIN(TestEntryPage)
#include "tst_entrypage.moc"
