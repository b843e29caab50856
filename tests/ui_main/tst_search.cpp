/*
 * Qt Test cases that drive the dictionary's main window through its search modes, result list,
 * keyboard focus and resizing, against the sample dictionary. Each test function gets a fresh
 * WindowTestEnvironment and MainWindow from init() and loses them in cleanup(), so rows inserted
 * by one test never reach the next. A test picks a mode through mode(), types into the search box,
 * starts the search by button, slot or key, and then reads the characters back through listed() or
 * checks labels, focus and geometry. The data-driven tests pair each *_data() table with a
 * same-named function that fetches its columns, and the anchors table checks Anchors::place as a
 * pure function.
 */
#include "Anchors.h"
#include "ErrorBox.h"
#include "GridFind.h"
#include "MainWindow.h"
#include "QueryTableModel.h"
#include "StatementExecutor.h"
#include "WindowTestEnvironment.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QtTest>
#include <memory>

// The search modes through the main window, on the sample dictionary.
class TestSearch : public QObject {
    Q_OBJECT
private slots:
    // Builds a new environment and window before each test function and each data row, so every
    // case starts from the unmodified sample dictionary.
    void init();
    // Destroys the window before the environment that made it.
    void cleanup();
    void modes_data();
    void modes();
    void quoteAndPercentInEveryMode_data();
    void quoteAndPercentInEveryMode();
    void emptyTextListsEverything_data();
    void emptyTextListsEverything();
    void limits_data();
    void limits();
    void commonFirst_data();
    void commonFirst();
    void explanationMainSenseFirst();
    void listSaysWhatItHolds_data();
    void listSaysWhatItHolds();
    void nothingFoundReplacesTheEntry();
    void readableList();
    void copyFromTheMenu();
    void placeholderPerMode();
    void downAndTabReachTheList();
    void enterSearchesAsTheButton();
    void chaziLeavesFocusInSearchBox();
    void checkBoxSwitchesToComponents();
    void refreshItemShowsFullList();
    void findInGrid();
    void anchors_data();
    void anchors();
    void draggedPanelKeepsItsNewDistances();
    void footerAndLabelsFollowTheWindow();

private:
    // Maps a short mode name used in the data tables to its radio button.
    QRadioButton* mode(const QString& name) const;
    // Characters of the current result list, in row order.
    QStringList listed() const;

    // Owns the sample dictionary, error capture and folder that the window is built on.
    std::unique_ptr<WindowTestEnvironment> m_env;
    // The window under test, made by m_env and reset first in cleanup().
    std::unique_ptr<MainWindow> m_form;
};

void TestSearch::init() {
    m_env = std::make_unique<WindowTestEnvironment>();
    m_form = m_env->makeMainWindow();
}

void TestSearch::cleanup() {
    // The window goes first because the environment created it.
    m_form.reset();
    m_env.reset();
}

QRadioButton* TestSearch::mode(const QString& name) const {
    // Eleven name and radio pairs: one per search mode, including "bj" for components.
    const std::pair<const char*, QRadioButton*> modes[] = {
        {"hz", m_form->characterMode},    {"uc", m_form->codePointMode},   {"bs2", m_form->strokeOrderMode},
        {"wb", m_form->wubiMode},         {"cj", m_form->cangjieMode},     {"sj", m_form->fourCornerMode},
        {"bhs", m_form->strokeCountMode}, {"fc", m_form->explanationMode}, {"py", m_form->pinyinMode},
        {"bs", m_form->radicalMode},      {"bj", m_form->componentMode}};
    for (const auto& [n, radio] : modes)
        if (name == QLatin1String(n))
            return radio;
    // Unknown names give null, and every caller dereferences the result at once, so a data row
    // must use one of the names above.
    return nullptr;
}

QStringList TestSearch::listed() const {
    QStringList zi;
    // Column 2 holds the character; modes() checks that its field name is 汉字.
    for (int row = 0; row < m_form->resultQuery.recordCount(); ++row)
        zi << m_form->resultQuery.valueText(row, 2);
    return zi;
}

