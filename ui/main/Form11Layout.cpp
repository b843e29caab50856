// The main window's controls: kind, parent, caption, place at 96 dpi, font, anchors, tab order.
#include "Form11.h"

#include "Anchors.h"
#include "BrowserPane.h"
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
// Sizes are in pixels, not points, so text keeps the size these 96-dpi coordinates were laid out
// for.
QFont face(const char* family, int pixels) {
    QFont f(QString::fromUtf8(family));
    f.setPixelSize(pixels);
    return f;
}

// Returns the same typed pointer, so a control can be created, placed and assigned in one
// expression.
template <class W> W* place(W* w, int left, int top, int width, int height) {
    w->setGeometry(left, top, width, height);
    return w;
}

QPushButton* button(QWidget* parent, const char* caption, int l, int t, int w, int h) {
    return place(new QPushButton(QString::fromUtf8(caption), parent), l, t, w, h);
}

// Both the palette and a style sheet are set. setStyleSheet replaces any sheet the widget had
// before.
void setFontColour(QWidget* w, const QColor& colour) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, colour);
    p.setColor(QPalette::ButtonText, colour);
    w->setPalette(p);
    // The window's style sheet paints every control's text; these keep their own colour.
    w->setStyleSheet(QStringLiteral("color: %1;").arg(colour.name()));
}

// Maroon marks the site link and the two less usual search modes (部件 and 反查). Navy marks the other
// links.
const QColor kMaroon(0x80, 0, 0);
const QColor kNavy(0, 0, 0x80);
} // namespace

