/*
 * Tests AppSettings: the static checks isMakerAddress and isImageServer against tables of values,
 * and load, which reads one ini file or a list of them and appends one message per problem. Each
 * load test writes qingwu.ini into a temporary folder through writeIni, then compares the
 * resulting fields with AppSettings::defaults(). The problems list is checked for its count, for
 * the name it must give once, for a mention of "default", and for never containing the default
 * database key. A refused value falls back to its default while the file's good values are still
 * taken, and an unreadable file gives defaults throughout.
 */
#include "AppSettings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// The settings file: good values are taken, a bad one is named once and replaced by its default.
class TestAppSettings : public QObject {
    Q_OBJECT
private slots:
    void makerAddress_data();
    void makerAddress();
    void imageServer_data();
    void imageServer();
    void badValueNamedOnceAndDefaultUsed_data();
    void badValueNamedOnceAndDefaultUsed();
    void goodFileTakenWithoutComplaint();
    void missingFileGivesDefaultsSilently();
    void brokenSettingNamedOnce_data();
    void brokenSettingNamedOnce();
    void userFileOverridesProgramFile();

private:
    QString writeIni(const QByteArray& content);
    // One temporary folder for the whole test object, so every test writes the same qingwu.ini
    // there.
    QTemporaryDir m_dir;
};

// Truncates any earlier content so each data row starts from its own bytes; returns an empty path
// if the file cannot be opened.
QString TestAppSettings::writeIni(const QByteArray& content) {
    const QString path = m_dir.filePath(QStringLiteral("qingwu.ini"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QString();
    file.write(content);
    return path;
}

void TestAppSettings::makerAddress_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("good");
    // Only http or https, with a host and a final slash, pass; the scheme is matched
    // case-insensitively, while user info, a query, a fragment, blanks, a newline, other schemes
    // and option-like text all fail.
    QTest::newRow("http") << "http://www.example.org/" << true;
    QTest::newRow("https with port and path") << "https://example.org:8443/dict/" << true;
    QTest::newRow("upper-case scheme") << "HTTP://example.org/" << true;
    QTest::newRow("without final slash") << "http://example.org" << false;
    QTest::newRow("option-like") << "--version" << false;
    QTest::newRow("option-like ending in slash") << "-x/" << false;
    QTest::newRow("file url") << "file:///etc/" << false;
    QTest::newRow("javascript") << "javascript:alert(1)//" << false;
    QTest::newRow("ftp") << "ftp://example.org/" << false;
    QTest::newRow("no host") << "http:///" << false;
    QTest::newRow("relative") << "www.example.org/" << false;
    QTest::newRow("leading blank") << " http://example.org/" << false;
    QTest::newRow("blank inside") << "http://exa mple.org/" << false;
    QTest::newRow("newline inside") << "http://example.org/\n-x/" << false;
    QTest::newRow("user and password") << "http://user:pw@example.org/" << false;
    QTest::newRow("query") << "http://example.org/?a=/" << false;
    QTest::newRow("fragment") << "http://example.org/#/" << false;
    QTest::newRow("empty") << "" << false;
}

void TestAppSettings::makerAddress() {
    QFETCH(QString, value);
    QFETCH(bool, good);
    QCOMPARE(AppSettings::isMakerAddress(value), good);
}

void TestAppSettings::imageServer_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("good");
    // Accepted are http, "../" and a file URL naming exactly the given program folder after dot
    // segments are resolved; a subfolder, a parent, escaping with .., a remote host, a plain path
    // or a missing slash all fail.
    QTest::newRow("http") << "http://img.example.org/" << true;
    QTest::newRow("program folder, as the pages see it") << "../" << true;
    QTest::newRow("above the program folder") << "../../" << false;
    QTest::newRow("program folder") << "file:///opt/qingwu/" << true;
    QTest::newRow("program folder, dot segment") << "file:///opt/qingwu/./" << true;
    QTest::newRow("other folder") << "file:///etc/" << false;
    QTest::newRow("folder inside") << "file:///opt/qingwu/html/" << false;
    QTest::newRow("escaping with ..") << "file:///opt/qingwu/../../etc/" << false;
    QTest::newRow("parent") << "file:///opt/" << false;
    QTest::newRow("without final slash") << "file:///opt/qingwu" << false;
    QTest::newRow("plain path") << "/opt/qingwu/" << false;
    QTest::newRow("remote file host") << "file://server/opt/qingwu/" << false;
    QTest::newRow("option-like") << "-file:///opt/qingwu/" << false;
}