void TestSearch::modes_data() {
    QTest::addColumn<QString>("radio");
    QTest::addColumn<QString>("text");
    // Listed characters must match in this exact order, not just as a set.
    QTest::addColumn<QStringList>("expected"); // in order
    QTest::addColumn<QString>("title");
    // Splits a UTF-8 string on blanks, so l("") gives an empty list for the rows that expect no
    // match.
    const auto l = [](const char* s) { return QString::fromUtf8(s).split(' ', Qt::SkipEmptyParts); };
    QTest::newRow("character") << "hz"
                               << "江" << l("江") << "ID";
    // Leading tabs and blanks and trailing blanks are dropped before the lookup, but the box keeps
    // them, as modes() checks.
    QTest::newRow("character, blanks trimmed") << "hz"
                                               << " \t江 " << l("江") << "ID";
    QTest::newRow("code point") << "uc"
                                << "6C5F" << l("江") << "Ucode";
    QTest::newRow("code point in lower case") << "uc"
                                              << "6c5f" << l("江") << "Ucode";
    // The leading digit is full-width: only ASCII letters are upper-cased, so this text is not
    // turned into a valid code point and nothing is found.
    QTest::newRow("code point, only a-z raised") << "uc"
                                                 << "４e00" << l("") << "Ucode";
    // A stroke order is a prefix match; the four results come back ordered by stroke count, not by
    // id.
    QTest::newRow("stroke order prefix, by strokes") << "bs2"
                                                     << "25" << l("口 中 水 呆") << "笔顺";
    QTest::newRow("stroke order, % inside") << "bs2"
                                            << "%1121" << l("江") << "笔顺";
    // "_" stands for exactly one stroke, so 水, which matches "25" above, drops out here.
    QTest::newRow("stroke order, _ is one character") << "bs2"
                                                      << "2_1" << l("口 中 呆") << "笔顺";
    QTest::newRow("wubi in lower case") << "wb"
                                        << "iag" << l("江") << "五笔";
    QTest::newRow("cangjie prefix") << "cj"
                                    << "em" << l("江") << "仓颉";
    QTest::newRow("four corner") << "sj"
                                 << "3111" << l("江") << "四角";
    QTest::newRow("stroke count") << "bhs"
                                  << "6" << l("江") << "笔画数";
    QTest::newRow("stroke count, none") << "bhs"
                                        << "12" << l("") << "笔画数";
    // In explanation mode the second column is titled ID, like character mode, rather than by a
    // code.
    QTest::newRow("explanation, by id") << "fc"
                                        << "河" << l("江") << "ID";
    QTest::newRow("explanation contains") << "fc"
                                          << "树" << l("木 杏") << "ID";
    QTest::newRow("pinyin exact") << "py"
                                  << "jiang1" << l("江") << "拼音";
    QTest::newRow("pinyin ignores case") << "py"
                                         << "JIANG1" << l("江") << "拼音";
    // Blanks and a full-width comma both separate characters, and results follow the order typed,
    // not the dictionary order.
    QTest::newRow("several characters, in the order typed") << "hz"
                                                            << "江 木，口" << l("江 木 口") << "ID";
    // Characters missing from the dictionary (x, 河) are skipped without error instead of emptying
    // the list.
    QTest::newRow("several characters, one unknown") << "hz"
                                                     << "江x河" << l("江") << "ID";
    QTest::newRow("code point with U+") << "uc"
                                        << "U+6C5F" << l("江") << "Ucode";
    QTest::newRow("code point with 0x") << "uc"
                                        << "0x6c5f" << l("江") << "Ucode";
    QTest::newRow("code point in decimal") << "uc"
                                           << "27743" << l("江") << "Ucode";
    // A radical variant finds the characters filed under its main form as well as those filed
    // under the variant.
    QTest::newRow("radical by its variant form") << "bs"
                                                 << "氵" << l("水 江") << "部首";
    // Components separated by a blank must all occur in a character.
    QTest::newRow("components with a blank between") << "bj"
                                                     << "木 口" << l("保 呆 杏 束") << "ID";
    QTest::newRow("radical, by strokes") << "bs"
                                         << "木" << l("木 杏 束") << "部首";
}

void TestSearch::modes() {
    QFETCH(QString, radio);
    QFETCH(QString, text);
    QFETCH(QStringList, expected);
    QFETCH(QString, title);
    // The radio must be set before the click, since the search reads the checked mode when it
    // runs.
    mode(radio)->setChecked(true);
    m_form->searchBox->setText(text);
    m_form->searchButton->click();
    // Any message shown through the environment fails the row, with the messages as its text.
    QVERIFY2(m_env->errors().isEmpty(), qPrintable(m_env->errors().join('\n')));
    QVERIFY(m_form->resultQuery.isOpen());
    QCOMPARE(listed(), expected);
    // Column 1 carries the mode's code (or ID) and is titled per mode.
    QCOMPARE(m_form->resultQuery.fieldNames().value(1), title);
    QCOMPARE(m_form->resultQuery.fieldNames().value(2), QStringLiteral("汉字"));
    QCOMPARE(m_form->searchBox->text(), text);         // the box keeps the text as typed
    // The text stays selected after a search, so typing the next query replaces it.
    QCOMPARE(m_form->searchBox->selectedText(), text); // and selects it, for the next one
}

