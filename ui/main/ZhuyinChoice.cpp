/*
 * Keeps the reader's pronunciation choice for entry pages. The constructor reads the choice once
 * from the file, and follow() takes a new one from the control's links and writes it back. Both go
 * through wordOf, so an unknown word leaves the mode as it was.
 */
#include "ZhuyinChoice.h"

#include <QFile>
#include <QSaveFile>

namespace {

struct Word {
    const char* word;
    ZhuyinChoice::Mode mode;
};
// The words the file and the links use; "hide" and "show" are those of earlier versions.
const Word kWords[] = {{"zhuyin", ZhuyinChoice::Mode::Zhuyin},
                       {"pinyin", ZhuyinChoice::Mode::Pinyin},
                       {"none", ZhuyinChoice::Mode::None},
                       {"hide", ZhuyinChoice::Mode::None},
                       {"show", ZhuyinChoice::Mode::Zhuyin}};

// Exact, case-sensitive match against the table. The result is nullptr for any other word, which
// callers take as no change.
const Word* wordOf(QStringView text) {
    for (const Word& w : kWords) {
        if (text == QLatin1String(w.word))
            return &w;
    }
    return nullptr;
}

} // namespace

ZhuyinChoice::ZhuyinChoice(QString filePath) : m_filePath(std::move(filePath)) {
    QFile file(m_filePath);
    if (!file.open(QIODevice::ReadOnly))
        return;
    // At most 16 bytes are read and trimmed, so a trailing newline does no harm. An empty or
    // unknown file keeps the default Zhuyin.
    if (const Word* w = wordOf(QString::fromLatin1(file.read(16).trimmed())))
        m_mode = w->mode;
}

bool ZhuyinChoice::follow(const QString& address) {
    static const QLatin1String prefix("javascript:qingwuZhuyin('");
    static const QLatin1String suffix("');");
    const QString link = address.trimmed();
    if (!link.startsWith(prefix) || !link.endsWith(suffix))
        return false;
    // The word between the quotes: "javascript:qingwuZhuyin('none');" yields "none".
    const Word* w = wordOf(QStringView(link).mid(prefix.size(), link.size() - prefix.size() - suffix.size()));
    if (!w)
        return false;
    // The mode changes before the save, so it holds for this run even when the file cannot be
    // written; true is returned either way.
    m_mode = w->mode;
    // QSaveFile replaces the old file only on commit, so a failed write leaves the previous choice
    // on disk.
    QSaveFile file(m_filePath);
    if (file.open(QIODevice::WriteOnly)) {
        // The file holds one of the three current words.
        const char* saved = m_mode == Mode::None ? "none" : (m_mode == Mode::Pinyin ? "pinyin" : "zhuyin");
        file.write(saved);
        file.commit();
    }
    return true;
}
