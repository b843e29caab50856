/*
 * Holds the stroke data of hanzi-writer-data in memory and writes it out as scripts that entry
 * pages load. addPackage() reads each character's JSON file through addCharacter(), which keeps
 * the compact JSON and the stroke count. writeLayout() later clears the data folder, copies the
 * library, and writes one script per wanted character through dataScript() and dataFile().
 * drawingArea() and pageScript() give the markup that each entry page embeds.
 */
#include "StrokeAnimations.h"

#include "BuildError.h"
#include "CharBlocks.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

void StrokeAnimations::addPackage(const QString& packageDir) {
    const QDir dir(packageDir);
    if (!dir.exists())
        throw BuildError(QStringLiteral("missing source folder %1").arg(packageDir));
    for (const QString& name : dir.entryList({QStringLiteral("*.json")}, QDir::Files)) {
        // chopped(5) drops ".json" and leaves the character, for example "永".
        const QString zi = name.chopped(5);
        // package.json and the like are no character's file.
        if (CharBlocks::singleCodePoint(zi) == 0)
            continue;
        QFile f(dir.filePath(name));
        // A file that cannot be opened counts as skipped, just like one that addCharacter()
        // rejects.
        if (!f.open(QIODevice::ReadOnly) || !addCharacter(zi, f.readAll()))
            ++m_skipped;
    }
}

bool StrokeAnimations::addCharacter(const QString& zi, const QByteArray& json) {
    const QJsonDocument doc = QJsonDocument::fromJson(json);
    const QJsonArray strokes = doc.object().value(QStringLiteral("strokes")).toArray();
    const QJsonArray medians = doc.object().value(QStringLiteral("medians")).toArray();
    // Unparsable JSON yields an empty object and so no strokes. A stroke list without one median
    // per stroke is rejected too.
    if (strokes.isEmpty() || strokes.size() != medians.size())
        return false;
    // Stored compact: the file is read by every page of the character.
    m_json.insert(zi, doc.toJson(QJsonDocument::Compact));
    m_strokes.insert(zi, strokes.size());
    return true;
}

QString StrokeAnimations::drawingArea(const QString& ucode) {
    return QStringLiteral("<span class=\"hw\" id=\"hw\" data-code=\"") + ucode.toHtmlEscaped() +
           QStringLiteral(
               "\" title=\"点击重写\"></span><button type=\"button\" id=\"hwstep\">下一笔</button>");
}

QString StrokeAnimations::pageScript() {
    return QStringLiteral("<script src=\"../html/strokeorder.js\" defer></script>\r\n");
}

QString StrokeAnimations::dataFile(const QString& ucode) {
    return QString::fromLatin1(kDataFolder) + QLatin1Char('/') + ucode + QStringLiteral(".js");
}

QByteArray StrokeAnimations::dataScript(const QString& zi) const {
    // The character goes in as a JSON string: the file sets one global and runs nothing else.
    const QByteArray name = QJsonDocument(QJsonArray{zi}).toJson(QJsonDocument::Compact);
    return QByteArrayLiteral("window.qingwuStrokes={\"character\":") + name.mid(1, name.size() - 2) +
           QByteArrayLiteral(",\"data\":") + m_json.value(zi) + QByteArrayLiteral("};\n");
}

int StrokeAnimations::writeLayout(const QString& htmlDir, const QString& libraryPath,
                                  const QHash<QString, QString>& characters) const {
    QDir html(htmlDir);
    if (!html.mkpath(QString::fromLatin1(kDataFolder)))
        throw BuildError(
            QStringLiteral("cannot create %1").arg(html.filePath(QString::fromLatin1(kDataFolder))));
    QDir data(html.filePath(QString::fromLatin1(kDataFolder)));
    for (const QString& name : data.entryList({QStringLiteral("*.js")}, QDir::Files))
        data.remove(name);

    const QString library = html.filePath(QString::fromLatin1(kLibraryFile));
    // QFile::copy() does not overwrite an existing file, so the old library is removed first.
    QFile::remove(library);
    if (!QFile::copy(libraryPath, library))
        throw BuildError(QStringLiteral("cannot copy %1 to %2").arg(libraryPath, library));

    int written = 0;
    for (auto it = characters.constBegin(); it != characters.constEnd(); ++it) {
        // Only characters with paths get a file, so dataScript() always finds their JSON.
        if (!contains(it.key()))
            continue;
        // QSaveFile writes to a temporary file and replaces the target only on commit(), so a
        // failed write leaves no partial script.
        QSaveFile f(html.filePath(dataFile(it.value())));
        if (!f.open(QIODevice::WriteOnly) || f.write(dataScript(it.key())) < 0 || !f.commit())
            throw BuildError(QStringLiteral("cannot write %1").arg(f.fileName()));
        ++written;
    }
    return written;
}
