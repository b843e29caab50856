// The main window's entry display: the pages of indexed and image-only characters.
#include "MainWindow.h"

#include "BrowserPane.h"
#include "CharIds.h"
#include "EntryPage.h"
#include "GlyphPainter.h"
#include "PageFiles.h"
#include "ReadingSpeaker.h"
#include "SpeechLink.h"

#include <QGroupBox>
#include <QLabel>

namespace {
// Runs a lookup by id on the scratch query; false (with the query closed) when no row is found.
bool lookUpById(Query& scratchQuery, Connection& mainDictionary, const QString& sql, const QString& id) {
    // On a hit the query is left open on its single row (the SQL limits it to one), so the caller
    // reads its fields and must close it; only a miss closes it here.
    scratchQuery.setSql(sql);
    scratchQuery.addBindValue(id);
    scratchQuery.setConnection(&mainDictionary);
    scratchQuery.open();
    if (scratchQuery.recordCount() > 0)
        return true;
    scratchQuery.close();
    return false;
}
} // namespace

// Fills m_entry and the footer captions from the ziindex row, then builds the page from the hanzi
// body and the zidian jb text and shows it. scratchQuery stays open until the last line, because
// every field read before that comes from its row. The int argument is ignored.
void MainWindow::showIndexedEntry(const QString& id, int) {
    if (!lookUpById(scratchQuery, mainDictionary, QStringLiteral("select * from ziindex where id=? limit 1"),
                    id))
        return;
    m_entry.character = scratchQuery.fieldText(QStringLiteral("zi"));
    m_entry.codePoint = scratchQuery.fieldText(QStringLiteral("ucode"));
    entryFrame->setTitle(QStringLiteral(" 汉字：") + m_entry.character + QStringLiteral(" "));
    // The key comes from the id, the code point and the row's zmf field.
    m_entry.dictionaryKey = EntryPage::dictionaryKeyForIndexed(id, m_entry.codePoint,
                                                               scratchQuery.fieldText(QStringLiteral("zmf")));
    // Drawn before the page is written, as hanzi/<id>.png under the writable folder.
    ensureGlyphPicture(m_entry.character, id);
    setLabelCaption(websiteLabel, QStringLiteral("联网查看：") + m_entry.character);
    // A label names the page of the character on show or, greyed, its book alone: a key left
    // over from an earlier entry would open another character's page.
    clearBookKeys();
    // Each book key is set only when its field holds something. A blank field leaves the cleared
    // key and the bare book caption, so that label stays greyed.
    const QString kangxi = scratchQuery.fieldText(QStringLiteral("kangxiu"));
    if (!EntryPage::isBlank(kangxi)) {
        m_entry.kangxiKey = kangxi;
        setLabelCaption(kangxiLabel, QStringLiteral("《康熙字典》文字:") + m_entry.character);
    }
    const QString shuowen = scratchQuery.fieldText(QStringLiteral("shuowenu"));
    if (!EntryPage::isBlank(shuowen)) {
        m_entry.shuowenKey = shuowen;
        setLabelCaption(shuowenLabel, QStringLiteral("《说文解字注》文字:") + m_entry.character);
    }
    // The Hanyu key is tested as a number but kept as text; a value not above zero leaves no key.
    if (scratchQuery.fieldInt(QStringLiteral("hydzd")) > 0) {
        m_entry.hanyuKey = scratchQuery.fieldText(QStringLiteral("hydzd"));
        setLabelCaption(hanyuLabel, QStringLiteral("《汉语大字典》") + m_entry.character);
    }
    // Runs after every key is settled, because each label's enabled state is resolved from
    // m_entry.
    showLinkStates();

    EntryPage::IndexedPage page;
    page.id = id;
    page.character = m_entry.character;
    page.codePoint = m_entry.codePoint;
    page.website = m_settings.website;
    page.variantSite = m_settings.variantSite;
    page.zhuyinHidden = m_zhuyin.hidden();
    page.zhuyinAsPinyin = m_zhuyin.pinyin();
    // A local query on the body connection. It is then pointed at the main dictionary for the
    // zidian row, which is keyed by code point rather than id. A missing row leaves body or jb
    // empty, and hasJb false.
    Query lookup(&bodyDictionary);
    lookup.setSql(QStringLiteral("SELECT * FROM hanzi where id=? limit 1"));
    lookup.addBindValue(id);
    lookup.open();
    if (lookup.recordCount() > 0)
        page.body = lookup.fieldText(QStringLiteral("body"));
    lookup.setConnection(&mainDictionary);
    lookup.setSql(QStringLiteral("SELECT * FROM zidian where ucode=? limit 1"));
    lookup.addBindValue(m_entry.codePoint);
    lookup.open();
    if (lookup.recordCount() > 0) {
        page.jb = lookup.fieldText(QStringLiteral("jb"));
        page.hasJb = !EntryPage::isBlank(page.jb);
    }
    // The speaker's reason is filled into the composed page before showPage writes it and records
    // it under id.
    showPage(SpeechLink::fill(EntryPage::composeIndexed(page), m_speaker->reason()), id);
    scratchQuery.close();
}

