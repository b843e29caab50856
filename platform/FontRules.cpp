#include "FontRules.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <fontconfig/fontconfig.h>

namespace FontRules {

QString pathIn(const QString& programFolder) {
    return programFolder + QStringLiteral("fontconfig/qingwu.conf");
}

bool load(const QString& path) {
    static QSet<QString> loaded;
    const QFileInfo info(path);
    if (!info.isFile())
        return false;
    const QString canonical = info.canonicalFilePath();
    if (loaded.contains(canonical))
        return true;
    // The current configuration is the one the toolkit's font database asks; fetching it
    // builds the system configuration first when nothing has used fontconfig yet.
    FcConfig* config = FcConfigGetCurrent();
    if (!config)
        return false;
    const QByteArray file = QFile::encodeName(canonical);
    if (!FcConfigParseAndLoad(config, reinterpret_cast<const FcChar8*>(file.constData()), FcTrue))
        return false;
    loaded.insert(canonical);
    return true;
}

} // namespace FontRules