void TestAppSettings::imageServer() {
    QFETCH(QString, value);
    QFETCH(bool, good);
    // The program folder is passed with its final slash, matching the form of the file URLs in the
    // table.
    QCOMPARE(AppSettings::isImageServer(value, QStringLiteral("/opt/qingwu/")), good);
}

void TestAppSettings::badValueNamedOnceAndDefaultUsed_data() {
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QString>("name");
    QTest::newRow("website option") << QByteArray("[maker]\nwebsite=--version\n") << "website";
    QTest::newRow("website file") << QByteArray("[maker]\nwebsite=file:///etc/\n") << "website";
    QTest::newRow("image server elsewhere")
        << QByteArray("[maker]\nimageServer=file:///etc/\n") << "imageServer";
    QTest::newRow("variant site without slash")
        << QByteArray("[maker]\nvariantSite=http://yiti.example.org\n") << "variantSite";
    QTest::newRow("empty website") << QByteArray("[maker]\nwebsite=\n") << "website";
}

void TestAppSettings::badValueNamedOnceAndDefaultUsed() {
    QFETCH(QByteArray, ini);
    QFETCH(QString, name);
    // A good domain line follows the bad value in the same section, so the test can see that good
    // values survive.
    const QString path = writeIni(ini + "domain=maker.example.org\n");
    QStringList problems;
    const AppSettings s = AppSettings::load(path, &problems);
    const AppSettings d = AppSettings::defaults();
    // All three addresses equal the defaults: the bad one is replaced and the others are absent
    // from the file.
    QCOMPARE(s.website, d.website);
    QCOMPARE(s.imageServer, d.imageServer);
    QCOMPARE(s.variantSite, d.variantSite);
    QCOMPARE(s.domain, QStringLiteral("maker.example.org")); // the good values of the file stay
    QCOMPARE(problems.size(), 1);
    const QString message = problems.first();
    // The setting is named once, inside double quotes.
    QVERIFY2(message.contains(QLatin1Char('"') + name + QLatin1Char('"')), qPrintable(message));
    QCOMPARE(message.count(name), 1);
    QVERIFY2(message.contains(QStringLiteral("default")), qPrintable(message));
    // The default database key must never appear in a message.
    QVERIFY(!message.contains(d.databaseKey));
}

void TestAppSettings::goodFileTakenWithoutComplaint() {
    // The image server is the ini's own folder as a fully encoded file URL, and load accepts it
    // without a problem.
    const QString folder = QFileInfo(m_dir.path()).absoluteFilePath() + QLatin1Char('/');
    const QString path = writeIni("[database]\nkey=other\n[maker]\nwebsite=https://www.example.org/\n"
                                  "imageServer=" +
                                  QUrl::fromLocalFile(folder).toString(QUrl::FullyEncoded).toUtf8() +
                                  "\nvariantSite=http://yiti.example.org/\n");
    QStringList problems;
    const AppSettings s = AppSettings::load(path, &problems);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    QCOMPARE(s.databaseKey, QStringLiteral("other"));
    QCOMPARE(s.website, QStringLiteral("https://www.example.org/"));
    // Compared through toLocalFile, so the encoding of the stored URL does not matter.
    QCOMPARE(QUrl(s.imageServer).toLocalFile(), folder);
    QCOMPARE(s.variantSite, QStringLiteral("http://yiti.example.org/"));
}

void TestAppSettings::missingFileGivesDefaultsSilently() {
    QStringList problems;
    // A file that does not exist gives the defaults and adds no problem.
    const AppSettings s = AppSettings::load(m_dir.filePath(QStringLiteral("none.ini")), &problems);
    QVERIFY(problems.isEmpty());
    QCOMPARE(s.website, AppSettings::defaults().website);
}