// All geometry is for a client area of 1030 by 591. Each Anchors object is given its parent's size
// in those same units, and controls added to it get the edge flags they keep.
void Form11::createControls() {
    setWindowTitle(QStringLiteral("青梧字匣"));
    resize(1030, 591);
    setFont(face("KaiXinSong", 15));
    auto* anchors = new Anchors(this, QSize(1030, 591));
    using A = Anchors;

    Image1 = place(new QLabel(this), 835, 4, 187, 57);
    Image1->setPixmap(QPixmap(QStringLiteral(":/images/logo.gif")));
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Image1->setCursor(Qt::PointingHandCursor);
    Image1->setVisible(false);
    anchors->add(Image1, A::Top | A::Right);

    GroupBox1 = place(new QGroupBox(QStringLiteral("青梧字匣"), this), 182, 67, 840, 498);
    GroupBox1->setFont(face("KaiXinSong", 13));
    anchors->add(GroupBox1, A::Left | A::Top | A::Right | A::Bottom);
    // Each group box has its own Anchors with its own design size, so its children follow the
    // group's edges, not the window's.
    auto* groupBox1Anchors = new Anchors(GroupBox1, QSize(840, 498));
    // Memo1 and Memo2 are hidden. The browser pane is created after them, so as a later sibling it
    // lies above them.
    Memo1 = place(new QPlainTextEdit(GroupBox1), 430, 33, 217, 177);
    Memo1->setVisible(false);
    Memo2 = place(new QPlainTextEdit(GroupBox1), 600, 208, 73, 81);
    Memo2->setVisible(false);
    web = place(new BrowserPane(GroupBox1), 8, 21, 825, 472);
    groupBox1Anchors->add(web, A::Left | A::Top | A::Right | A::Bottom);

    GroupBox2 = place(new QGroupBox(QStringLiteral("检索结果"), this), 8, 67, 168, 498);
    GroupBox2->setFont(face("Tahoma", 11));
    anchors->add(GroupBox2, A::Left | A::Top | A::Bottom);
    auto* groupBox2Anchors = new Anchors(GroupBox2, QSize(168, 498));
    // A read-only list with no row numbers: one whole row selected at a time, and fixed, unmovable
    // columns. The custom context-menu policy leaves the popup to a handler.
    DBGrid1 = place(new QTableView(GroupBox2), 8, 25, 151, 470);
    DBGrid1->setFont(face("KaiXinSong", 16));
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->verticalHeader()->setVisible(false);
    DBGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    DBGrid1->horizontalHeader()->setSectionsMovable(false);
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    groupBox2Anchors->add(DBGrid1, A::Left | A::Top | A::Right | A::Bottom);
    // The model shows q2's rows in the grid, and GridFind adds its behaviour to the same view.
    UniDataSource1 = new QueryTableModel(&q2, this);
    UniDataSource1->attachView(DBGrid1);
    GridFind::install(DBGrid1);

    GroupBox3 = place(new QGroupBox(QStringLiteral("汉字检索"), this), 8, 8, 345, 57);
    GroupBox3->setFont(face("Tahoma", 11));
    Label1 = place(new QLabel(QStringLiteral("请输入:"), GroupBox3), 54, 21, 54, 19);
    Label1->setFont(face("Tahoma", 16));
    Label1->setToolTip(QStringLiteral("支持Unicode和汉字检索"));
    Edit1 = place(new QLineEdit(GroupBox3), 118, 18, 115, 27);
    Edit1->setFont(face("KaiXinSong", 19));
    Button2 = button(GroupBox3, "刷新列表", 319, 18, 89, 35);
    Button2->setFont(face("宋体", 16));
    Button2->setVisible(false);
    Button1 = button(GroupBox3, "检索", 248, 14, 65, 35);
    Button1->setFont(face("宋体", 16));

    Panel1 = place(new QFrame(this), 0, 566, 1030, 25);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::StyledPanel);
    // The status panel is attached with alignBottom rather than edge flags. Its link labels get an
    // Anchors object of their own below.
    anchors->alignBottom(Panel1);
    auto* panel1Anchors = new Anchors(Panel1, QSize(1030, 25));
    // Each link label sits 5 pixels down the panel. The width passed in is only a starting size:
    // adjustSize, run after the font and colour are set, fits the label to its caption.
    auto link = [this, panel1Anchors](const char* caption, int l, int w, int edges, const QColor& colour) {
        QLabel* label = place(new QLabel(QString::fromUtf8(caption), Panel1), l, 5, w, 15);
        label->setFont(face("KaiXinSong", 15));
        label->setCursor(Qt::PointingHandCursor);
        setFontColour(label, colour);
        label->adjustSize();
        panel1Anchors->add(label, edges);
        return label;
    };
    // Only Label2 and Label3 are tied to a side edge (right and left). The three dictionary links
    // get top and bottom only.
    Label2 = link("28万册 影印古籍", 896, 120, A::Top | A::Right | A::Bottom, kNavy);
    Label3 = link("《澄观书坊》官网", 10, 126, A::Left | A::Top | A::Bottom, kMaroon);
    Label4 = link("《康熙字典》文字版", 424, 142, A::Top | A::Bottom, kNavy);
    Label5 = link("《说文解字》文字版", 632, 142, A::Top | A::Bottom, kNavy);
    Label6 = link("《汉语大字典》", 225, 110, A::Top | A::Bottom, kNavy);

    Group1 = place(new QGroupBox(QStringLiteral("检索方式"), this), 359, 8, 498, 57);
    Group1->setFont(face("Tahoma", 11));
    // One button group holds all eleven mode buttons across both rows, so exactly one mode is
    // checked at a time, starting with 汉字.
    auto* modes = new QButtonGroup(this);
    auto radio = [&](const char* caption, int l, int t, int w) {
        auto* r = place(new QRadioButton(QString::fromUtf8(caption), Group1), l, t, w, 17);
        r->setFont(face("Tahoma", 11));
        modes->addButton(r);
        return r;
    };
    // The first row sits at a top of 16 and the second at 34; 部件 and 反查 are each one pixel lower
    // in their row.
    hz = radio("汉字", 56, 16, 73);
    py = radio("拼音", 130, 16, 73);
    bs = radio("部首", 204, 16, 73);
    uc = radio("unicode", 282, 16, 73);
    bj = radio("部件", 430, 17, 73);
    bj->setToolTip(QStringLiteral("部件查字法，可查8.1万字"));
    setFontColour(bj, kMaroon);
    bs2 = radio("笔顺", 56, 34, 73);
    wb = radio("五笔", 130, 34, 73);
    cj = radio("仓颉", 204, 34, 73);
    sj = radio("四角", 282, 34, 59);
    bhs = radio("笔画数", 350, 34, 73);
    fc = radio("反查", 430, 35, 73);
    fc->setToolTip(QStringLiteral("根据解释查字"));
    setFontColour(fc, kMaroon);
    hz->setChecked(true);

    // These lie over Group1's top edge: created after it, so they stay above and clickable.
    Button3 = button(this, "部首", 566, 1, 58, 22);
    Button3->setCursor(Qt::PointingHandCursor);
    Button4 = button(this, "部件", 784, 1, 58, 22);
    Button4->setCursor(Qt::PointingHandCursor);

    // The navigation panel is created after GroupBox1, so it floats over the browser pane. It is
    // filled opaque and shows a move cursor because the window's event filter lets it be dragged.
    Panel2 = place(new QFrame(this), 936, 375, 59, 140);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setFrameShape(QFrame::StyledPanel);
    Panel2->setCursor(Qt::SizeAllCursor);
    Panel2->setAutoFillBackground(true);
    anchors->add(Panel2, A::Right | A::Bottom);
    Button6 = button(Panel2, "后退", 0, 16, 58, 33);
    Button7 = button(Panel2, "前进", 0, 55, 58, 33);
    Button8 = button(Panel2, "主页", 0, 94, 58, 33);
    for (QPushButton* b : {Button6, Button7, Button8})
        b->setFont(face("Tahoma", 15));

    Button9 = button(this, "异体字字典", 870, 38, 105, 28);
    Button10 = button(this, "部件查字", 870, 4, 105, 28);
    Button11 = button(this, "两步查字", 943, 72, 72, 28);
    for (QPushButton* b : {Button9, Button10, Button11})
        b->setFont(face("宋体", 15));
    // 两步查字 and 在线 are created, connected and styled but start hidden.
    Button11->setVisible(false);
    Button5 = button(this, "在线", 980, 38, 42, 28);
    Button5->setCursor(Qt::PointingHandCursor);
    Button5->setVisible(false);

    cb = place(new QCheckBox(QStringLiteral("图"), this), 738, 2, 40, 25);
    cb->setToolTip(QStringLiteral("勾上图，表示检索图片汉字"));

    // The grid's only popup menu, with a single action.
    PopupMenu1 = new QMenu(this);
    N1 = PopupMenu1->addAction(QStringLiteral("刷新数据列表"));

    // Tab order within the window: the entry frame, the list, the search group, then the rest.
    setTabOrder(GroupBox1, GroupBox2);
    setTabOrder(Edit1, Button1);
    // Each setTabOrder call puts its second widget straight after its first. The chain visits the
    // mode buttons in name order: bhs, bj, bs, bs2, cj, fc, hz, py, sj, uc, wb.
    for (auto [a, b] : {std::pair<QWidget*, QWidget*>{bhs, bj},
                        {bj, bs},
                        {bs, bs2},
                        {bs2, cj},
                        {cj, fc},
                        {fc, hz},
                        {hz, py},
                        {py, sj},
                        {sj, uc},
                        {uc, wb}})
        setTabOrder(a, b);
    // The window's buttons follow in number order, from Button3 to Button10, and the 图 check box
    // comes last.
    setTabOrder(Button3, Button4);
    setTabOrder(Button4, Button6);
    setTabOrder(Button6, Button7);
    setTabOrder(Button7, Button8);
    setTabOrder(Button8, Button9);
    setTabOrder(Button9, Button10);
    setTabOrder(Button10, cb);
}
