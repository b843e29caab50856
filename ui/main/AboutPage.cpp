#include "AboutPage.h"

#include "AppSettings.h"

#include <QUrl>

QString builtInAboutPage(const AppSettings& settings) {
    const QString host = QUrl(settings.website).host();
    return QStringLiteral(
               "about:<body>《青梧字匣》 3.0 <br><br>能查81408个汉字，11种检索方式，12种工具书。<br>"
               "支持部件查字和反查，反查就是根据解释查字。<br>独创部件查字法可查8.1万汉字<br><br>") +
           QStringLiteral("官方网站： <a href=\"%1\" target=\"_blank\">%2</a>　（这是出品方名字的拼音）<br>")
               .arg(settings.website.toHtmlEscaped(), host.toHtmlEscaped()) +
           // The maker publishes no user group, instant-messaging number or e-mail address, so
           // the page names none rather than show made-up ones.
           QStringLiteral("</body>");
}
