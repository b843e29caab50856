// The 手写 button of the main window: it opens the window once and brings it back; a character
// chosen there is looked up as mode 汉字 looks it up, and the window stays open.
#include "HandwritingWindow.h"
#include "MainWindow.h"
#include "WindowTestEnvironment.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

class TestHandwritingMain : public QObject {
    Q_OBJECT
private slots:
    void buttonOpensTheWindowOnce();
    void chosenCharacterIsLookedUp();

private:
    QString firstListedCharacter(MainWindow& form) const { return form.resultQuery.valueText(0, 2); }
};

void TestHandwritingMain::buttonOpensTheWindowOnce() {
    WindowTestEnvironment env;
    auto form = env.makeMainWindow();
    form->show();
    auto* button = form->findChild<QPushButton*>(QStringLiteral("handwritingButton"));
    QVERIFY(button);
    QCOMPARE(button->text(), QStringLiteral("手写"));
    // It lies over the search modes' top edge between the pickers' buttons, clear of them.
    const QRect place = button->geometry();
    QVERIFY(place.intersects(form->modeGroup->geometry()));
    for (QWidget* other : {static_cast<QWidget*>(form->radicalPickerButton),
                           static_cast<QWidget*>(form->componentPickerButton),
                           static_cast<QWidget*>(form->imageOnlyCheck)})
        QVERIFY(!place.intersects(other->geometry()));
    QVERIFY(form->findChild<HandwritingWindow*>() == nullptr);

    QTest::mouseClick(button, Qt::LeftButton);
    auto* window = form->findChild<HandwritingWindow*>();
    QVERIFY(window);
    QVERIFY(window->isVisible());
    QVERIFY(window->isWindow());
    window->close();
    QVERIFY(!window->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(form->findChildren<HandwritingWindow*>().size(), 1);
    QVERIFY(window->isVisible());
}

void TestHandwritingMain::chosenCharacterIsLookedUp() {
    WindowTestEnvironment env;
    auto form = env.makeMainWindow();
    form->show();
    const QString character = firstListedCharacter(*form);
    QVERIFY(!character.isEmpty());
    form->pinyinMode->setChecked(true);
    form->onHandwritingClicked();
    auto* window = form->findChild<HandwritingWindow*>();
    QVERIFY(window);

    emit window->characterChosen(character);
    QVERIFY(form->characterMode->isChecked());
    QCOMPARE(form->searchBox->text(), character);
    QVERIFY(form->resultQuery.recordCount() >= 1);
    QCOMPARE(firstListedCharacter(*form), character);
    QVERIFY(window->isVisible());
    QVERIFY(env.errors().isEmpty());
}

QTEST_MAIN(TestHandwritingMain)
#include "tst_handwritingmain.moc"