// Checks that quotes and percent signs in the box are taken as text, not as query syntax, in every
// mode except components.
void TestSearch::quoteAndPercentInEveryMode_data() {
    QTest::addColumn<QString>("radio");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("finds");
    // Ten modes; "bj" is left out of this table.
    for (const char* m : {"hz", "uc", "bs2", "wb", "cj", "sj", "bhs", "fc", "py", "bs"}) {
        // In mode 汉字 a quote is punctuation between characters, and skipped.
        QTest::addRow("%s quote", m) << QString::fromLatin1(m) << QStringLiteral("江'")
                                     << (m == QByteArray("hz"));
        // A classic always-true SQL fragment must find nothing and must not raise an error in any
        // of the modes.
        QTest::addRow("%s quotes that would select more", m)
            << QString::fromLatin1(m) << QStringLiteral("' or '1'='1") << false;
    }
    // "%" is a wildcard in the LIKE modes and a plain character elsewhere.
    for (const char* m : {"bs2", "wb", "cj", "sj", "fc"})
        QTest::addRow("%s percent", m) << QString::fromLatin1(m) << QStringLiteral("%") << true;
    // In exact-match modes a lone "%" is a literal and matches nothing.
    for (const char* m : {"hz", "uc", "bhs", "py", "bs"})
        QTest::addRow("%s percent", m) << QString::fromLatin1(m) << QStringLiteral("%") << false;
}

void TestSearch::quoteAndPercentInEveryMode() {
    QFETCH(QString, radio);
    QFETCH(QString, text);
    QFETCH(bool, finds);
    mode(radio)->setChecked(true);
    m_form->searchBox->setText(text);
    // Calls the button's slot directly; the result must equal what the click gives in modes().
    m_form->onSearchClicked();
    QVERIFY2(m_env->errors().isEmpty(), qPrintable(m_env->errors().join('\n')));
    QVERIFY(m_form->resultQuery.isOpen());
    // Only whether anything matched is checked, not which rows.
    QCOMPARE(m_form->resultQuery.recordCount() > 0, finds);
}

// Empty text and text of only whitespace must both fall back to the full list in every mode,
// components included.
void TestSearch::emptyTextListsEverything_data() {
    QTest::addColumn<QString>("radio");
    QTest::addColumn<QString>("text");
    for (const char* m : {"hz", "uc", "bs2", "wb", "cj", "sj", "bhs", "fc", "py", "bs", "bj"}) {
        QTest::addRow("%s empty", m) << QString::fromLatin1(m) << QString();
        QTest::addRow("%s blanks", m) << QString::fromLatin1(m) << QStringLiteral(" \t\r\n ");
    }
}

void TestSearch::emptyTextListsEverything() {
    QFETCH(QString, radio);
    QFETCH(QString, text);
    // Loads a one-row list first, so that getting 14 rows afterwards proves the search replaced it
    // with the full list.
    m_form->loadResultList(QStringLiteral("select id as ID1,id as ID,zi as 汉字 from ziindex where id=7776"));
    mode(radio)->setChecked(true);
    m_form->searchBox->setText(text);
    m_form->onSearchClicked();
    // The sample dictionary's full list holds 14 characters; the field names show the full-list
    // query shape, with ID1 first.
    QCOMPARE(m_form->resultQuery.recordCount(), 14);
    QCOMPARE(m_form->resultQuery.fieldNames(),
             (QStringList{QStringLiteral("ID1"), QStringLiteral("ID"), QStringLiteral("汉字")}));
}

// Expected row counts after 2100 matching rows are added: 2000 where a mode caps its list, 2100
// where it does not.
void TestSearch::limits_data() {
    QTest::addColumn<QString>("radio");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("rows");
    // Exact lookups of 江 still give one row, because the 2100 extra rows of 江 in ziindex are not
    // counted here.
    QTest::newRow("character") << "hz"
                               << "江" << 1;
    QTest::newRow("code point") << "uc"
                                << "6C5F" << 1;
    QTest::newRow("stroke order") << "bs2"
                                  << "9" << 2000;
    // Lower-case "zz" matches the stored "ZZ", so wubi and cangjie hit all 2100 rows and are cut
    // to 2000.
    QTest::newRow("wubi") << "wb"
                          << "zz" << 2000;
    QTest::newRow("cangjie") << "cj"
                             << "zz" << 2000;
    QTest::newRow("four corner") << "sj"
                                 << "99" << 2000;
    QTest::newRow("stroke count") << "bhs"
                                  << "99" << 2000;
    QTest::newRow("explanation") << "fc"
                                 << "limitword" << 2000;
    // Pinyin and radical searches have no cap: all 2100 rows come back.
    QTest::newRow("pinyin has none") << "py"
                                     << "lim" << 2100;
    QTest::newRow("radical has none") << "bs"
                                      << "龠" << 2100;
}