// Each broken setting gives one sentence that names what is wrong, and the defaults stand in.
void TestAppSettings::brokenSettingNamedOnce_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("named");    // what the one sentence names
    QTest::addColumn<bool>("restIsTaken"); // the file's good values are used all the same
    const QByteArray good = "[database]\nkey=other\n[maker]\ndomain=maker.example.org\n";
    // Each character of the Latin-1 text becomes two bytes, so the byte length is the text length
    // times two.
    QByteArray utf16(reinterpret_cast<const char*>(QString::fromLatin1(good).utf16()), good.size() * 2);
    QTest::newRow("UTF-16 with its mark") << QByteArray("\xFF\xFE") + utf16 << "qingwu.ini" << false;
    QTest::newRow("UTF-16 without a mark") << utf16 << "qingwu.ini" << false;
    // The length is given because the bytes contain NULs, which would end a plain C string; none
    // of the ini text inside may be taken.
    QTest::newRow("binary") << QByteArray("\x7F"
                                          "ELF\x02\x01\x01\0\0\0[database]\nkey=x\n",
                                          24)
                            << "qingwu.ini" << false;
    QTest::newRow("Latin-1 text") << QByteArray("[maker]\ndomain=caf\xE9.example\n") << "qingwu.ini" << false;
    // "folder" is a marker: the test puts a directory where the file would be.
    QTest::newRow("a folder in its place") << QByteArray("folder") << "qingwu.ini" << false;
    // An empty or blank key is named as "key", the default key is used and the file's domain is
    // still taken.
    QTest::newRow("empty key") << QByteArray("[database]\nkey=\n[maker]\ndomain=maker.example.org\n") << "key"
                               << true;
    QTest::newRow("blank key") << QByteArray("[database]\nkey=   \n[maker]\ndomain=maker.example.org\n")
                               << "key" << true;
}

void TestAppSettings::brokenSettingNamedOnce() {
    QFETCH(QByteArray, content);
    QFETCH(QString, named);
    QFETCH(bool, restIsTaken);
    QStringList problems;
    QString path = writeIni(content);
    if (content == "folder") {
        // The file is swapped for a directory of the same name, and it is removed after load so
        // later rows can write the file again.
        QVERIFY(QFile::remove(path) && QDir().mkdir(path));
    }
    const AppSettings s = AppSettings::load(path, &problems);
    if (content == "folder")
        QDir().rmdir(path);
    const AppSettings d = AppSettings::defaults();
    QCOMPARE(problems.size(), 1);
    const QString message = problems.first();
    QVERIFY2(message.contains(named), qPrintable(message));
    // The file is named exactly once in the message.
    QCOMPARE(message.count(QStringLiteral("qingwu.ini")), 1);
    QVERIFY2(message.contains(QStringLiteral("default")), qPrintable(message));
    QVERIFY(!message.contains(d.databaseKey));
    QCOMPARE(s.databaseKey, d.databaseKey);
    QCOMPARE(s.domain, restIsTaken ? QStringLiteral("maker.example.org") : d.domain);
}

// An installed copy reads the program folder's file, then the user's: a value the user sets well
// wins, a refused one leaves the program folder's value, and the message names the user's file.
void TestAppSettings::userFileOverridesProgramFile() {
    // The program file sets a valid website and a domain; the user file sets a refused ftp website
    // and another domain.
    const QString programFile = writeIni("[maker]\nwebsite=https://www.example.org/\ndomain=example.org\n");
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("user")));
    const QString userFile = m_dir.filePath(QStringLiteral("user/qingwu.ini"));
    QFile user(userFile);
    QVERIFY(user.open(QIODevice::WriteOnly));
    user.write("[maker]\nwebsite=ftp://elsewhere/\ndomain=user.example.org\n");
    user.close();
    QStringList problems;
    // Files are read in list order, later ones overriding earlier; the missing third file is
    // skipped without a message.
    const AppSettings s = AppSettings::load(QStringList{programFile, userFile, m_dir.filePath(QStringLiteral("none.ini"))},
                                            &problems);
    QCOMPARE(s.domain, QStringLiteral("user.example.org"));
    QCOMPARE(s.website, QStringLiteral("https://www.example.org/"));
    QCOMPARE(problems.size(), 1);
    // The one message names the user's file with native separators.
    QVERIFY2(problems.first().contains(QDir::toNativeSeparators(userFile)), qPrintable(problems.first()));
}

QTEST_GUILESS_MAIN(TestAppSettings)
#include "tst_appsettings.moc"
