#pragma once

#include <QString>

// Whether entry pages show the zhuyin over the 國語小字典 text. The reader hides or shows it with
// the section's button: the page does so at once (html/guoyu.js), and the program hears of it
// through the button's link, "javascript:qingwuZhuyin('hide');" or "…('show');". The choice
// holds for the pages that follow and, kept in a small file beside the page files, after a
// restart: the pane's browser profile keeps no storage of its own between runs.
//
// Error policy: a missing or unreadable file means the zhuyin is shown; a file that cannot be
// written leaves the choice to this run.
// Threading: user-interface thread only.
class ZhuyinChoice {
public:
    // The file, relative to the current directory like the page files.
    static constexpr char kFile[] = "tmp/zhuyin.txt";

    explicit ZhuyinChoice(QString filePath = QString::fromLatin1(kFile));

    bool hidden() const { return m_hidden; }

    // When `address` is the button's link, takes its choice, saves it and returns true; any other
    // address changes nothing and returns false.
    bool follow(const QString& address);

private:
    QString m_filePath;
    bool m_hidden = false;
};
