/*
 * Lists the characters of a stroke median folder and reads one character's medians into an Ink.
 * characters() gives the names that a caller then passes to read(), which flips y so that it
 * points down.
 */
#include "StrokeMedians.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

namespace StrokeMedians {

namespace {
// The package's y of the top edge: its glyphs sit on a 1024 square shifted down by 124.
constexpr double kTop = 900.0;
} // namespace

QStringList characters(const QString& dir) {
    QStringList found;
    const QStringList files = QDir(dir).entryList({QStringLiteral("*.json")}, QDir::Files);
    for (const QString& file : files) {
        // chopped(5) drops the ".json" suffix that the filter guarantees.
        const QString name = file.chopped(5);
        // Only single-character names: package.json and the like are not characters.
        if (name.toUcs4().size() == 1)
            found.append(name);
    }
    // Comparing first code points rather than QStrings sorts characters beyond the BMP, which are
    // stored as surrogate pairs, in true code point order.
    std::sort(found.begin(), found.end(),
              [](const QString& a, const QString& b) { return a.toUcs4().front() < b.toUcs4().front(); });
    return found;
}

Ink read(const QString& dir, const QString& character) {
    Ink ink;
    QFile file(QDir(dir).filePath(character + QStringLiteral(".json")));
    if (!file.open(QIODevice::ReadOnly))
        return ink;
    // JSON that does not parse, or that has no "medians" key, gives an empty array and so an empty
    // Ink.
    const QJsonArray medians =
        QJsonDocument::fromJson(file.readAll()).object().value(QLatin1String("medians")).toArray();
    for (const QJsonValue& strokeValue : medians) {
        QVector<QPointF> stroke;
        for (const QJsonValue& pointValue : strokeValue.toArray()) {
            const QJsonArray point = pointValue.toArray();
            // Points that are not pairs are skipped; kTop - y flips the axis, so y 900 becomes 0
            // and y -124 becomes 1024.
            if (point.size() == 2)
                stroke.append(QPointF(point[0].toDouble(), kTop - point[1].toDouble()));
        }
        if (!stroke.isEmpty())
            ink.strokes.append(stroke);
    }
    // An Ink without strokes gets no canvas set here.
    if (!ink.strokes.isEmpty())
        ink.canvas = QSizeF(kSide, kSide);
    return ink;
}

} // namespace StrokeMedians
