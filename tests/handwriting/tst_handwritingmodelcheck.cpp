// A damaged model is refused with its reason before the recogniser library reads it: by the
// model reader, by the command-line recogniser (an error line, not a crash) and by the pad.
#include "HandwritingWindow.h"
#include "StrokeGroupedModel.h"

#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>

namespace {
const QString kModel = QStringLiteral(QW_HANDWRITING_MODEL);
const QString kTool = QStringLiteral(QW_HANDWRITING_TOOL);

// A copy of the model with `change` applied to the bytes of its first zinnia model (the one
// after the file's two header lines).
QString damagedModel(const QString& dir, const std::function<void(char* zinnia)>& change) {
    QFile in(kModel);
    if (!in.open(QIODevice::ReadOnly))
        return QString();
    QByteArray bytes = in.readAll();
    const qsizetype first = bytes.indexOf('\n', bytes.indexOf('\n') + 1) + 1;
    change(bytes.data() + first);
    const QString path = dir + QStringLiteral("/damaged.model");
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
        return QString();
    return path;
}

// Zinnia's first character: a 12-byte head, a 16-byte name and a 4-byte bias, then its
// features up to the end marker (index -1).
char* firstEndMarker(char* zinnia) {
    char* feature = zinnia + 12 + 16 + 4;
    for (;; feature += 8) {
        int32_t index;
        std::memcpy(&index, feature, 4);
        if (index == -1)
            return feature;
    }
}

const QString kGoodLine =
    QStringLiteral("(character (width 1000) (height 1000) (strokes ((100 500) (900 500))))");
} // namespace

class TestHandwritingModelCheck : public QObject {
    Q_OBJECT
private slots:
    void damagedModelIsRefusedWithItsReason_data();
    void damagedModelIsRefusedWithItsReason();
};

void TestHandwritingModelCheck::damagedModelIsRefusedWithItsReason_data() {
    QTest::addColumn<std::function<void(char*)>>("change");
    QTest::addColumn<QString>("reason");
    QTest::newRow("end marker changed")
        << std::function<void(char*)>([](char* z) { std::memset(firstEndMarker(z), 0x7f, 4); })
        << QStringLiteral("damaged.model (1 strokes): character 1");
    QTest::newRow("count of 0x7fffffff") << std::function<void(char*)>([](char* z) {
        const int32_t count = 0x7fffffff;
        std::memcpy(z + 8, &count, 4);
    }) << QStringLiteral("it counts 2147483647 characters");
    QTest::newRow("version") << std::function<void(char*)>([](char* z) { z[4] = 9; })
                             << QStringLiteral("it is of version 9");
    QTest::newRow("magic") << std::function<void(char*)>([](char* z) { z[0] ^= 1; })
                           << QStringLiteral("first four bytes");
}

void TestHandwritingModelCheck::damagedModelIsRefusedWithItsReason() {
    QFETCH(std::function<void(char*)>, change);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString path = damagedModel(dir.path(), change);
    QVERIFY(!path.isEmpty());

    StrokeGroupedModel model;
    QVERIFY(!model.open(path));
    QVERIFY2(model.error().contains(reason), qPrintable(model.error()));

    QProcess tool;
    tool.start(kTool, {QStringLiteral("--model"), path});
    tool.write(kGoodLine.toUtf8() + '\n');
    tool.closeWriteChannel();
    QVERIFY(tool.waitForFinished(60000));
    QCOMPARE(tool.exitStatus(), QProcess::NormalExit);
    QCOMPARE(tool.exitCode(), 2);
    QVERIFY(QString::fromUtf8(tool.readAllStandardError()).contains(reason));

    HandwritingWindow window(path);
    window.show();
    auto* status = window.findChild<QLabel*>(QStringLiteral("statusLabel"));
    QVERIFY(status);
    QTRY_VERIFY2(status->text().contains(reason), qPrintable(status->text()));
}

QTEST_MAIN(TestHandwritingModelCheck)
#include "tst_handwritingmodelcheck.moc"
