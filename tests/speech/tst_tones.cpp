// The tones as a learner hears them: each syllable is spoken to a WAV file with the program's own
// voice and command line, its pitch contour is estimated, and the four tones must show their
// shapes (level; rising; low with a dip; falling) over a range a learner can tell apart.
#include "PitchContour.h"
#include "SpeechVoice.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using PitchContour::Shape;

class TestTones : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void fourShapes_data();
    void fourShapes();

private:
    // The shape of `syllable` spoken with our voice, or with the installed pinyin voice.
    Shape spoken(const QString& syllable, bool ourVoice);

    QString m_program;
    QTemporaryDir m_dir;
};

void TestTones::initTestCase() {
    m_program = QStandardPaths::findExecutable(QStringLiteral("espeak-ng"));
    QVERIFY2(!m_program.isEmpty(), "espeak-ng is not on PATH: scripts/install-deps.sh installs it");
    QVERIFY(m_dir.isValid());
    QProcess version;
    version.start(m_program, {QStringLiteral("--version")});
    QVERIFY(version.waitForFinished(30000));
    const QString installed = SpeechVoice::installedDataFolder(version.readAllStandardOutput());
    QVERIFY2(!installed.isEmpty(), "espeak-ng --version names no data folder");
    QVERIFY(SpeechVoice::layOut(m_dir.path(), installed));
}

Shape TestTones::spoken(const QString& syllable, bool ourVoice) {
    const QString wav =
        m_dir.filePath(syllable + (ourVoice ? QStringLiteral(".wav") : QStringLiteral("-installed.wav")));
    QProcess speech;
    speech.setProcessChannelMode(QProcess::ForwardedChannels);
    speech.start(m_program, SpeechVoice::arguments(ourVoice ? m_dir.path() : QString(), {syllable}, wav));
    if (!speech.waitForFinished(60000) || speech.exitCode() != 0)
        return Shape();
    return PitchContour::shape(PitchContour::estimate(wav));
}

void TestTones::fourShapes_data() {
    QTest::addColumn<QString>("letters");
    // m glides into the vowel from a pitch of its own; b and g are voiceless in Mandarin.
    QTest::newRow("ma") << QStringLiteral("ma");
    QTest::newRow("ba") << QStringLiteral("ba");
    QTest::newRow("ge") << QStringLiteral("ge");
    QTest::newRow("yi") << QStringLiteral("yi");
}

void TestTones::fourShapes() {
    QFETCH(QString, letters);
    Shape tone[5];
    for (int t = 1; t <= 4; ++t) {
        const QString syllable = letters + QString::number(t);
        tone[t] = spoken(syllable, true);
        const Shape before = spoken(syllable, false);
        qInfo("%s: start %.0f Hz, low %.0f Hz at %.0f%%, high %.0f Hz at %.0f%%, end %.0f Hz (%d frames); "
              "installed voice: %.0f, %.0f, %.0f, %.0f Hz",
              qPrintable(syllable), tone[t].start, tone[t].low, 100 * tone[t].lowAt, tone[t].high,
              100 * tone[t].highAt, tone[t].end, tone[t].frames, before.start, before.low, before.high,
              before.end);
        QVERIFY2(tone[t].frames >= 10, qPrintable(syllable + QStringLiteral(": too few voiced frames")));
    }
    const double range = std::max(tone[1].high, tone[4].high) - tone[3].low;
    qInfo("range from the top of tone 1 or 4 to the bottom of tone 3: %.0f Hz", range);
    QVERIFY2(range >= 40, qPrintable(QStringLiteral("range %1 Hz").arg(range)));

    // Level: it barely moves, against the range the other tones span.
    QVERIFY2(std::abs(tone[1].end - tone[1].start) <= 0.3 * range, "tone 1 is not level");
    QVERIFY2(tone[1].high - tone[1].low <= 0.35 * range, "tone 1 is not level");
    // Rising: from its lowest, early, to its highest, at the end.
    QVERIFY2(tone[2].end - tone[2].start >= 0.4 * range, "tone 2 does not rise");
    QVERIFY2(tone[2].lowAt <= 0.5 && tone[2].highAt >= 0.8, "tone 2 does not rise");
    // Low with a dip: it falls to a low point inside the syllable, well below tone 1, and rises
    // again.
    QVERIFY2(tone[3].lowAt >= 0.15 && tone[3].lowAt <= 0.85, "tone 3 has no dip inside");
    QVERIFY2(tone[3].start - tone[3].low >= 0.05 * range, "tone 3 does not dip");
    QVERIFY2(tone[3].end - tone[3].low >= 0.25 * range, "tone 3 does not rise after its dip");
    QVERIFY2(tone[3].low <= tone[1].low - 0.5 * range, "tone 3 is not low");
    // Falling: from its highest, early, to its lowest, at the end.
    QVERIFY2(tone[4].start - tone[4].end >= 0.4 * range, "tone 4 does not fall");
    QVERIFY2(tone[4].highAt <= 0.5 && tone[4].lowAt >= 0.8, "tone 4 does not fall");
}

QTEST_GUILESS_MAIN(TestTones)
#include "tst_tones.moc"
