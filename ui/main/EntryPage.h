#pragma once

#include <QString>

// Composes the entry pages of both kinds of character. Every replacement runs over the whole
// text, left to right, case-sensitively; text inserted by one replacement is never re-scanned by
// that same replacement.
namespace EntryPage {

// The five lines that open an indexed character's page, CR LF between them, none after.
QString documentHead();

struct IndexedPage {
    QString id;
    QString character;
    QString codePoint;
    QString body;                // the entry body, empty when the bodies file has none
    QString jb;                  // the explanation
    bool hasJb = false;          // false: no zidian row, or a blank explanation; "{{jb}}" stays
    QString website;             // the maker's website, ending in "/"
    QString variantSite;         // the maker's variant site, ending in "/"
    bool zhuyinHidden = false;   // the reader has hidden the ruby of the 國語小字典 section
    bool zhuyinAsPinyin = false; // the reader has chosen pinyin for that ruby
};
// Besides the placeholders of every body, "{{zhuyin}}" in the 國語小字典 section's class list
// becomes " zyoff" when the ruby is hidden, " zypy" when it is pinyin, else nothing.
QString composeIndexed(const IndexedPage& page);

struct ImageOnlyPage {
    QString templateText;
    QString id;
    qint64 idValue = 0; // the row's id read as an integer
    QString bs;
    QString bhs;
    QString js;
    qint64 ymValue = 0; // the row's ym read as an integer; 0 or less: no page link
    QString ymText;
    QString sx;
    QString imageServer; // ending in "/"
    QString website;     // ending in "/"; empty: the page reference is not linked
};
QString composeImageOnly(const ImageOnlyPage& page);

// The picture of an image-only character on the image server: "zi2/" up to 128164, then "zi3/".
QString pictureAddress(const QString& imageServer, const QString& id);
// The link to the printed dictionary's page, or empty.
QString pageLink(qint64 id, qint64 ym, const QString& ymText, const QString& sx);
// Site-relative links ("href="/…") lead to the maker's website.
QString rewriteSiteLinks(QString text, const QString& website);

// The key of a character's page on the maker's online dictionary.
QString dictionaryKeyForIndexed(const QString& id, const QString& ucode, const QString& zmf);
QString dictionaryKeyForImageOnly(const QString& id, const QString& zmf);

// True when nothing but characters of code 32 or below is in the text.
bool isBlank(const QString& text);

} // namespace EntryPage
