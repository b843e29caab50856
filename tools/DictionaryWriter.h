#pragma once

#include "DictionaryBuilder.h"

#include <QString>
#include <functional>

// Writes the two dictionary files into a folder: the main dictionary (every table but hanzi,
// encrypted under the database key) and the file of entry bodies (table hanzi, plain).
// Both files are written under temporary names beside their final ones and renamed into place
// only when both are complete, so an interrupted or failed build never leaves a half-written
// file under a final name; the write-ahead log of a file replaced goes with it. Both carry the
// build's id, so a build stopped between the two renames is found at the program's start.
// The key is used, never printed.
// Error policy: throws BuildError naming the file; the temporary file is removed then.
class DictionaryWriter {
public:
    using Progress = std::function<void(const QString&)>;

    // `buildId` goes into both files (DictionaryBuildId); empty makes a new one.
    DictionaryWriter(QString outDir, QString databaseKey, Progress progress = {}, QString buildId = {});
    QString buildId() const { return m_buildId; }

    void write(const DictionaryContent& content) const;

    QString mainPath() const;
    QString bodiesPath() const;
    // The name a file is written under until it is complete.
    static QString temporaryPath(const QString& finalPath);

private:
    // Each writes its file under the temporary name.
    void writeMain(const DictionaryContent& content) const;
    void writeBodies(const DictionaryContent& content) const;
    void report(const QString& message) const;

    QString m_outDir;
    QString m_key;
    Progress m_progress;
    QString m_buildId;
};
