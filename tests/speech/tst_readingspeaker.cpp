// The speaker against a stand-in espeak-ng on PATH (FakeEspeak).
#include "FakeEspeak.h"
#include "ReadingSpeaker.h"
#include "SpeechVoice.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// Each slot gets its own temporary folder and its own FakeEspeak through init() and cleanup(), so
// logs and environment never carry over from one test to the next.
class TestReadingSpeaker : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void speaksWithOurVoiceLaidOut();
    void secondPressStops();
    void anotherPressRestarts();
    void pressWhileAskingForTheDataFolder();
    void speechThatEndsGoesSilent();
    void installedVoiceWhenNoDataFolder();
    void nothingWithoutEspeak();

private:
    // Each entry holds the logged process id first, then its arguments.
    QList<QStringList> calls() const { return m_fake->calls(); }
    static bool running(const QString& pid) { return FakeEspeak::running(pid); }
    QString voiceFolder() const { return m_dir->filePath(QStringLiteral("voice")); }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<FakeEspeak> m_fake;
};

void TestReadingSpeaker::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // Constructing FakeEspeak puts its script first on PATH. A failed set-up fails the test before
    // any speaker is built.
    m_fake = std::make_unique<FakeEspeak>(m_dir->path());
    QVERIFY(m_fake->isValid());
}

void TestReadingSpeaker::cleanup() {
    // FakeEspeak is destroyed first so that PATH and the FAKE_* variables, including any
    // FAKE_SECONDS a test set, are restored before its folder is deleted.
    m_fake.reset();
    m_dir.reset();
}

void TestReadingSpeaker::speaksWithOurVoiceLaidOut() {
    ReadingSpeaker speaker(voiceFolder());
    QVERIFY(speaker.available());
    QVERIFY(speaker.reason().isEmpty());
    speaker.toggle({QStringLiteral("jiang1")});
    // speaking() changes at once, but the process starts later, hence the polling QTRY_ macros.
    QCOMPARE(speaker.speaking(), QStringList{QStringLiteral("jiang1")});
    // The --version answer is not logged, so the single entry here is the one speaking call.
    QTRY_COMPARE(calls().size(), 1);
    const QStringList call = calls().first();
    // mid(1) drops the pid so the arguments can be compared as a whole.
    QCOMPARE(call.mid(1), SpeechVoice::arguments(voiceFolder(), {QStringLiteral("jiang1")}));
    QVERIFY(call.contains(QStringLiteral("qingwu-pinyin")));
    QCOMPARE(call.last(), QStringLiteral("jiang1"));

    // Every entry of the installed data folder but its voices, and our voice alone.
    const QDir data(voiceFolder() + QStringLiteral("/espeak-ng-data"));
    // The installed entries are reached through symbolic links. The voices folder holds only the
    // file SpeechVoice provides, not the installed folder's own voices.
    for (const char* name : {"phontab", "phondata", "cmn_dict"})
        QVERIFY(QFileInfo(data.filePath(QLatin1String(name))).isSymLink());
    QCOMPARE(data.entryList({QStringLiteral("voices")}, QDir::Dirs).size(), 1);
    QCOMPARE(QDir(data.filePath(QStringLiteral("voices"))).entryList(QDir::Files | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("qingwu-pinyin")});
    QFile voice(data.filePath(QStringLiteral("voices/qingwu-pinyin")));
    QVERIFY(voice.open(QIODevice::ReadOnly));
    QCOMPARE(voice.readAll(), SpeechVoice::voiceFile());
}

void TestReadingSpeaker::secondPressStops() {
    ReadingSpeaker speaker(voiceFolder());
    QSignalSpy silent(&speaker, &ReadingSpeaker::silent);
    speaker.toggle({QStringLiteral("xing2")});
    QTRY_COMPARE(calls().size(), 1);
    const QString pid = calls().first().first();
    QVERIFY(running(pid));
    // Pressing the same syllables again stops speech. silent fires once before toggle returns, and
    // the process dies shortly after.
    speaker.toggle({QStringLiteral("xing2")});
    QVERIFY(speaker.speaking().isEmpty());
    QCOMPARE(silent.size(), 1);
    QTRY_VERIFY(!running(pid));
    // No new call: stopping starts nothing.
    QCOMPARE(calls().size(), 1);
    // A third press speaks again, now with the voice already laid out.
    speaker.toggle({QStringLiteral("xing2")});
    QTRY_COMPARE(calls().size(), 2);
}