// For ids with no indexed row. The entry gets a fixed caption instead of a character, and
// codePoint takes the id itself. No glyph picture is drawn. The book keys are cleared and never
// set, so those labels show only bare captions.
void MainWindow::showImageOnlyEntry(const QString& id, int) {
    if (!lookUpById(scratchQuery, mainDictionary, QStringLiteral("select * from zihai6 where id=? limit 1"),
                    id))
        return;
    m_entry.character = QStringLiteral("图片字");
    EntryPage::ImageOnlyPage page;
    page.idValue = scratchQuery.fieldInt(QStringLiteral("id"));
    m_entry.codePoint = id;
    entryFrame->setTitle(QStringLiteral(" 汉字：") + m_entry.character + QStringLiteral(" "));
    m_entry.dictionaryKey =
        EntryPage::dictionaryKeyForImageOnly(id, scratchQuery.fieldText(QStringLiteral("zmf")));

    page.templateText = m_imageOnlyTemplate;
    page.id = id;
    page.bs = scratchQuery.fieldText(QStringLiteral("bs"));
    page.bhs = scratchQuery.fieldText(QStringLiteral("bhs"));
    page.js = scratchQuery.fieldText(QStringLiteral("js"));
    // ym is read twice, once as a number and once as text.
    page.ymValue = scratchQuery.fieldInt(QStringLiteral("ym"));
    page.ymText = scratchQuery.fieldText(QStringLiteral("ym"));
    page.sx = scratchQuery.fieldText(QStringLiteral("sx"));
    page.imageServer = m_settings.imageServer;
    page.website = m_settings.website;
    // Composed from the stored template and the row's fields before any caption changes.
    const QString text = EntryPage::composeImageOnly(page);
    setLabelCaption(websiteLabel, QStringLiteral("联网查看：") + id);
    clearBookKeys();
    showLinkStates();
    showPage(text, id);
    scratchQuery.close();
}

// Resets the three keys and their captions to the bare book names. Callers run showLinkStates
// afterwards so the labels' enabled state follows.
void MainWindow::clearBookKeys() {
    m_entry.kangxiKey.clear();
    m_entry.shuowenKey.clear();
    m_entry.hanyuKey.clear();
    setLabelCaption(kangxiLabel, QStringLiteral("《康熙字典》文字版"));
    setLabelCaption(shuowenLabel, QStringLiteral("《说文解字》文字版"));
    setLabelCaption(hanyuLabel, QStringLiteral("《汉语大字典》"));
}

// Writes the page under the writable folder with m_entry.pageNumber. It keeps the first speech
// link and records the entry state under the file name before navigating, so
// onPaneNavigateComplete can restore it. While m_creating is set, the page is written and recorded
// but not shown.
void MainWindow::showPage(const QString& text, const QString& id) {
    const QString name = PageFiles::write(m_writableFolder, m_entry.pageNumber, text);
    m_entry.firstReading = SpeechLink::firstIn(text);
    recordShownPage(name, id);
    if (!m_creating)
        browserPane->Navigate(name);
}

// Ids above CharIds::kLastCommonGlyph are drawn in a different font family from the rest. The
// folder string is joined to hanzi/ with no separator added.
void MainWindow::ensureGlyphPicture(const QString& zi, const QString& id) {
    const QString family =
        id.toLongLong() > CharIds::kLastCommonGlyph ? QStringLiteral("KaiXinSong") : QStringLiteral("楷体");
    GlyphPainter::drawToPng(zi, family,
                            m_writableFolder + QStringLiteral("hanzi/") + id + QStringLiteral(".png"));
}
