// The main window's controls: kind, parent, caption, place at 96 dpi, font, anchors, tab order.
#include "MainWindow.h"

#include "Anchors.h"
#include "BrowserPane.h"
#include "GridCopy.h"
#include "GridFind.h"
#include "QueryTableModel.h"

#include <QAbstractItemView>
#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

namespace {
// Sizes are in pixels, matching the pixel geometry every control is given.
QFont face(const char* family, int pixels) {
    QFont f(QString::fromUtf8(family));
    f.setPixelSize(pixels);
    return f;
}

// Returns the widget with its own type, so that creation and placement fit one expression.
template <class W> W* place(W* w, int left, int top, int width, int height) {
    w->setGeometry(left, top, width, height);
    return w;
}

// The parent owns the button, so it is deleted with the parent.
QPushButton* button(QWidget* parent, const char* caption, int l, int t, int w, int h) {
    return place(new QPushButton(QString::fromUtf8(caption), parent), l, t, w, h);
}

// Both palette roles are set, so a label (window text) and a button or radio button (button text)
// take the colour either way.
void setFontColour(QWidget* w, const QColor& colour) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, colour);
    p.setColor(QPalette::ButtonText, colour);
    w->setPalette(p);
    // The window's style sheet paints every control's text; these keep their own colour, and the
    // grey of a disabled control (a link with nothing to open).
    w->setStyleSheet(QStringLiteral("* { color: %1; } *:disabled { color: #8c8c8c; }").arg(colour.name()));
}

// Maroon and navy for the footer links and the two highlighted search modes.
const QColor kMaroon(0x80, 0, 0);
const QColor kNavy(0, 0, 0x80);
} // namespace

