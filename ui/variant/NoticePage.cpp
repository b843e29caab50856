/*
 * Builds the variant window's notice pages as about: addresses that carry inline HTML. page()
 * wraps one heading and its paragraphs in a UTF-8 document, and each public function supplies its
 * own heading and text. The pages for failures end with the shared kTryAgain advice.
 */
#include "NoticePage.h"

#include <QStringList>

namespace NoticePage {

namespace {
// The body starts with a line break and one level-2 heading, then paragraphs.
QString page(const QString& heading, const QStringList& paragraphs) {
    // The heading and paragraphs are inserted without escaping; callers escape any outside text
    // themselves, as cannotStart does with the problem and the folder.
    QString body = QStringLiteral("<br><h2>") + heading + QStringLiteral("</h2>");
    for (const QString& p : paragraphs)
        body += QStringLiteral("<p>") + p + QStringLiteral("</p>");
    // The meta charset declares UTF-8 for the Chinese text written inline after it.
    return QStringLiteral("about:<html><head><meta charset=\"utf-8\"></head><body>") + body +
           QStringLiteral("</body></html>");
}

// Stored as UTF-8 bytes and read back with fromUtf8 each time it is appended to a paragraph.
const char kTryAgain[] = "然后点上方的“主页”或再次“查找”，本程序会重新启动补丁。";
} // namespace

QString starting() {
    return page(QStringLiteral("正在启动异体字字典……"), {QStringLiteral("稍候即显示。")});
}

QString cannotStart(const QString& programFolder, const QString& problem) {
    return page(QStringLiteral("异体字字典补丁未能启动"),
                {
                    QStringLiteral("原因：") + problem.toHtmlEscaped(),
                    QStringLiteral("异体字字典补丁随青梧字匣一同安装，不必另行下载：它是程序文件夹中的 "
                                   "qingwu-variants，页面资料在 variants/variants.txt。"),
                    QStringLiteral("请确认这两个文件都在 ") + programFolder.toHtmlEscaped() +
                        QStringLiteral(" 中（重新安装青梧字匣即可补齐），") + QString::fromUtf8(kTryAgain),
                });
}

QString notOurAddOn() {
    return page(QStringLiteral("应答的程序不是异体字字典补丁"),
                {
                    QStringLiteral("在本用户的异体字字典通道上应答的程序没能证明自己是青梧字匣的"
                                   "异体字字典补丁，本窗口不显示它的任何内容。"),
                    QStringLiteral("请结束这个程序（它是本用户自己运行的），") + QString::fromUtf8(kTryAgain),
                });
}

QString pageFailed() {
    return page(QStringLiteral("这一页打不开"),
                {QStringLiteral("异体字字典补丁没有应答。") + QString::fromUtf8(kTryAgain)});
}

QString leftSite(bool openedOutside) {
    return page(QStringLiteral("这个链接不在异体字字典内"),
                {openedOutside ? QStringLiteral("已交给系统的浏览器打开。")
                               : QStringLiteral("本窗口只显示异体字字典自己的页面。点“后退”回到上一页。")});
}

} // namespace NoticePage
