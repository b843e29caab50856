/*
 * Turns IRG source letters into names for a Chinese reader by a linear scan of a fixed table, and
 * joins a character's references into one display line.
 */
#include "IrgSources.h"

#include <QStringList>

namespace IrgSources {

QString sourceName(const QString& source) {
    static const struct {
        const char* source;
        const char* name;
    } kNames[] = {
        {"G", "中国大陆"},
        {"T", "台湾"},
        {"J", "日本"},
        {"K", "韩国"},
        {"KP", "朝鲜"},
        {"V", "越南"},
        {"H", "香港"},
        {"M", "澳门"},
        {"U", "Unicode 技术委员会"},
        {"UK", "英国"},
        {"S", "SAT 大藏经文本数据库"},
    };
    for (const auto& n : kNames) {
        // The match is exact and case-sensitive: "UK" never matches the "U" row, and "g" falls
        // through unchanged.
        if (source == QLatin1String(n.source))
            return QString::fromUtf8(n.name);
    }
    return source;
}

QString describe(const QVector<Reference>& references) {
    QStringList out;
    for (const Reference& r : references)
        out.append(sourceName(r.source) + QLatin1Char(' ') + r.code);
    // A full-width semicolon separates references; an empty list gives an empty string.
    return out.join(QStringLiteral("；"));
}

} // namespace IrgSources