void TestSearch::limits() {
    QFETCH(QString, radio);
    QFETCH(QString, text);
    QFETCH(int, rows);
    // Executes bound statements against the window's own dictionary, so the inserted rows are
    // visible to its searches.
    StatementExecutor exec(&m_form->mainDictionary);
    // One transaction around the 6300 inserts; the rows take effect when the commit below runs.
    exec.execute(QStringLiteral("begin;"));
    for (int i = 0; i < 2100; ++i) {
        // Ids from 40000 up, clear of the sample dictionary's rows.
        const int id = 40000 + i;
        // The same id goes into ziindex, zidian and zipy, so each mode finds its match in
        // whichever table it searches.
        exec.execute(
            QStringLiteral("insert into ziindex (id, zi, ucode, bishun, bhs, wu86) values (?,?,?,?,?,?)"),
            {id, QStringLiteral("江"), QStringLiteral("6C5F"), QStringLiteral("9"), 99,
             QStringLiteral("ZZ")});
        exec.execute(
            QStringLiteral("insert into zidian (id, zi, ucode, cj, fc, jb, bs) values (?,?,?,?,?,?,?)"),
            {id, QStringLiteral("x"), QStringLiteral("X"), QStringLiteral("ZZ"), QStringLiteral("9999"),
             QStringLiteral("a limitword b"), QStringLiteral("龠")});
        exec.execute(QStringLiteral("insert into zipy (id, yin, zi, bhs) values (?,?,?,?)"),
                     {id, QStringLiteral("lim"), QStringLiteral("x"), 1});
    }
    exec.execute(QStringLiteral("commit;"));
    mode(radio)->setChecked(true);
    m_form->searchBox->setText(text);
    m_form->onSearchClicked();
    // Compared with the data row's count: 2000 where a cap applies, the full count where it does
    // not.
    QCOMPARE(m_form->resultQuery.recordCount(), rows);
}

// Rows whose codes tie must come out by commonness, with the commonest first, in every mode that
// sorts.
void TestSearch::commonFirst_data() {
    QTest::addColumn<QString>("radio");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected"); // in order
    const auto l = [](const char* s) { return QString::fromUtf8(s).split(' ', Qt::SkipEmptyParts); };
    // 甲 乙 丙 share every code; their ids run 甲 乙 丙, their commonness 丙 乙 甲.
    QTest::newRow("stroke order: strokes, then commonness") << "bs2"
                                                            << "9" << l("丙 乙 甲");
    QTest::newRow("wubi: code, then commonness") << "wb"
                                                 << "zq" << l("丙 乙 甲");
    QTest::newRow("cangjie") << "cj"
                             << "zq" << l("丙 乙 甲");
    QTest::newRow("four corner") << "sj"
                                 << "9999" << l("丙 乙 甲");
    QTest::newRow("stroke count") << "bhs"
                                  << "99" << l("丙 乙 甲");
    QTest::newRow("explanation: commonness alone") << "fc"
                                                   << "sameword" << l("丙 乙 甲");
    QTest::newRow("pinyin: commonness before strokes") << "py"
                                                       << "tong2" << l("丙 乙 甲");
    QTest::newRow("radical: strokes, then commonness") << "bs"
                                                       << "龠" << l("丙 乙 甲");
    QTest::newRow("components: commonness alone") << "bj"
                                                  << "龠" << l("丙 乙 甲");
}

void TestSearch::commonFirst() {
    QFETCH(QString, radio);
    QFETCH(QString, text);
    QFETCH(QStringList, expected);
    // Inserted in id order 甲 乙 丙 with ranks 300, 299, 298, so the lowest cypm, 丙, is the commonest
    // and must lead.
    const char* characters[] = {"甲", "乙", "丙"};
    for (int i = 0; i < 3; ++i) {
        const QString id = QString::number(50000 + i);
        const QString rank = QString::number(300 - i);
        const QString zi = QString::fromUtf8(characters[i]);
        // Values are spliced into the SQL text; the characters and numbers here hold no quotes.
        m_env->exec(QStringLiteral("insert into ziindex (id, zi, ucode, bishun, bhs, wu86, cypm) values "
                                   "(%1, '%2', 'X%1', '9', 99, 'ZQ', %3)")
                        .arg(id, zi, rank));
        m_env->exec(QStringLiteral("insert into zidian (id, zi, ucode, cj, fc, jb, bs, cypm, bhs) values "
                                   "(%1, '%2', 'X%1', 'ZQ', '9999', 'a sameword', '龠', %3, 99)")
                        .arg(id, zi, rank));
        // In mode 拼音 the rarest has the fewest strokes: the rank still leads.
        m_env->exec(
            QStringLiteral("insert into zipy (id, yin, zi, bhs, cypm) values (%1, 'tong2', '%2', %4, %3)")
                .arg(id, zi, rank, QString::number(97 + i)));
        // Each of the three characters lists 龠 as a component once, for the components mode row.
        m_env->exec(QStringLiteral("insert into zibujian (a, cnt, b) values ('龠', 1, '%1')").arg(zi));
    }
    mode(radio)->setChecked(true);
    m_form->searchBox->setText(text);
    m_form->searchButton->click();
    QVERIFY2(m_env->errors().isEmpty(), qPrintable(m_env->errors().join('\n')));
    // All three data rows are checked against the same order 丙 乙 甲.
    QCOMPARE(listed(), expected);
}

