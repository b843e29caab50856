// The main window's entry display: the pages of indexed and image-only characters.
#include "Form11.h"

#include "BrowserPane.h"
#include "CharIds.h"
#include "EntryPage.h"
#include "GlyphPainter.h"
#include "PageFiles.h"

#include <QGroupBox>
#include <QLabel>

namespace {
// Runs a lookup by id on the scratch query; false (with the query closed) when no row is found.
bool lookUpById(Query& aq, Connection& c2, const QString& sql, const QString& id) {
    // The connection is set on every call, so the lookup reads c2 whatever connection aq used
    // last.
    aq.setSql(sql);
    aq.addBindValue(id);
    aq.setConnection(&c2);
    aq.open();
    // On success the query stays open on its row; the caller reads its fields and must close it
    // (shownr and shownr2 do so after showing the page).
    if (aq.recordCount() > 0)
        return true;
    aq.close();
    return false;
}
} // namespace

// Looks the id up in ziindex and returns at once when no row is found, leaving m_entry, the
// captions and the pane as they were. The second argument is unused.
void Form11::shownr(const QString& id, int) {
    if (!lookUpById(aq, c2, QStringLiteral("select * from ziindex where id=? limit 1"), id))
        return;
    m_entry.curzi = aq.fieldText(QStringLiteral("zi"));
    m_entry.curucode = aq.fieldText(QStringLiteral("ucode"));
    GroupBox1->setTitle(QStringLiteral(" 汉字：") + m_entry.curzi + QStringLiteral(" "));
    m_entry.zdkey = EntryPage::zdkeyForIndexed(id, m_entry.curucode, aq.fieldText(QStringLiteral("zmf")));
    // Renders the character to hanzi/<id>.png under the program folder before the page that is
    // composed below is shown.
    zzimg(m_entry.curzi, id);
    setLabelCaption(Label3, QStringLiteral("联网查看：") + m_entry.curzi);
    const QString kangxi = aq.fieldText(QStringLiteral("kangxiu"));
    // When the column is blank, neither the key nor the caption is touched.
    if (!EntryPage::isBlank(kangxi)) {
        m_entry.kxkey = kangxi;
        setLabelCaption(Label4, QStringLiteral("《康熙字典》文字:") + m_entry.curzi);
    }
    const QString shuowen = aq.fieldText(QStringLiteral("shuowenu"));
    if (!EntryPage::isBlank(shuowen)) {
        m_entry.swkey = shuowen;
        setLabelCaption(Label5, QStringLiteral("《说文解字注》文字:") + m_entry.curzi);
    }
    // The column is tested as a number but kept as text; zero, negative or non-numeric values
    // leave dzdkey and Label6 untouched.
    if (aq.fieldInt(QStringLiteral("hydzd")) > 0) {
        m_entry.dzdkey = aq.fieldText(QStringLiteral("hydzd"));
        setLabelCaption(Label6, QStringLiteral("《汉语大字典》") + m_entry.curzi);
    }

    EntryPage::IndexedPage page;
    page.id = id;
    page.curzi = m_entry.curzi;
    page.curucode = m_entry.curucode;
    page.website = m_settings.website;
    page.variantSite = m_settings.variantSite;
    // A query of its own, so aq's open row stays readable. It first reads the body from c1's hanzi
    // table by id, then the same object moves to c2 and reads zidian by code point. A missing row
    // leaves that field empty.
    Query lookup(&c1);
    lookup.setSql(QStringLiteral("SELECT * FROM hanzi where id=? limit 1"));
    lookup.addBindValue(id);
    lookup.open();
    if (lookup.recordCount() > 0)
        page.body = lookup.fieldText(QStringLiteral("body"));
    lookup.setConnection(&c2);
    lookup.setSql(QStringLiteral("SELECT * FROM zidian where ucode=? limit 1"));
    lookup.addBindValue(m_entry.curucode);
    lookup.open();
    if (lookup.recordCount() > 0) {
        page.jb = lookup.fieldText(QStringLiteral("jb"));
        // hasJb is set only when a zidian row exists and its jb text is not blank.
        page.hasJb = !EntryPage::isBlank(page.jb);
    }
    showPage(EntryPage::composeIndexed(page));
    aq.close();
}

// The image-only counterpart of shownr, reading zihai6. The caption shows the fixed word 图片字
// rather than a character, curucode holds the id, and Label4 to Label6 are not touched.
void Form11::shownr2(const QString& id, int) {
    if (!lookUpById(aq, c2, QStringLiteral("select * from zihai6 where id=? limit 1"), id))
        return;
    m_entry.curzi = QStringLiteral("图片字");
    EntryPage::ImageOnlyPage page;
    // id and ym are each read twice, as a number and as text, because the page takes both forms.
    page.idValue = aq.fieldInt(QStringLiteral("id"));
    m_entry.curucode = id;
    GroupBox1->setTitle(QStringLiteral(" 汉字：") + m_entry.curzi + QStringLiteral(" "));
    m_entry.zdkey = EntryPage::zdkeyForImageOnly(id, aq.fieldText(QStringLiteral("zmf")));

    page.templateText = m_memo2Template;
    page.id = id;
    page.bs = aq.fieldText(QStringLiteral("bs"));
    page.bhs = aq.fieldText(QStringLiteral("bhs"));
    page.js = aq.fieldText(QStringLiteral("js"));
    page.ymValue = aq.fieldInt(QStringLiteral("ym"));
    page.ymText = aq.fieldText(QStringLiteral("ym"));
    page.sx = aq.fieldText(QStringLiteral("sx"));
    page.imageServer = m_settings.imageServer;
    page.website = m_settings.website;
    const QString text = EntryPage::composeImageOnly(page);
    setLabelCaption(Label3, QStringLiteral("联网查看：") + id);
    showPage(text);
    aq.close();
}

// PageFiles::write returns a name relative to the program folder, so the pane navigates to the
// file just written for this page number.
void Form11::showPage(const QString& text) {
    const QString name = PageFiles::write(m_entry.pageno, text);
    web->Navigate(m_programFolder + name);
}

// toLongLong gives 0 for an id that is not a number, so such ids are drawn in 楷体. Only ids above
// kLastCommonGlyph get KaiXinSong.
void Form11::zzimg(const QString& zi, const QString& id) {
    const QString family =
        id.toLongLong() > CharIds::kLastCommonGlyph ? QStringLiteral("KaiXinSong") : QStringLiteral("楷体");
    GlyphPainter::drawToPng(zi, family,
                            m_programFolder + QStringLiteral("hanzi/") + id + QStringLiteral(".png"));
}
