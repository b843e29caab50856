#pragma once

#include <QString>

// What entry pages show over the 國語小字典 text: zhuyin, pinyin or nothing. The reader chooses
// with the section's control: the page switches at once (html/guoyu.js), and the program hears
// of it through the control's links, "javascript:qingwuZhuyin('zhuyin');", "…('pinyin');" or
// "…('none');" (earlier pages' "…('hide');" and "…('show');" mean none and zhuyin). The choice
// holds for the pages that follow and, kept in a small file beside the page files, after a
// restart: the pane's browser profile keeps no storage of its own between runs.
//
// Error policy: a missing or unreadable file means zhuyin; a file that cannot be written leaves
// the choice to this run.
// Threading: user-interface thread only.
class ZhuyinChoice {
public:
    enum class Mode { Zhuyin, Pinyin, None };

    // The file, relative to the current directory like the page files.
    static constexpr char kFile[] = "tmp/zhuyin.txt";

    explicit ZhuyinChoice(QString filePath = QString::fromLatin1(kFile));

    Mode mode() const { return m_mode; }
    bool hidden() const { return m_mode == Mode::None; }
    bool pinyin() const { return m_mode == Mode::Pinyin; }

    // When `address` is one of the control's links, takes its choice, saves it and returns true;
    // any other address changes nothing and returns false.
    bool follow(const QString& address);

private:
    QString m_filePath;
    Mode m_mode = Mode::Zhuyin;
};