// A match in the first line of an explanation ranks above a match only in a later line, even when
// the later-line character is commoner.
void TestSearch::explanationMainSenseFirst() {
    // 戊 is the more common, but only its second sense holds the word.
    m_env->exec(
        QStringLiteral("insert into zidian (id, zi, jb, cypm) values (50010, '戊', 'one' || char(13) || "
                       "char(10) || 'a riverword', 1)"));
    // Matched in its first line, ranked 900.
    m_env->exec(
        QStringLiteral("insert into zidian (id, zi, jb, cypm) values (50011, '己', 'riverword', 900)"));
    // Upper case in the text still matches, so the search ignores case; 庚 ranks 901, after 己.
    m_env->exec(
        QStringLiteral("insert into zidian (id, zi, jb, cypm) values (50012, '庚', 'RIVERWORD x', 901)"));
    m_form->explanationMode->setChecked(true);
    m_form->searchBox->setText(QStringLiteral("riverword"));
    m_form->searchButton->click();
    // First-line matches by commonness (己 900, 庚 901), then 戊 from its second line despite its
    // rank of 1.
    QCOMPARE(listed(), (QStringList{QStringLiteral("己"), QStringLiteral("庚"), QStringLiteral("戊")}));
}

// The status line under the list gives the count, or warns that the list was cut at 2000.
void TestSearch::listSaysWhatItHolds_data() {
    QTest::addColumn<int>("matches");
    QTest::addColumn<QString>("line");
    QTest::newRow("below the cap") << 5 << QStringLiteral("共 5 个");
    QTest::newRow("exactly the cap") << 2000 << QStringLiteral("共 2000 个");
    // One row over the cap changes the wording to say that only the first 2000 are shown.
    QTest::newRow("cut at the cap") << 2001 << QStringLiteral("仅显示前 2000 个");
}

void TestSearch::listSaysWhatItHolds() {
    QFETCH(int, matches);
    QFETCH(QString, line);
    StatementExecutor exec(&m_form->mainDictionary);
    exec.execute(QStringLiteral("begin;"));
    // Each row gets stroke count 99, which no sample character has, so the search below finds
    // exactly these rows.
    for (int i = 0; i < matches; ++i)
        exec.execute(QStringLiteral("insert into ziindex (id, zi, bhs, cypm) values (?,?,?,?)"),
                     {40000 + i, QStringLiteral("x"), 99, 1000 + i});
    exec.execute(QStringLiteral("commit;"));
    m_form->strokeCountMode->setChecked(true);
    m_form->searchBox->setText(QStringLiteral("99"));
    m_form->searchButton->click();
    // The list never holds more than 2000 rows.
    QCOMPARE(m_form->resultQuery.recordCount(), std::min(matches, 2000));
    QCOMPARE(m_form->resultStatusLabel->text(), line);
    // The full list is never cut.
    m_form->searchBox->clear();
    m_form->searchButton->click();
    // Cleared text lists everything: the 14 sample rows plus those added, uncapped even at 2014
    // and above.
    QCOMPARE(m_form->resultStatusLabel->text(), QStringLiteral("共 %1 个").arg(14 + matches));
}

// A search with no match clears the displayed entry and writes a page of its own for the not-found
// message.
void TestSearch::nothingFoundReplacesTheEntry() {
    m_form->pinyinMode->setChecked(true);
    m_form->searchBox->setText(QStringLiteral("jiang1"));
    m_form->searchButton->click();
    // First a successful search, so there is an entry to replace and a page number to step from.
    QCOMPARE(m_form->entry().character, QStringLiteral("江"));
    const int page = m_form->entry().pageNumber;
    // Markup in the query checks that it reaches the label and the page as text.
    m_form->searchBox->setText(QStringLiteral("<b>zzz</b>"));
    m_form->searchButton->click();
    QVERIFY(m_env->errors().isEmpty());
    QCOMPARE(m_form->resultQuery.recordCount(), 0);
    // The label shows the query verbatim, inside curly quotes.
    QCOMPARE(m_form->resultStatusLabel->text(), QStringLiteral("未找到 “<b>zzz</b>”"));
    QCOMPARE(m_form->entryFrame->title(), QStringLiteral("青梧字匣"));
    QCOMPARE(m_form->websiteLabel->text(), QStringLiteral("《澄观书坊》官网"));
    QCOMPARE(m_form->kangxiLabel->text(), QStringLiteral("《康熙字典》文字版"));
    QCOMPARE(m_form->entry().character, QString());
    // A page of its own, with the text as text and the mode's hint.
    QCOMPARE(m_form->entry().pageNumber, page % 50 + 1);
    // The page is read back from tmp/<page>.html under the environment's folder.
    QFile file(m_env->folder().file(QStringLiteral("tmp/%1.html").arg(m_form->entry().pageNumber)));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(file.readAll());
    // In the HTML the angle brackets are escaped, so the query cannot add markup to the page.
    QVERIFY(html.contains(QStringLiteral("未找到 “&lt;b&gt;zzz&lt;/b&gt;”")));
    QVERIFY(html.contains(QStringLiteral("nv3")));
    // Nothing of the previous entry for 江 is left on the page.
    QVERIFY(!html.contains(QStringLiteral("江")));
}