// Builds every control at fixed places for a 1030 by 591 window. Anchors tracks each child's edges
// against its parent's design size, so a resize moves or stretches it. m_settings, m_programFolder
// and m_writableFolder are read here and must already be set. Every member used elsewhere is
// created here.
void MainWindow::createControls() {
    setObjectName(QStringLiteral("Form11"));
    setWindowTitle(QStringLiteral("青梧字匣"));
    resize(1030, 591);
    setFont(face("KaiXinSong", 15));
    // The design size given to Anchors equals the resize above; if the two differed, every
    // anchored control would shift on the first resize.
    auto* anchors = new Anchors(this, QSize(1030, 591));
    using A = Anchors;

    // Hidden from the start; the link state code still enables it and sets its tooltip.
    logoLabel = place(new QLabel(this), 835, 4, 187, 57);
    logoLabel->setPixmap(QPixmap(QStringLiteral(":/images/logo.gif")));
    logoLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    logoLabel->setCursor(Qt::PointingHandCursor);
    logoLabel->setVisible(false);
    anchors->add(logoLabel, A::Top | A::Right);

    entryFrame = place(new QGroupBox(QStringLiteral("青梧字匣"), this), 182, 67, 840, 498);
    entryFrame->setFont(face("KaiXinSong", 13));
    anchors->add(entryFrame, A::Left | A::Top | A::Right | A::Bottom);
    // Each group box has its own Anchors, measured against that box's design size rather than the
    // window's.
    auto* entryFrameAnchors = new Anchors(entryFrame, QSize(840, 498));
    // Both memos are created hidden and never placed in the tab order.
    pageMemo = place(new QPlainTextEdit(entryFrame), 430, 33, 217, 177);
    pageMemo->setVisible(false);
    templateMemo = place(new QPlainTextEdit(entryFrame), 600, 208, 73, 81);
    templateMemo->setVisible(false);
    // Fills the frame, leaving 8 pixels at the sides and the title band at the top, and stretches
    // with it.
    browserPane = place(new BrowserPane(entryFrame), 8, 21, 825, 472);
    // Pictures of image-only characters come from the maker's image server.
    browserPane->setPictureSources({m_settings.imageServer});
    browserPane->setProgramFolder(m_programFolder, m_writableFolder);
    entryFrameAnchors->add(browserPane, A::Left | A::Top | A::Right | A::Bottom);

    // Anchored to the left, top and bottom: it keeps its width and stretches only in height.
    resultFrame = place(new QGroupBox(QStringLiteral("检索结果"), this), 8, 67, 168, 498);
    resultFrame->setFont(face("Tahoma", 11));
    anchors->add(resultFrame, A::Left | A::Top | A::Bottom);
    auto* resultFrameAnchors = new Anchors(resultFrame, QSize(168, 498));
    // The line under the list takes the grid's last 34 pixels.
    resultGrid = place(new QTableView(resultFrame), 8, 25, 151, 436);
    resultGrid->setFont(face("KaiXinSong", 16));
    // One whole row is marked at a time, and nothing can be edited in place.
    resultGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    resultGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    resultGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    resultGrid->verticalHeader()->setVisible(false);
    resultGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    resultGrid->horizontalHeader()->setSectionsMovable(false);
    resultGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    resultFrameAnchors->add(resultGrid, A::Left | A::Top | A::Right | A::Bottom);
    // Anchored to the left and bottom only, so it rides down with the frame's lower edge while the
    // grid above stretches.
    resultStatusLabel = place(new QLabel(resultFrame), 8, 463, 151, 32);
    resultStatusLabel->setFont(face("Tahoma", 12));
    resultStatusLabel->setWordWrap(true);
    resultStatusLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    resultFrameAnchors->add(resultStatusLabel, A::Left | A::Bottom);
    // The model reads resultQuery directly. setUpListRows comes after the grid's setFont, because
    // the row height is measured from a copy of the grid's face.
    resultModel = new QueryTableModel(&resultQuery, this);
    resultModel->attachView(resultGrid);
    setUpListRows();
    GridFind::install(resultGrid);
    // Ctrl+C takes the character, not the id or code the row was entered by.
    GridCopy::install(resultGrid, QStringLiteral("汉字"));

    // Not anchored, so it stays at the top left at any window size.
    searchFrame = place(new QGroupBox(QStringLiteral("汉字检索"), this), 8, 8, 345, 57);
    searchFrame->setFont(face("Tahoma", 11));
    searchPromptLabel = place(new QLabel(QStringLiteral("请输入:"), searchFrame), 54, 21, 54, 19);
    searchPromptLabel->setFont(face("Tahoma", 16));
    searchPromptLabel->setToolTip(QStringLiteral("支持Unicode和汉字检索"));
    searchBox = place(new QLineEdit(searchFrame), 118, 18, 115, 27);
    searchBox->setFont(face("KaiXinSong", 19));
    refreshButton = button(searchFrame, "刷新列表", 319, 18, 89, 35);
    refreshButton->setFont(face("宋体", 16));
    // Hidden; the list is refreshed from the grid's menu instead.
    refreshButton->setVisible(false);
    searchButton = button(searchFrame, "检索", 248, 14, 65, 35);
    searchButton->setFont(face("宋体", 16));

    // Kept on the window's bottom edge at full width; its labels anchor within its own 1030 by 25
    // design size.
    footerPanel = place(new QFrame(this), 0, 566, 1030, 25);
    footerPanel->setFrameShape(QFrame::StyledPanel);
    anchors->alignBottom(footerPanel);
    auto* footerAnchors = new Anchors(footerPanel, QSize(1030, 25));
    // adjustSize runs after the colour and font are set, so the label shrinks or grows to its
    // caption. The width passed in is only the starting size. For example, the 126 passed for the
    // website label gives way to its caption's width.
    auto link = [this, footerAnchors](const char* caption, int l, int w, int edges, const QColor& colour) {
        QLabel* label = place(new QLabel(QString::fromUtf8(caption), footerPanel), l, 5, w, 15);
        label->setFont(face("KaiXinSong", 15));
        label->setCursor(Qt::PointingHandCursor);
        setFontColour(label, colour);
        label->adjustSize();
        footerAnchors->add(label, edges);
        return label;
    };
    scansLabel = link("28万册 影印古籍", 896, 120, A::Top | A::Right | A::Bottom, kNavy);
    websiteLabel = link("《澄观书坊》官网", 10, 126, A::Left | A::Top | A::Bottom, kMaroon);
    kangxiLabel = link("《康熙字典》文字版", 424, 142, A::Top | A::Bottom, kNavy);
    shuowenLabel = link("《说文解字》文字版", 632, 142, A::Top | A::Bottom, kNavy);
    hanyuLabel = link("《汉语大字典》", 225, 110, A::Top | A::Bottom, kNavy);

    modeGroup = place(new QGroupBox(QStringLiteral("检索方式"), this), 359, 8, 498, 57);
    modeGroup->setFont(face("Tahoma", 11));
    // The button group makes all eleven radio buttons one exclusive set, across both rows.
    auto* modes = new QButtonGroup(this);
    // Every mode button is 17 pixels high and sits inside modeGroup, so its place is relative to
    // the group box.
    auto radio = [&](const char* caption, int l, int t, int w) {
        auto* r = place(new QRadioButton(QString::fromUtf8(caption), modeGroup), l, t, w, 17);
        r->setFont(face("Tahoma", 11));
        modes->addButton(r);
        return r;
    };
    characterMode = radio("汉字", 56, 16, 73);
    pinyinMode = radio("拼音", 130, 16, 73);
    radicalMode = radio("部首", 204, 16, 73);
    codePointMode = radio("unicode", 282, 16, 73);
    componentMode = radio("部件", 430, 17, 73);
    componentMode->setToolTip(QStringLiteral("部件查字法，可查8.1万字"));
    setFontColour(componentMode, kMaroon);
    strokeOrderMode = radio("笔顺", 56, 34, 73);
    wubiMode = radio("五笔", 130, 34, 73);
    cangjieMode = radio("仓颉", 204, 34, 73);
    fourCornerMode = radio("四角", 282, 34, 59);
    strokeCountMode = radio("笔画数", 350, 34, 73);
    explanationMode = radio("反查", 430, 35, 73);
    explanationMode->setToolTip(QStringLiteral("根据解释查字"));
    setFontColour(explanationMode, kMaroon);
    // Searching by character is the mode chosen at start.
    characterMode->setChecked(true);

    // These lie over modeGroup's top edge: created after it, so they stay above and clickable.
    radicalPickerButton = button(this, "部首", 566, 1, 58, 22);
    radicalPickerButton->setCursor(Qt::PointingHandCursor);
    componentPickerButton = button(this, "部件", 784, 1, 58, 22);
    componentPickerButton->setCursor(Qt::PointingHandCursor);

    // A free-floating panel the user can drag, through the event filter set in connectNavigation.
    // It fills its background so the page beneath does not show through. Created after entryFrame,
    // so it lies above the pane it overlaps.
    navigationPanel = place(new QFrame(this), 936, 375, 59, 140);
    navigationPanel->setFrameShape(QFrame::StyledPanel);
    navigationPanel->setCursor(Qt::SizeAllCursor);
    navigationPanel->setAutoFillBackground(true);
    anchors->add(navigationPanel, A::Right | A::Bottom);
    backButton = button(navigationPanel, "后退", 0, 16, 58, 33);
    forwardButton = button(navigationPanel, "前进", 0, 55, 58, 33);
    homeButton = button(navigationPanel, "主页", 0, 94, 58, 33);
    // The three history buttons share one face.
    for (QPushButton* b : {backButton, forwardButton, homeButton})
        b->setFont(face("Tahoma", 15));

    variantButton = button(this, "异体字字典", 870, 38, 105, 28);
    componentSearchButton = button(this, "部件查字", 870, 4, 105, 28);
    twoStepButton = button(this, "两步查字", 943, 72, 72, 28);
    for (QPushButton* b : {variantButton, componentSearchButton, twoStepButton})
        b->setFont(face("宋体", 15));
    // Both are created hidden. showLinkStates still sets their enabled state and tooltip.
    twoStepButton->setVisible(false);
    onlineButton = button(this, "在线", 980, 38, 42, 28);
    onlineButton->setCursor(Qt::PointingHandCursor);
    onlineButton->setVisible(false);

    // Sits on modeGroup's top edge with the picker buttons; it is created after the group, so it
    // stays above it.
    imageOnlyCheck = place(new QCheckBox(QStringLiteral("图"), this), 738, 2, 40, 25);
    imageOnlyCheck->setToolTip(QStringLiteral("勾上图，表示检索图片汉字"));
    // Drawing is the third way to a character one cannot type; its button sits with the two
    // pickers on modeGroup's top edge, in the free stretch between "部首" and "图".
    handwritingButton = button(this, "手写", 652, 1, 58, 22);
    handwritingButton->setObjectName(QStringLiteral("handwritingButton"));
    handwritingButton->setCursor(Qt::PointingHandCursor);
    handwritingButton->setToolTip(QStringLiteral("画出不会输入的字"));

    // The grid's CustomContextMenu policy sends right-clicks out as a signal rather than showing a
    // default menu. This menu is built for that signal.
    resultMenu = new QMenu(this);
    copyAction = resultMenu->addAction(QStringLiteral("复制"));
    resultMenu->addSeparator();
    refreshListAction = resultMenu->addAction(QStringLiteral("刷新数据列表"));

    // Tab order: the search box, its button, the list, the modes, the other buttons, and last the
    // page, whose links would otherwise stand between the search and its results.
    setTabOrder(searchBox, searchButton);
    setTabOrder(searchButton, resultGrid);
    setTabOrder(resultGrid, strokeCountMode);
    // The modes are chained in this order, not in their on-screen order.
    for (auto [a, b] : {std::pair<QWidget*, QWidget*>{strokeCountMode, componentMode},
                        {componentMode, radicalMode},
                        {radicalMode, strokeOrderMode},
                        {strokeOrderMode, cangjieMode},
                        {cangjieMode, explanationMode},
                        {explanationMode, characterMode},
                        {characterMode, pinyinMode},
                        {pinyinMode, fourCornerMode},
                        {fourCornerMode, codePointMode},
                        {codePointMode, wubiMode}})
        setTabOrder(a, b);
    // The pickers and the rest of the buttons form a chain of their own that ends at the page.
    setTabOrder(radicalPickerButton, componentPickerButton);
    setTabOrder(componentPickerButton, backButton);
    setTabOrder(backButton, forwardButton);
    setTabOrder(forwardButton, homeButton);
    setTabOrder(homeButton, variantButton);
    setTabOrder(variantButton, componentSearchButton);
    setTabOrder(componentSearchButton, imageOnlyCheck);
    setTabOrder(imageOnlyCheck, browserPane);

    // Every control answers to its design name, for findChild, style-sheet selectors and a grep.
    const std::pair<QObject*, const char*> designNames[] = {
        {logoLabel, "Image1"},
        {entryFrame, "GroupBox1"},
        {pageMemo, "Memo1"},
        {templateMemo, "Memo2"},
        {browserPane, "web"},
        {resultFrame, "GroupBox2"},
        {resultGrid, "DBGrid1"},
        {searchFrame, "GroupBox3"},
        {searchPromptLabel, "Label1"},
        {searchBox, "Edit1"},
        {refreshButton, "Button2"},
        {searchButton, "Button1"},
        {footerPanel, "Panel1"},
        {scansLabel, "Label2"},
        {websiteLabel, "Label3"},
        {kangxiLabel, "Label4"},
        {shuowenLabel, "Label5"},
        {hanyuLabel, "Label6"},
        {modeGroup, "Group1"},
        {characterMode, "hz"},
        {pinyinMode, "py"},
        {radicalMode, "bs"},
        {codePointMode, "uc"},
        {componentMode, "bj"},
        {strokeOrderMode, "bs2"},
        {wubiMode, "wb"},
        {cangjieMode, "cj"},
        {fourCornerMode, "sj"},
        {strokeCountMode, "bhs"},
        {explanationMode, "fc"},
        {radicalPickerButton, "Button3"},
        {componentPickerButton, "Button4"},
        {navigationPanel, "Panel2"},
        {backButton, "Button6"},
        {forwardButton, "Button7"},
        {homeButton, "Button8"},
        {variantButton, "Button9"},
        {componentSearchButton, "Button10"},
        {twoStepButton, "Button11"},
        {onlineButton, "Button5"},
        {imageOnlyCheck, "cb"},
        {resultMenu, "PopupMenu1"},
        {refreshListAction, "N1"},
        {resultModel, "UniDataSource1"},
    };
    // Runs after every control exists. handwritingButton is not in the table, so it keeps the name
    // it was given.
    for (const auto& [object, name] : designNames)
        object->setObjectName(QLatin1String(name));
}