void TestReadingSpeaker::anotherPressRestarts() {
    ReadingSpeaker speaker(voiceFolder());
    speaker.toggle({QStringLiteral("xing2")});
    QTRY_COMPARE(calls().size(), 1);
    const QString first = calls().first().first();
    // Different syllables stop the first process and start another one, whose arguments end with
    // -- and the text.
    speaker.toggle({QStringLiteral("hang2")});
    QCOMPARE(speaker.speaking(), QStringList{QStringLiteral("hang2")});
    QTRY_COMPARE(calls().size(), 2);
    QTRY_VERIFY(!running(first));
    QCOMPARE(calls().at(1).mid(calls().at(1).size() - 2),
             (QStringList{QStringLiteral("--"), QStringLiteral("hang2")}));
    QVERIFY(running(calls().at(1).first()));
}

void TestReadingSpeaker::pressWhileAskingForTheDataFolder() {
    // The first press asks for the data folder; presses before the answer only change what is
    // spoken once it comes.
    ReadingSpeaker speaker(voiceFolder());
    speaker.toggle({QStringLiteral("xing2")});
    speaker.toggle({QStringLiteral("hang2")});
    // There is only one call, and it carries the later syllables.
    QTRY_COMPARE(calls().size(), 1);
    QCOMPARE(calls().first().last(), QStringLiteral("hang2"));
    // Once speech has started, the same syllables stop it.
    speaker.toggle({QStringLiteral("hang2")});
    QVERIFY(speaker.speaking().isEmpty());

    ReadingSpeaker stopped(voiceFolder());
    stopped.toggle({QStringLiteral("le5")});
    stopped.toggle({QStringLiteral("le5")});
    // Two presses before the answer cancel speech. The speaker then holds no child objects, and
    // le5 is never logged.
    QTRY_VERIFY(stopped.findChildren<QObject*>().isEmpty());
    for (const QStringList& call : calls())
        QVERIFY(!call.contains(QStringLiteral("le5")));
}

void TestReadingSpeaker::speechThatEndsGoesSilent() {
    // Set before the speaker starts, so its espeak-ng sleeps 0 seconds and exits at once.
    // FakeEspeak's destructor clears the variable again.
    qputenv("FAKE_SECONDS", "0");
    ReadingSpeaker speaker(voiceFolder());
    QSignalSpy silent(&speaker, &ReadingSpeaker::silent);
    speaker.toggle({QStringLiteral("ma1")});
    QTRY_COMPARE(silent.size(), 1);
    QVERIFY(speaker.speaking().isEmpty());
    // Pressed again after the end, it speaks again rather than stopping.
    speaker.toggle({QStringLiteral("ma1")});
    QTRY_COMPARE(calls().size(), 2);
}

void TestReadingSpeaker::installedVoiceWhenNoDataFolder() {
    // With FAKE_DATA unset, --version names no data folder. The speaker then falls back to the
    // installed voice and lays out none of its own.
    qunsetenv("FAKE_DATA");
    ReadingSpeaker speaker(voiceFolder());
    speaker.toggle({QStringLiteral("lv4")});
    QTRY_COMPARE(calls().size(), 1);
    const QStringList call = calls().first();
    QCOMPARE(call.mid(1), SpeechVoice::arguments(QString(), {QStringLiteral("lv4")}));
    QVERIFY(call.contains(QStringLiteral("cmn-latn-pinyin")));
    QVERIFY(!QFileInfo::exists(voiceFolder() + QStringLiteral("/espeak-ng-data/voices/qingwu-pinyin")));
}

void TestReadingSpeaker::nothingWithoutEspeak() {
    // PATH now holds only the data folder, so no espeak-ng can be found.
    m_fake->hide();
    ReadingSpeaker speaker(voiceFolder());
    QVERIFY(!speaker.available());
    QCOMPARE(speaker.reason(), ReadingSpeaker::unavailableReason());
    QVERIFY(speaker.reason().contains(QStringLiteral("espeak-ng")));
    speaker.toggle({QStringLiteral("jiang1")});
    QVERIFY(speaker.speaking().isEmpty());
    QVERIFY(speaker.findChildren<QObject*>().isEmpty());
    // Nothing is written: the voice folder is not even created.
    QVERIFY(!QFileInfo::exists(voiceFolder()));
}

QTEST_GUILESS_MAIN(TestReadingSpeaker)
#include "tst_readingspeaker.moc"