// Checks that the list is readable: large character font, rows tall enough, code column wide
// enough, characters first and the ID column hidden.
void TestSearch::readableList() {
    m_form->strokeOrderMode->setChecked(true);
    m_form->searchBox->setText(QStringLiteral("2"));
    m_form->searchButton->click();
    QTableView* grid = m_form->resultGrid;
    // Fonts come from the model's FontRole, so the check follows the model rather than the view's
    // default font.
    const QFont character = m_form->resultModel->index(0, 2).data(Qt::FontRole).value<QFont>();
    QVERIFY(character.pixelSize() >= 20);
    // A row must be at least as tall as one line in the character font.
    QVERIFY(grid->rowHeight(0) >= QFontMetrics(character).height());
    // Every stroke order whole: the column is as wide as the longest one.
    const QFont code = m_form->resultModel->index(0, 1).data(Qt::FontRole).value<QFont>();
    for (int row = 0; row < m_form->resultQuery.recordCount(); ++row)
        QVERIFY(grid->columnWidth(1) >=
                QFontMetrics(code).horizontalAdvance(m_form->resultQuery.valueText(row, 1)));
    // The character stands first, the code after it.
    QVERIFY(grid->columnViewportPosition(2) < grid->columnViewportPosition(1));
    // Column 0 (ID1 in the full list) is hidden.
    QVERIFY(grid->isColumnHidden(0));
}

void TestSearch::copyFromTheMenu() {
    m_form->wubiMode->setChecked(true);
    m_form->searchBox->setText(QStringLiteral("iag"));
    m_form->searchButton->click();
    // Clearing first makes the comparison below prove the copy rather than an old clipboard value.
    QGuiApplication::clipboard()->clear();
    // Copy is the first entry of the list's context menu.
    QCOMPARE(m_form->resultMenu->actions().first()->text(), QStringLiteral("复制"));
    // The action copies the character of the current row.
    m_form->copyAction->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("江"));
}

// Every mode sets its own example in the box's placeholder.
void TestSearch::placeholderPerMode() {
    QSet<QString> seen;
    for (QRadioButton* radio : m_form->modeGroup->findChildren<QRadioButton*>()) {
        radio->setChecked(true);
        const QString example = m_form->searchBox->placeholderText();
        QVERIFY2(example.startsWith(QStringLiteral("例：")), qPrintable(radio->text()));
        seen.insert(example);
    }
    // Eleven radios under modeGroup, each with a distinct placeholder; a repeat would shrink the
    // set.
    QCOMPARE(seen.size(), 11);
}

void TestSearch::downAndTabReachTheList() {
    // The window must be shown and active for key clicks and focus to take effect.
    m_form->show();
    QApplication::setActiveWindow(m_form.get());
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    m_form->searchBox->setFocus();
    m_form->radicalMode->setChecked(true);
    m_form->searchBox->setText(QStringLiteral("水"));
    // Return in the box runs the search, as the button does.
    QTest::keyClick(m_form->searchBox, Qt::Key_Return);
    QCOMPARE(listed(), (QStringList{QStringLiteral("水"), QStringLiteral("江")}));
    QTest::keyClick(m_form->searchBox, Qt::Key_Down);
    // Down moves focus into the list; QTRY waits for the focus change to arrive.
    QTRY_VERIFY(m_form->resultGrid->hasFocus());
    QCOMPARE(m_form->resultQuery.currentRow(), 0); // the first result, not the one after it
    // A second Down, inside the list, moves to row 1 and shows its entry.
    QTest::keyClick(m_form->resultGrid, Qt::Key_Down);
    QCOMPARE(m_form->entry().character, QStringLiteral("江"));
    // From the box, Tab passes the search button and then reaches the list.
    m_form->searchBox->setFocus();
    // Key clicks go to whatever has focus now, so the test follows the real tab chain.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(m_form->searchButton));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(m_form->resultGrid));
}

