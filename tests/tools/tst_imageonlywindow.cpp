// The image-only characters end to end: the dictionary build on the sample sources, with the
// pictures drawn by the installed faces, then the main window's 图 search and the first entry's
// picture shown from the program folder.

#include "AppSettings.h"
#include "BrowserPane.h"
#include "CharBlocks.h"
#include "DictionaryBuilder.h"
#include "DictionaryWriter.h"
#include "FixtureSources.h"
#include "ImageOnlyPictures.h"
#include "LocalPages.h"
#include "MainWindow.h"
#include "WindowTestEnvironment.h"

#include "PageScript.h"
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>

#include <QTemporaryDir>
#include <QWebEngineView>
#include <QtTest>

namespace {

constexpr int kLoadTimeout = 20000;

QVariant evaluate(BrowserPane& pane, const QString& code) {
    return runInPage(pane, code, kLoadTimeout);
}

} // namespace

class TestImageOnlyWindow : public QObject {
    Q_OBJECT
private slots:
    void radicalListsImageOnlyCharactersWithTheirPictures();
};

void TestImageOnlyWindow::radicalListsImageOnlyCharactersWithTheirPictures() {
    WindowTestEnvironment env;
    QTemporaryDir sourcesDir;
    QVERIFY(sourcesDir.isValid());
    const QString folder = env.folder().path();

    // The build as the tool runs it, into the program folder.
    const ImageOnlyPictures pictures;
    DictionaryBuilder builder(FixtureSources::write(sourcesDir.path()));
    builder.setImageOnlyFilter([&pictures](const QString& zi) { return pictures.drawable(zi); });
    const DictionaryContent content = builder.build();
    DictionaryWriter(folder, AppSettings::defaults().databaseKey).write(content);
    QCOMPARE(pictures.drawAll(content.imageOnly, folder + QStringLiteral("zi2")), content.imageOnly.size());
    QVERIFY(env.copyPageFiles({QStringLiteral("mban.html")}));

    auto main = env.makeMainWindow();
    main->show();
    main->componentMode->setChecked(true);
    main->imageOnlyCheck->setChecked(true);
    main->searchBox->setText(QStringLiteral("氵"));
    main->onSearchClicked();
    QVERIFY2(env.errors().isEmpty(), qPrintable(env.errors().join('\n')));

    // The three characters of radical 85, described or not, by ascending id.
    QStringList listed;
    for (int row = 0; row < main->resultQuery.recordCount(); ++row)
        listed << main->resultQuery.valueText(row, 2);
    QCOMPARE(listed, (QStringList{CharBlocks::characterText(0x306CF), CharBlocks::characterText(0x306D2),
                                  CharBlocks::characterText(0x306ED)}));
    const QString firstId = main->resultQuery.valueText(0, 0);
    QVERIFY(firstId.toInt() > 90000);

    // Its entry page shows the picture drawn into the program folder, not one from anywhere else;
    // the pane shows local files under its own scheme.
    const QString picture = LocalPages::pageUrl(QUrl::fromLocalFile(folder + QStringLiteral("zi2/") +
                                                                    firstId + QStringLiteral(".png")))
                                .toString();
    const QString check =
        QStringLiteral("(function(){var i=document.images; if(!i.length) return 'no image';"
                       "for(var k=0;k<i.length;k++){ if(i[k].src!=='%1') return 'elsewhere: '+i[k].src;"
                       " if(!i[k].complete||i[k].naturalWidth!==100) return 'not loaded'; }"
                       "return document.body.innerText.indexOf('水')>=0 ? 'ok' : 'no radical';})()")
            .arg(picture);
    QTRY_COMPARE_WITH_TIMEOUT(evaluate(*main->browserPane, check).toString(), QStringLiteral("ok"),
                              kLoadTimeout);
}

QTEST_MAIN(TestImageOnlyWindow)
#include "tst_imageonlywindow.moc"