// Return in the box searches with the box's text and keeps that text.
void TestSearch::enterSearchesAsTheButton() {
    m_form->show();
    m_form->pinyinMode->setChecked(true);
    m_form->searchBox->setText(QStringLiteral("mu4"));
    m_form->searchBox->setFocus();
    QTest::keyClick(m_form->searchBox, Qt::Key_Return);
    QCOMPARE(listed(), QStringList{QStringLiteral("木")});
    QCOMPARE(m_form->searchBox->text(), QStringLiteral("mu4"));
    // The search leaves its text selected: what is typed next replaces it.
    QTest::keyClick(m_form->searchBox, Qt::Key_A);
    QCOMPARE(m_form->searchBox->text(), QStringLiteral("a"));
}

// Looking up a character from elsewhere puts it in the box, searches in the current mode and gives
// focus back to the box.
void TestSearch::chaziLeavesFocusInSearchBox() {
    m_form->show();
    QApplication::setActiveWindow(m_form.get());
    // Focus starts in the list, so the last check shows the lookup moved it.
    m_form->resultGrid->setFocus();
    m_form->radicalMode->setChecked(true);
    m_form->lookUpCharacter(QStringLiteral("水"));
    QCOMPARE(m_form->searchBox->text(), QStringLiteral("水"));
    QCOMPARE(listed(), (QStringList{QStringLiteral("水"), QStringLiteral("江")}));
    // QTRY because the focus change may arrive through the event loop.
    QTRY_VERIFY(m_form->searchBox->hasFocus());
}

// Ticking the check box switches the mode to components; unticking it leaves the mode alone.
void TestSearch::checkBoxSwitchesToComponents() {
    m_form->show();
    m_form->pinyinMode->setChecked(true);
    QTest::mouseClick(m_form->imageOnlyCheck, Qt::LeftButton);
    QVERIFY(m_form->imageOnlyCheck->isChecked());
    QVERIFY(m_form->componentMode->isChecked());
    QVERIFY(!m_form->pinyinMode->isChecked());
    // Another mode is chosen while the box is ticked, to see that unticking does not switch back.
    m_form->pinyinMode->setChecked(true);
    QTest::mouseClick(m_form->imageOnlyCheck, Qt::LeftButton); // unticking changes nothing else
    QVERIFY(!m_form->imageOnlyCheck->isChecked());
    QVERIFY(m_form->pinyinMode->isChecked());
}

// The refresh action empties the box and shows the full list of 14, without changing the mode.
void TestSearch::refreshItemShowsFullList() {
    m_form->wubiMode->setChecked(true);
    m_form->searchBox->setText(QStringLiteral("iag"));
    m_form->onSearchClicked();
    QCOMPARE(m_form->resultQuery.recordCount(), 1);
    m_form->onRefreshListTriggered();
    QCOMPARE(m_form->searchBox->text(), QString());
    QCOMPARE(m_form->resultQuery.recordCount(), 14);
    QVERIFY(m_form->wubiMode->isChecked());
}

// Finds the row whose visible cells hold the text; the hidden column 0 is not searched.
void TestSearch::findInGrid() {
    // Column 0 is hidden; the characters stand in column 2.
    QCOMPARE(GridFind::findRow(m_form->resultGrid, QStringLiteral("江"), -1), 10);
    // Starting from row 10 still yields 10, so the start row itself is examined.
    QCOMPARE(GridFind::findRow(m_form->resultGrid, QStringLiteral("江"), 10), 10);
    // No match gives -1.
    QCOMPARE(GridFind::findRow(m_form->resultGrid, QStringLiteral("nothing"), 0), -1);
}

// Anchored placement: each row gives a design rectangle, the anchored edges, the design size of
// the parent, the new parent size and the expected rectangle.
void TestSearch::anchors_data() {
    QTest::addColumn<QRect>("design");
    QTest::addColumn<int>("edges");
    QTest::addColumn<QSize>("designParent");
    QTest::addColumn<QSize>("parent");
    QTest::addColumn<QRect>("expected");
    using A = Anchors;
    // The window's design size; footer rows use the footer panel's size instead.
    const QSize window(1030, 591);
    const QSize footer(1030, 25);
    // Anchored on all four sides, the frame grows by the full growth: 840+200 wide, 498+100 tall.
    QTest::newRow("entry frame grows both ways")
        << QRect(182, 67, 840, 498) << (A::Left | A::Top | A::Right | A::Bottom) << window << QSize(1230, 691)
        << QRect(182, 67, 1040, 598);
    QTest::newRow("list frame grows in height only")
        << QRect(8, 67, 168, 498) << (A::Left | A::Top | A::Bottom) << window << QSize(1230, 691)
        << QRect(8, 67, 168, 598);
    // Right and top anchors keep the right distance: 1030-835-187 = 8, so at width 1200 x =
    // 1200-8-187 = 1005.
    QTest::newRow("logo follows the right edge") << QRect(835, 4, 187, 57) << (A::Top | A::Right) << window
                                                 << QSize(1200, 691) << QRect(1005, 4, 187, 57);
    // Right and bottom anchors move the panel by the growth, 200 and 100, and keep its size.
    QTest::newRow("nav panel keeps right and bottom")
        << QRect(936, 375, 59, 140) << (A::Right | A::Bottom) << window << QSize(1230, 691)
        << QRect(1136, 475, 59, 140);
    QTest::newRow("Label2 keeps its right distance")
        << QRect(896, 5, 120, 15) << (A::Top | A::Right | A::Bottom) << footer << QSize(1230, 25)
        << QRect(1096, 5, 120, 15);
    QTest::newRow("Label3 stays left") << QRect(10, 5, 126, 15) << (A::Left | A::Top | A::Bottom) << footer
                                       << QSize(1230, 25) << QRect(10, 5, 126, 15);
    // No horizontal anchor: the centre keeps its fraction of the width.
    QTest::newRow("Label6 centre") << QRect(225, 5, 110, 15) << (A::Top | A::Bottom) << footer
                                   << QSize(1230, 25) << QRect(334 - 55, 5, 110, 15);
    QTest::newRow("Label4 centre") << QRect(424, 5, 142, 15) << (A::Top | A::Bottom) << footer
                                   << QSize(1230, 25) << QRect(591 - 71, 5, 142, 15);
    QTest::newRow("Label5 centre") << QRect(632, 5, 142, 15) << (A::Top | A::Bottom) << footer
                                   << QSize(1230, 25) << QRect(840 - 71, 5, 142, 15);
    // Narrowing works the same way: centre 632+71 = 703, and 703*960/1030 truncates to 655.
    QTest::newRow("Label5 centre, narrower") << QRect(632, 5, 142, 15) << (A::Top | A::Bottom) << footer
                                             << QSize(960, 25) << QRect(655 - 71, 5, 142, 15);
}

void TestSearch::anchors() {
    QFETCH(QRect, design);
    QFETCH(int, edges);
    QFETCH(QSize, designParent);
    QFETCH(QSize, parent);
    QFETCH(QRect, expected);
    // A pure function: no window is involved, only the rectangle arithmetic.
    QCOMPARE(Anchors::place(design, edges, designParent, parent), expected);
}

// Once the panel is moved, its anchors use the new distances to the edges instead of the designed
// ones.
void TestSearch::draggedPanelKeepsItsNewDistances() {
    m_form->show();
    QWidget* panel = m_form->navigationPanel;
    // Shown at its design size, the panel sits at its design place.
    QCOMPARE(panel->geometry(), QRect(936, 375, 59, 140));
    m_form->resize(1130, 641);
    // Growth of 100 by 50 moves the right and bottom anchored panel by the same amounts.
    QCOMPARE(panel->pos(), QPoint(1036, 425));
    // Dragged 300 left and 200 up, then the window grows: the new distances to the right and
    // bottom edges are kept.
    panel->move(736, 225);
    // The mouse-up handler records the moved position as the new anchor distances; without it, the
    // resize would put the panel back at the old distances.
    m_form->onNavigationPanelMouseUp();
    m_form->resize(1230, 691);
    // 736+100 and 225+50: the same growth applied to the new position.
    QCOMPARE(panel->pos(), QPoint(836, 275));
}

// At 1230 by 691 the footer stays at the bottom, the list and frame grow, and the footer labels
// follow their anchors.
void TestSearch::footerAndLabelsFollowTheWindow() {
    m_form->show();
    m_form->resize(1230, 691);
    // The footer keeps its 25 rows at the bottom: 691-25 = 666.
    QCOMPARE(m_form->footerPanel->geometry(), QRect(0, 666, 1230, 25));
    // The list keeps its width, since its frame grows in height only.
    QCOMPARE(m_form->resultGrid->width(), 151);
    // The list grows with the window; the line under it keeps to the frame's bottom.
    QCOMPARE(m_form->resultGrid->height(), 536);
    QCOMPARE(m_form->resultStatusLabel->geometry(), QRect(8, 563, 151, 32));
    QCOMPARE(m_form->entryFrame->geometry(), QRect(182, 67, 1040, 598));
    // The right-anchored label moves by the window's 200 of growth from its design right edge of
    // 896 plus its width.
    QCOMPARE(m_form->scansLabel->geometry().right(), 896 + m_form->scansLabel->width() - 1 + 200);
    // The left-anchored label stays at x 10.
    QCOMPARE(m_form->websiteLabel->x(), 10);
}

// Generates main() for the test object, with a QApplication for the widget tests.
QTEST_MAIN(TestSearch)
#include "tst_search.moc"
